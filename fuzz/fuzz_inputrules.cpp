// SPDX-License-Identifier: GPL-3.0-or-later
// The input rules on any text and any keystrokes: what the key filters let through, the exit
// rules keep; the exit rules only keep or erase; the upper-case rule keeps the caret in the text.
#include "FuzzSupport.h"

#include "data/InputRules.h"
#include "data/Numbers.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    const QChar separator = data[0] & 1 ? QLatin1Char(',') : QLatin1Char('.');
    const int cursor = data[1];
    const int selection = data[2];
    const int selectionLength = data[3];
    data += 4;
    size -= 4;
    // Any UTF-16 text, lone surrogates included.
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));

    // Exit rules: the text kept as typed, or erased; what they keep reads as a number.
    const QString integer = integerExit(text);
    FUZZ_CHECK(integer == text || integer.isEmpty());
    int intValue = 0;
    FUZZ_CHECK(integer.isEmpty() || trimBlanks(integer).isEmpty() || textToInt(integer, intValue));
    FUZZ_CHECK(intFromText(text, -7) == (textToInt(text, intValue) ? intValue : -7));
    const QString decimal = decimalExit(text, separator);
    FUZZ_CHECK(decimal == text || decimal.isEmpty());
    double doubleValue = 0;
    if (textToFloat(text, separator, doubleValue))
        FUZZ_CHECK(std::isfinite(doubleValue));
    const QString capitalized = capitalizeExit(text);
    FUZZ_CHECK(capitalizeExit(capitalized) == capitalized);
    FUZZ_CHECK(capitalized.size() <= text.size());

    // Typing the text key by key into an empty field, as the filters allow.
    QString typedInteger;
    QString typedDecimal;
    for (const QChar key : text) {
        if (const auto passed = integerKeyPress(key)) {
            FUZZ_CHECK(*passed == key);
            if (key.unicode() == 8)
                typedInteger.chop(1);
            else
                typedInteger += key;
        }
        if (const auto passed = decimalKeyPress(key, typedDecimal, separator)) {
            FUZZ_CHECK(passed->isDigit() || *passed == separator || passed->unicode() == 8);
            if (passed->unicode() == 8)
                typedDecimal.chop(1);
            else
                typedDecimal += *passed;
        }
    }
    FUZZ_CHECK(typedDecimal.count(separator) <= 1);
    if (typedInteger.size() <= 9)
        FUZZ_CHECK(integerExit(typedInteger) == typedInteger);
    if (typedDecimal.size() <= 300 && typedDecimal != QString(separator))
        FUZZ_CHECK(decimalExit(typedDecimal, separator) == typedDecimal);

    // The upper-case rule on a field's state.
    TextState state;
    state.text = text;
    state.cursor = int(cursor % (text.size() + 1));
    state.selectionStart = int(selection % (text.size() + 1));
    state.selectionLength = int(selectionLength % (text.size() - state.selectionStart + 1));
    const TextState upper = upperCaseText(state);
    FUZZ_CHECK(upper.text == upperCaseText(text));
    FUZZ_CHECK(upper.cursor >= 0 && upper.cursor <= upper.text.size());
    FUZZ_CHECK(upper.selectionStart >= 0 && upper.selectionLength >= 0 &&
               upper.selectionStart + upper.selectionLength <= upper.text.size());
    return 0;
}
