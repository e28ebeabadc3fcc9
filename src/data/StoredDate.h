// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a date that another program stored as text, the one way every reader of a logbook does.
#pragma once

#include "DateValue.h"

#include <QString>

// Our REAL number written as its text, or an ISO 8601 date, time, or date and time.
DateValue dateFromStoredText(const QString& text);
