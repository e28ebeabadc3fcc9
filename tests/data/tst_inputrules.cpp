// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/InputRules.h"

#include <QLocale>
#include <QTest>

namespace {

// Backspace arrives as character 8. Both key rules must let it through, or editing would be
// swallowed.
const QChar Backspace(8);
const QChar Comma(',');
const QChar Point('.');

// A key rule's answer as a text: the character, or an empty text for a dropped key.
QString shown(const std::optional<QChar>& key) {
    // Turning the optional into text lets a dropped key compare equal to an empty expected result.
    return key ? QString(*key) : QString();
}

} // namespace

class TestInputRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets the default locale after each row, because decimalTypingFollowsTheLocale changes it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void integerKeyPressRule_data();
    void integerKeyPressRule();
    void decimalKeyPressRule_data();
    void decimalKeyPressRule();
    void decimalTypingFollowsTheLocale();
    void integerExitRule_data();
    void integerExitRule();
    void decimalExitRule_data();
    void decimalExitRule();
    void capitalizeExitRule_data();
    void capitalizeExitRule();
    void upperCaseKeepsCaretAndSelection_data();
    void upperCaseKeepsCaretAndSelection();
};

void TestInputRules::integerKeyPressRule_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("digit") << QChar('7') << true;
    QTest::newRow("zero") << QChar('0') << true;
    QTest::newRow("backspace") << Backspace << true;
    QTest::newRow("letter") << QChar('a') << false;
    QTest::newRow("minus") << QChar('-') << false;
    QTest::newRow("plus") << QChar('+') << false;
    QTest::newRow("blank") << QChar(' ') << false;
    QTest::newRow("comma") << Comma << false;
    QTest::newRow("point") << Point << false;
    QTest::newRow("tab") << QChar('\t') << false;
    // U+0663 is a Unicode decimal digit, and U+00B2 counts as a number for QChar::isNumber. Both
    // are refused, so only ASCII 0–9 pass.
    QTest::newRow("arabic-indic digit") << QChar(0x0663) << false;
    QTest::newRow("superscript two") << QChar(0x00B2) << false;
}

void TestInputRules::integerKeyPressRule() {
    QFETCH(QChar, key);
    QFETCH(bool, passes);
    // A key that passes comes back unchanged, so the expected text is the key itself.
    QCOMPARE(shown(integerKeyPress(key)), passes ? QString(key) : QString());
}

void TestInputRules::decimalKeyPressRule_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("result"); // empty: dropped

    // Point and comma both count as the decimal key, and either one is turned into the given
    // separator.
    QTest::newRow("fr: point becomes comma") << Comma << "12" << Point << ",";
    QTest::newRow("fr: comma stays") << Comma << "12" << Comma << ",";
    QTest::newRow("fr: comma into empty field") << Comma << "" << Comma << ",";
    QTest::newRow("fr: second point dropped") << Comma << "12,5" << Point << "";
    QTest::newRow("fr: second comma dropped") << Comma << "12,5" << Comma << "";
    // The whole text is searched for a separator, not only the part before the caret.
    QTest::newRow("fr: separator anywhere in the text") << Comma << ",5" << Point << "";
    QTest::newRow("fr: digit after separator") << Comma << "12," << QChar('5') << "5";
    // Only the given separator counts as already present. A comma is still accepted after a pasted
    // point, leaving "12.5,".
    QTest::newRow("fr: a point already there does not count") << Comma << "12.5" << Comma << ",";
    QTest::newRow("en: comma becomes point") << Point << "12" << Comma << ".";
    QTest::newRow("en: second separator dropped") << Point << "1.5" << Comma << "";
    // Backspace passes even when the text already holds a separator.
    QTest::newRow("backspace") << Comma << "12,5" << Backspace << QString(Backspace);
    // Sign, exponent and blank keys are dropped while typing, though decimalExit accepts a sign
    // and an exponent in text that arrives another way.
    QTest::newRow("minus") << Comma << "" << QChar('-') << "";
    QTest::newRow("plus") << Comma << "" << QChar('+') << "";
    QTest::newRow("exponent") << Comma << "1" << QChar('e') << "";
    QTest::newRow("blank") << Comma << "1" << QChar(' ') << "";
    // With U+066B as separator, a point key produces U+066B.
    QTest::newRow("other separator key, none yet") << QChar(0x066B) << "1" << Point << QString(QChar(0x066B));
    QTest::newRow("other separator typed twice")
        << QChar(0x066B) << QString("1") + QChar(0x066B) << QChar(0x066B) << "";
}

