// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers typed in the editors' fields.
#include "Numbers.h"

#include "InputRules.h"

int intFromText(const QString& text, int defaultValue) {
    int value = 0;
    return textToInt(text, value) ? value : defaultValue;
}

double floatFromText(const QString& text, double defaultValue) {
    double value = 0.0;
    return textToFloat(text, localeDecimalSeparator(), value) ? value : defaultValue;
}
