// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers typed in the editors' fields, read with the rules of InputRules.
#pragma once

#include <QString>

// The text as a whole number (see textToInt: the text is not trimmed), or the default.
int intFromText(const QString& text, int defaultValue);
// The text as a decimal number with the default locale's separator (see textToFloat), or the
// default.
double floatFromText(const QString& text, double defaultValue);