void TestInputRules::decimalKeyPressRule() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QChar, key);
    QFETCH(QString, result);
    QCOMPARE(shown(decimalKeyPress(key, text, separator)), result);
}

void TestInputRules::decimalTypingFollowsTheLocale() {
    // Without a separator given, the rules use the default locale's.
    const auto type = [](const QString& keys) {
        QString text;
        for (const QChar key : keys) {
            if (const auto kept = decimalKeyPress(key, text))
                text += *kept;
        }
        return text;
    };
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(localeDecimalSeparator(), Comma);
    // In French, 1 and 2 are kept and "." becomes ",". Then 5 is kept, the next "." and "," are
    // dropped because a comma is there, and 6 is kept, giving "12,56".
    QCOMPARE(type("12.5.,6"), QStringLiteral("12,56"));
    // Without a separator argument, decimalExit also follows the default locale, so French refuses
    // "12.5".
    QCOMPARE(decimalExit("12.5"), QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(type("12,5.,6"), QStringLiteral("12.56"));
    QCOMPARE(decimalExit("12.5"), QStringLiteral("12.5"));
}

void TestInputRules::integerExitRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // integerExit gives back the text unchanged or an empty text; it never reformats, so zeros
    // stay.
    QTest::newRow("leading zeros kept as typed") << "0042"
                                                 << "0042";
    QTest::newRow("largest") << "2147483647"
                             << "2147483647";
    // 2147483648 is one past the int maximum and is refused.
    QTest::newRow("one beyond") << "2147483648"
                                << "";
    QTest::newRow("ten digits beyond") << "9999999999"
                                       << "";
    QTest::newRow("smallest") << "-2147483648"
                              << "-2147483648";
    QTest::newRow("one below") << "-2147483649"
                               << "";
    // 21 characters are still accepted, so the limit is on the value, not on the length.
    QTest::newRow("many leading zeros") << "000000000000000000042"
                                        << "000000000000000000042";
    QTest::newRow("pasted minus") << "-12"
                                  << "-12";
    QTest::newRow("pasted plus") << "+12"
                                 << "+12";
    // Same split as intFromText: a trailing blank is refused, while leading blanks and tabs are
    // kept.
    QTest::newRow("trailing blank") << "12 "
                                    << "";
    QTest::newRow("leading blank") << " 12"
                                   << " 12";
    QTest::newRow("leading tab") << "\t12"
                                 << "\t12";
    // A field of blanks is left as it is rather than emptied.
    QTest::newRow("blanks only untouched") << "   "
                                           << "   ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("digits then letter") << "12a"
                                        << "";
    QTest::newRow("blank inside") << "1 2"
                                  << "";
    QTest::newRow("blank after sign") << "- 12"
                                      << "";
    QTest::newRow("sign alone") << "-"
                                << "";
    // Only base ten is accepted.
    QTest::newRow("hexadecimal") << "0x1F"
                                 << "";
    QTest::newRow("decimal") << "12,5"
                             << "";
    // Digits outside ASCII are refused here as well.
    QTest::newRow("arabic-indic digits") << QString(QChar(0x0661)) + QChar(0x0662) << "";
}

void TestInputRules::integerExitRule() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(integerExit(text), kept);
}

