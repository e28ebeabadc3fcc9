// SPDX-License-Identifier: GPL-3.0-or-later
// RgaWords: the words a weapon model is searched by, so that a calibre is found however it is
// written ("9x19", "9 X 19", "9mm", "22 lr", "7,62x39"), and the full-text query for what is typed.
#pragma once

#include <QString>
#include <QStringList>

namespace RgaWords {

// The words of a text in their one written form: upper case, no accents, a decimal comma or point
// inside a number dropped ("7,62" → "762"), a number joined to the "x" and number that follow it
// ("9 X 19" → "9X19") and to "mm" or "lr" ("9 mm" → "9MM", "22 long rifle" → "22LR"), "9 mm para",
// "parabellum" or "luger" read as "9X19". What the user typed is searched by these words.
QStringList canonical(const QString& text);

// The words to index beside a stored calibre or model so that every way of typing it finds it:
// its canonical words that the text does not already hold, "9MM" for a "9X19" and "LR" for a
// "22LR". Empty when the text holds no digit (nothing to add); space-separated.
QString extraForms(const QString& text);

// The full-text query for what the user typed: each canonical word a prefix, all required.
// Empty when nothing searchable was typed.
QString matchExpression(const QString& text);

} // namespace RgaWords
