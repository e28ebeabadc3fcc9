// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The rules that guard the editors' text fields. Each is a pure function of a character or a
// text; the edit widgets attach them to key presses and to the loss of focus. None of them
// reports anything: a refused key is dropped, a text that is no number is erased.

// The decimal separator of the default locale (a comma in French, a point in English).
QChar localeDecimalSeparator();

// A blank, for trimming, is any character whose code is 32 or lower (tabs, line breaks...).
bool isBlank(QChar c);
// The text without its blanks at both ends.
QString trimBlanks(const QString& text);

// Reads a whole number the way every number field is read: optional leading blanks, an
// optional "+" or "-", then decimal digits up to the very end; the value must fit 32 bits.
// Trailing blanks make it fail. Returns false, leaving value alone, when the text is no number.
bool textToInt(const QString& text, int& value);

// Reads a decimal number written with the given separator: blanks at both ends are ignored,
// then an optional sign, digits with at most one separator (at least one digit in all), and an
// optional exponent. A point is refused when it is not the separator, and so is any grouping
// of thousands, so what a decimal field accepts is what its key filter lets through.
bool textToFloat(const QString& text, QChar decimalSeparator, double& value);

// Key filters: the character to insert, possibly replaced, or nothing to drop the key.
// Backspace (code 8) always passes.
std::optional<QChar> integerKeyPress(QChar key);
// Either the point or the comma key gives the separator; a second separator is refused, and the
// whole text is searched, its selected part included.
std::optional<QChar> decimalKeyPress(QChar key, const QString& text,
                                     QChar decimalSeparator = localeDecimalSeparator());

// Exit rules: the text the field keeps when it loses the focus.
// A text of blanks only is kept as it is; a valid number is kept as typed (no reformatting);
// anything else is erased.
QString integerExit(const QString& text);
QString decimalExit(const QString& text, QChar decimalSeparator = localeDecimalSeparator());
// Trimmed of blanks, with a first letter "a" to "z" put in capitals; the rest is untouched.
QString capitalizeExit(const QString& text);

// A field's text with its caret and selection, for the upper-case rule.
struct TextState {
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0; // 0: no selection
};

// Full Unicode upper-casing ("é" gives "É", "ß" gives "SS").
QString upperCaseText(const QString& text);
// The same, keeping the caret and the selection on the same characters even when a letter
// grows into two capitals.
TextState upperCaseText(const TextState& state);