void TestInputRules::decimalExitRule_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    // A bool is enough because decimalExit returns either the text untouched or an empty text.
    QTest::addColumn<bool>("kept");
    QTest::newRow("fr: as typed") << Comma << "12,5" << true;
    // The text is not reformatted, so "12,50" keeps its zero.
    QTest::newRow("fr: trailing zero kept") << Comma << "12,50" << true;
    QTest::newRow("fr: whole number") << Comma << "150" << true;
    QTest::newRow("fr: pasted point") << Comma << "12.5" << false;
    QTest::newRow("fr: blanks around") << Comma << " 12,5\t" << true;
    // A separator may come first or last, but alone it has no digit and is refused.
    QTest::newRow("fr: separator last") << Comma << "12," << true;
    QTest::newRow("fr: separator first") << Comma << ",5" << true;
    QTest::newRow("fr: separator alone") << Comma << "," << false;
    QTest::newRow("fr: two separators") << Comma << "1,2,3" << false;
    QTest::newRow("fr: sign") << Comma << "-3,5" << true;
    QTest::newRow("fr: exponent") << Comma << "1,5e3" << true;
    // An exponent is accepted only with digits after the e.
    QTest::newRow("fr: exponent without digits") << Comma << "1e" << false;
    // 1e999 overflows a double and is refused, and so are nan and inf below.
    QTest::newRow("fr: too large") << Comma << "1e999" << false;
    // No group separator is allowed: neither a plain blank nor U+202F.
    QTest::newRow("fr: grouped with a blank") << Comma << "1 234,5" << false;
    QTest::newRow("fr: grouped with the locale's separator") << Comma << QString("1\u202F234,5") << false;
    QTest::newRow("fr: letters") << Comma << "abc" << false;
    QTest::newRow("fr: not a number") << Comma << "nan" << false;
    QTest::newRow("fr: infinity") << Comma << "inf" << false;
    // Empty or blank text is returned as it is.
    QTest::newRow("blanks only untouched") << Comma << "  " << true;
    QTest::newRow("empty") << Comma << "" << true;
    QTest::newRow("en: point") << Point << "12.5" << true;
    // In English a comma is read as grouping, which is refused too.
    QTest::newRow("en: comma is grouping") << Point << "12,5" << false;
    QTest::newRow("en: grouped thousands") << Point << "1,234.5" << false;
}

void TestInputRules::decimalExitRule() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QCOMPARE(decimalExit(text, separator), kept ? text : QString());
}

void TestInputRules::capitalizeExitRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Blanks are trimmed at both ends, and only the first character may change.
    QTest::newRow("trimmed, first letter up") << "  berne "
                                              << "Berne";
    // Tabs, carriage returns and newlines are trimmed as blanks.
    QTest::newRow("control characters are blanks") << "\t\r\nberne\n"
                                                   << "Berne";
    // é is not raised, so not every lowercase first letter is capitalised.
    QTest::newRow("accented first letter left") << "école"
                                                << "école";
    QTest::newRow("digit first") << " 9 mm para "
                                 << "9 mm para";
    // The rest of the text is not lowered.
    QTest::newRow("rest untouched") << "bERNE ville"
                                    << "BERNE ville";
    QTest::newRow("capital already") << "Berne"
                                     << "Berne";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    // U+00A0 is not trimmed. Being no letter, it also stops the letter after it from being raised.
    QTest::newRow("no-break space is no blank") << QString("\u00A0berne") << QString("\u00A0berne");
}

void TestInputRules::capitalizeExitRule() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(capitalizeExit(text), result);
}

void TestInputRules::upperCaseKeepsCaretAndSelection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("upperCursor");
    QTest::addColumn<int>("upperSelectionStart");
    QTest::addColumn<int>("upperSelectionLength");
    QTest::newRow("accents") << "école" << 2 << 0 << 0 << "ÉCOLE" << 2 << 0 << 0;
    QTest::newRow("mixed, selection kept") << "Smith" << 3 << 1 << 2 << "SMITH" << 3 << 1 << 2;
    // ß becomes "SS", so the text grows by one. The caret at the end moves from 6 to 7.
    QTest::newRow("sharp s grows, caret follows") << "straße" << 6 << 0 << 0 << "STRASSE" << 7 << 0 << 0;
    // The selection from 1 covers "ßb", which becomes "SSB", so its length grows from 2 to 3.
    QTest::newRow("sharp s inside the selection") << "aßb" << 3 << 1 << 2 << "ASSB" << 4 << 1 << 3;
    // A caret before the growing letter does not move.
    QTest::newRow("caret before the growing letter") << "aßb" << 1 << 0 << 0 << "ASSB" << 1 << 0 << 0;
    QTest::newRow("already capitals") << "ABC" << 1 << 0 << 2 << "ABC" << 1 << 0 << 2;
}

void TestInputRules::upperCaseKeepsCaretAndSelection() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    TextState state;
    state.text = text;
    state.cursor = cursor;
    state.selectionStart = selectionStart;
    state.selectionLength = selectionLength;
    // upperCaseText returns a new state and leaves the one passed in unchanged.
    const TextState upper = upperCaseText(state);
    // QTEST compares with the column of that name in the current row.
    QTEST(upper.text, "upper");
    QTEST(upper.cursor, "upperCursor");
    QTEST(upper.selectionStart, "upperSelectionStart");
    QTEST(upper.selectionLength, "upperSelectionLength");
}

QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
