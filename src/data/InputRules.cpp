// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputRules.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Backspace arrives at the key filters as a character, and it is let through so that deleting
// still works.
constexpr char16_t Backspace = 8;

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isPointOrComma(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Where a position of the original text lands in its upper-case form.
int upperCasePosition(const QString& text, int position) {
    // The position is clamped to the text, and the length of the upper-cased prefix gives the new
    // place: in "aßb" with the cursor at 2, the prefix "aß" becomes "ASS", so the cursor moves to
    // 3.
    position = qBound(0, position, int(text.size()));
    return int(text.left(position).toUpper().size());
}

} // namespace

QChar localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Only the first character of the locale's decimal point is used, and an empty one falls back
    // to the point.
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

bool isBlank(QChar c) {
    // This covers space, tab, line breaks and NUL, but not the non-breaking space (160).
    return c.unicode() <= 32;
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first)))
        ++first;
    while (last > first && isBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

bool textToInt(const QString& text, int& value) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    // Only leading blanks are skipped, so in "12 " the trailing blank fails the digit test below.
    while (i < size && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // An empty text, blanks alone or a sign alone is no number.
    if (i == size)
        return false;
    // Accumulate as a magnitude so that -2147483648 fits and overflow is caught digit by digit.
    const qint64 limit =
        negative ? qint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (!isAsciiDigit(c))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // The magnitude is checked after each digit. "2147483648" fails, but with a "-" the limit
        // is one higher, so the value fits and the line below gives the int minimum.
        if (magnitude > limit)
            return false;
    }
    value = int(negative ? -magnitude : magnitude);
    return true;
}

bool textToFloat(const QString& text, QChar decimalSeparator, double& value) {
    // The point is tested on the whole text before trimming, so with a comma separator "1.5" fails
    // at once.
    if (decimalSeparator != QLatin1Char('.') && text.contains(QLatin1Char('.')))
        return false;
    const QString trimmed = trimBlanks(text);
    const qsizetype size = trimmed.size();
    qsizetype i = 0;

    // Rebuilt in the C locale's form, then converted by Qt, which rounds correctly.
    QString canonical;
    if (i < size && (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-')))
        canonical += trimmed.at(i++);
    QString whole;
    QString fraction;
    bool separatorSeen = false;
    // The scan stops at the first character that is neither a digit nor the first separator. A
    // second separator, a blank between digits or a letter ends the number there, and the check
    // for leftover characters refuses the text.
    for (; i < size; ++i) {
        const QChar c = trimmed.at(i);
        if (isAsciiDigit(c))
            (separatorSeen ? fraction : whole) += c;
        else if (c == decimalSeparator && !separatorSeen)
            separatorSeen = true;
        else
            break;
    }
    // A separator or sign alone fails. The missing side is filled with 0: ",5" gives "0.5" and
    // "5," gives "5.0".
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    canonical += (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
                 (fraction.isEmpty() ? QStringLiteral("0") : fraction);

    if (i < size && (trimmed.at(i) == QLatin1Char('e') || trimmed.at(i) == QLatin1Char('E'))) {
        canonical += QLatin1Char('e');
        ++i;
        if (i < size && (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-')))
            canonical += trimmed.at(i++);
        const qsizetype exponentStart = i;
        while (i < size && isAsciiDigit(trimmed.at(i)))
            canonical += trimmed.at(i++);
        // An exponent needs at least one digit, so "1e" and "1e+" fail.
        if (i == exponentStart)
            return false;
    }
    if (i != size)
        return false;

    bool ok = false;
    const double result = QLocale::c().toDouble(canonical, &ok);
    // A value too small to hold reads as zero; one too large is no number for a field.
    if (!std::isfinite(result))
        return false;
    if (!ok && result != 0.0)
        return false;
    value = result;
    return true;
}

std::optional<QChar> integerKeyPress(QChar key) {
    // The sign keys are dropped, so a minus sign cannot be typed through this filter.
    if (key.unicode() == Backspace || isAsciiDigit(key))
        return key;
    return std::nullopt;
}

std::optional<QChar> decimalKeyPress(QChar key, const QString& text, QChar decimalSeparator) {
    // The separator key itself counts as a separator too, for locales whose separator is
    // neither the point nor the comma.
    if (isPointOrComma(key) || key == decimalSeparator) {
        // The existing text is searched for the locale's separator. With a comma locale a point
        // key turns into a comma, and a second separator key is dropped.
        if (text.contains(decimalSeparator))
            return std::nullopt;
        key = decimalSeparator;
    }
    // Letters, signs and every other key are dropped.
    if (key.unicode() == Backspace || isAsciiDigit(key) || key == decimalSeparator)
        return key;
    return std::nullopt;
}

QString integerExit(const QString& text) {
    // A blank text is returned untrimmed, so the blanks in it stay.
    if (trimBlanks(text).isEmpty())
        return text;
    int value = 0;
    // Because textToInt refuses trailing blanks, "12 " is erased.
    return textToInt(text, value) ? text : QString();
}

QString decimalExit(const QString& text, QChar decimalSeparator) {
    if (trimBlanks(text).isEmpty())
        return text;
    double value = 0.0;
    return textToFloat(text, decimalSeparator, value) ? text : QString();
}

QString capitalizeExit(const QString& text) {
    QString result = trimBlanks(text);
    // Only ASCII letters are capitalized, so a text starting with "é" keeps its first letter.
    if (!result.isEmpty() && result.at(0) >= QLatin1Char('a') && result.at(0) <= QLatin1Char('z'))
        result[0] = result.at(0).toUpper();
    return result;
}

QString upperCaseText(const QString& text) {
    return text.toUpper();
}

TextState upperCaseText(const TextState& state) {
    TextState result;
    result.text = state.text.toUpper();
    // When upper-casing changes nothing, the caret and the selection are returned untouched.
    if (result.text == state.text)
        return state;
    result.cursor = upperCasePosition(state.text, state.cursor);
    if (state.selectionLength != 0) {
        const int start = upperCasePosition(state.text, state.selectionStart);
        // The end of the selection is mapped on its own, so a selected "ß" at 0 of length 1
        // becomes the selection 0 to 2, and its length grows to 2.
        const int end = upperCasePosition(state.text, state.selectionStart + state.selectionLength);
        result.selectionStart = start;
        result.selectionLength = end - start;
    }
    return result;
}
