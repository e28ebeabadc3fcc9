// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as a logbook stores them.
#include "Colors.h"

int colorToInt(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

QColor intToColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
