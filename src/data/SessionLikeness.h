// SPDX-License-Identifier: GPL-3.0-or-later
// SessionLikeness: when a session brought from elsewhere (another logbook merged, a spreadsheet
// imported) is one already stored: the same weapon, day, shots and ammunition.
#pragma once

#include "DateValue.h"

#include <QByteArray>

struct sqlite3;

namespace SessionLikeness {

// The day a stored date falls on, whichever way it is stored (a Julian day, a day count, our
// number as text, ISO text), as Query::dateAt reads it.
qint64 day(const DateValue& date);

// Two sessions are alike when their keys are equal. `weapon` and `ammunition` are keys of the
// same logbook (-1 for no ammunition).
QByteArray key(int weapon, const DateValue& date, int shots, int ammunition);

// The name of the SQL function, added to a connection by addDayFunction(), that gives day() of
// a stored date value: statements compare sessions by the same day as key() does.
inline constexpr char DayFunction[] = "jour_seance";
void addDayFunction(sqlite3* db);

} // namespace SessionLikeness
