// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as a logbook stores them.
#pragma once

#include <QColor>

// A colour as stored in a logbook: red + 256 x green + 65536 x blue.
constexpr int DefaultColorValue = 8421504; // grey (128, 128, 128)
int colorToInt(const QColor& color);
// Only the low 24 bits count.
QColor intToColor(int value);
