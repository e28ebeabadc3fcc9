// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CalcEngine.h"
#include "support/FrenchLocale.h"
#include "support/ScriptedPrompt.h"
#include "support/Teardown.h"

#include <QLocale>
#include <QTest>

namespace {

// The printed lines, typed out letter for letter: a sign and 18 blanks, or 19 underscores.
const QString Add = QStringLiteral("+                  ");
const QString Sub = QStringLiteral("-                  ");
const QString Mul = QStringLiteral("x                  ");
const QString Div = QStringLiteral("/                  ");
// Eq has the same shape as the operator lines, yet operatorLineIsExact_data expects isOperatorLine
// to reject it.
const QString Eq = QStringLiteral("=                  ");
const QString Rule = QStringLiteral("___________________");

// These are the exact texts expected by the message rows below: kDivision comes as an information,
// and kCapacity as a warning.
const QString kDivision = QStringLiteral("Division par \"0\" impossible");
const QString kCapacity = QStringLiteral("Ce nombre dépasse la capacité de la calculatrice");

// Keys as a string: digits, ',' the decimal key, + - x / = %, '<' delete, 'C' clear.
void type(CalcEngine& engine, const QString& keys) {
    for (QChar c : keys) {
        // code stays 0 for a character that has no key, and the check below catches that.
        quint16 code = 0;
        // Digits count on Key0 to Key9 being consecutive codes, so '7' gives Key0 + 7.
        if (c.isDigit())
            code = quint16(CalcEngine::Key0 + c.digitValue());
        else if (c == ',')
            code = CalcEngine::KeyDecimal;
        else if (c == '+')
            code = CalcEngine::KeyAdd;
        else if (c == '-')
            code = CalcEngine::KeySubtract;
        else if (c == 'x')
            code = CalcEngine::KeyMultiply;
        else if (c == '/')
            code = CalcEngine::KeyDivide;
        else if (c == '=')
            code = CalcEngine::KeyEquals;
        else if (c == '%')
            code = CalcEngine::KeyPercent;
        else if (c == '<')
            code = CalcEngine::KeyBack;
        else if (c == 'C')
            code = CalcEngine::KeyClear;
        // A failing QVERIFY2 returns only from type. The calling test goes on and then compares a
        // tape built from fewer keys.
        QVERIFY2(code != 0, qPrintable(QStringLiteral("unknown key '%1'").arg(c)));
        // Keys are fed one at a time. A CalcError thrown by processKey leaves type at once and
        // fails the calling test.
        engine.processKey(code);
    }
}

// Messages expected while typing: "information:text", "warning:text", "error:text".
void expectMessages(ScriptedPrompt& seam, const QStringList& messages) {
    for (const QString& message : messages) {
        // The kind is split at the first colon only, and section(':', 1) keeps the rest. So
        // "error:a:b" expects the error "a:b".
        const QString kind = message.section(QLatin1Char(':'), 0, 0);
        const QString text = message.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("information"))
            seam.expectInformation(text);
        else if (kind == QLatin1String("warning"))
            seam.expectWarning(text);
        else
            seam.expectError(text);
    }
}

} // namespace

// The tests drive CalcEngine directly, with no window, and read its tape back as a list of lines.
// Messages are expected in advance on the ScriptedPrompt made in init.
class TestCalcEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void keySequences_data();
    void keySequences();
    void entryLimitOfThirtyCharacters();
    void operatorLineIsExact_data();
    void operatorLineIsExact();
    void unreadableOperandOnOperatorKeyLeavesTapeAlone();
    void overflowIsAFaultNotANumber();
    void messagesReleaseTheButtons();
    void separatorFollowsTheLocale_data();
    void separatorFollowsTheLocale();

private:
    ScriptedPrompt* seam_ = nullptr;
};

// init runs before every test function. So the French locale, with ',' as separator in every
// expected tape, is back in place after separatorFollowsTheLocale changes the default.
void TestCalcEngine::init() {
    useFrenchLocale();
    seam_ = new ScriptedPrompt;
}

void TestCalcEngine::cleanup() {
    // The deletion runs inside tearDownThenCheck, which is given the prompt and the lambda. seam_
    // is set to null after the delete.
    tearDownThenCheck(*seam_, [&] {
        delete seam_;
        seam_ = nullptr;
    });
}

// Each row holds the keys typed, the whole tape expected afterwards, and the messages expected
// while typing.
void TestCalcEngine::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("tape");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // blank is a tape of one empty line. The tape never becomes an empty list, because it keeps
    // the line being worked on.
    const QStringList blank{QString()};

    QTest::newRow("blank tape: a digit writes line 0") << "7" << QStringList{"7"} << none;
    QTest::newRow("blank tape: the decimal key writes 0 and the separator")
        << "," << QStringList{"0,"} << none;
    QTest::newRow("blank tape: operators, equals, percent and delete do nothing")
        << "+-x/=%<" << blank << none;
    QTest::newRow("delete down to nothing leaves a blank tape") << "12<<<+=" << blank << none;
    QTest::newRow("clear") << "12+3C" << blank << none;
    // After C, the earlier 5 x 2 leaves no trace, and the next computation is 3 + 4 = 7,00.
    QTest::newRow("clear forgets the pending operator")
        << "5x2C3+4=" << QStringList{"3", Add, "4", Eq, "7,00", Rule} << none;

    // Results get two decimals and the French comma: 12 + 3 prints "15,00", then the rule line.
    QTest::newRow("12 + 3 =") << "12+3=" << QStringList{"12", Add, "3", Eq, "15,00", Rule} << none;
    QTest::newRow("then x 2 = goes on from the result")
        << "12+3=x2=" << QStringList{"12", Add, "3", Eq, "15,00", Rule, "15,00", Mul, "2", Eq, "30,00", Rule}
        << none;
    // There is no operator precedence. Pressing x first completes 5 + 3 = 8,00 on the tape, then
    // goes on with 8,00 x 2 = 16,00.
    QTest::newRow("5 + 3 x 2 = is worked from left to right")
        << "5+3x2=" << QStringList{"5", Add, "3", Eq, "8,00", Rule, "8,00", Mul, "2", Eq, "16,00", Rule}
        << none;
    // The second operator replaces Add with Sub on the same line, so the result is 5 - 3 = 2,00.
    QTest::newRow("a second operator corrects the first")
        << "5+-3=" << QStringList{"5", Sub, "3", Eq, "2,00", Rule} << none;
    QTest::newRow("equals right after an operator does nothing") << "5+=" << QStringList{"5", Add} << none;
    QTest::newRow("equals without a pending operator does nothing") << "5=" << QStringList{"5"} << none;
    QTest::newRow("no repeated equals") << "1+2==" << QStringList{"1", Add, "2", Eq, "3,00", Rule} << none;
    QTest::newRow("a digit after a result starts a new computation")
        << "1+2=4+1=" << QStringList{"1", Add, "2", Eq, "3,00", Rule, "4", Add, "1", Eq, "5,00", Rule}
        << none;
    QTest::newRow("an operator after a result copies it")
        << "12+3=+" << QStringList{"12", Add, "3", Eq, "15,00", Rule, "15,00", Add} << none;
    QTest::newRow("a negative result is read back")
        << "2-5=x2=" << QStringList{"2", Sub, "5", Eq, "-3,00", Rule, "-3,00", Mul, "2", Eq, "-6,00", Rule}
        << none;
    QTest::newRow("results to the nearest hundredth")
        << "2/3=" << QStringList{"2", Div, "3", Eq, "0,67", Rule} << none;
    // 0 - 0,001 rounds to zero, and the row expects "0,00" with no minus sign.
    QTest::newRow("a tiny negative result prints as zero")
        << "0-0,001=" << QStringList{"0", Sub, "0,001", Eq, "0,00", Rule} << none;
    // The entry is copied to the tape as typed: "05" stays "05", while it reads as 5.
    QTest::newRow("leading zeros stay") << "05+1=" << QStringList{"05", Add, "1", Eq, "6,00", Rule} << none;
    QTest::newRow("an entry ending with the separator reads as its number")
        << "1,+2=" << QStringList{"1,", Add, "2", Eq, "3,00", Rule} << none;
    QTest::newRow("a second separator is ignored") << "1,,5" << QStringList{"1,5"} << none;
    QTest::newRow("the separator never starts a new line") << "1+,=" << QStringList{"1", Add} << none;
    QTest::newRow("no separator after a result")
        << "1+2=," << QStringList{"1", Add, "2", Eq, "3,00", Rule} << none;
    QTest::newRow("delete works on the entry only")
        << "12+<3<4=" << QStringList{"12", Add, "4", Eq, "16,00", Rule} << none;

    // Percent is taken of the first operand, and the key also acts as equals. 200 + 20 = 220, 200
    // - 20 = 180, 200 x 0,1 = 20, 200 / 0,1 = 2000. The entry line gets " %" appended.
    QTest::newRow("200 + 10 %") << "200+10%" << QStringList{"200", Add, "10 %", Eq, "220,00", Rule} << none;
    QTest::newRow("200 - 10 %") << "200-10%" << QStringList{"200", Sub, "10 %", Eq, "180,00", Rule} << none;
    QTest::newRow("200 x 10 %") << "200x10%" << QStringList{"200", Mul, "10 %", Eq, "20,00", Rule} << none;
    QTest::newRow("200 / 10 %") << "200/10%" << QStringList{"200", Div, "10 %", Eq, "2000,00", Rule} << none;
    // A divisor of 0 % shows the division message and leaves the first operand, 200, as the
    // result.
    QTest::newRow("200 / 0 % keeps 200") << "200/0%" << QStringList{"200", Div, "0 %", Eq, "200,00", Rule}
                                         << QStringList{"information:" + kDivision};
    // 0 / 0,1 = 0. Only a zero divisor triggers the message, not a zero first operand.
    QTest::newRow("0 / 10 % is 0, not a division by zero")
        << "0/10%" << QStringList{"0", Div, "10 %", Eq, "0,00", Rule} << none;
    QTest::newRow("percent without a pending operator does nothing") << "10%" << QStringList{"10"} << none;

    QTest::newRow("8 / 0 = keeps 8") << "8/0=" << QStringList{"8", Div, "0", Eq, "8,00", Rule}
                                     << QStringList{"information:" + kDivision};
    // The result line after a division by zero holds the first operand, and a following operator
    // goes on from it like any result.
    QTest::newRow("8 / 0 then an operator keeps 8")
        << "8/0+" << QStringList{"8", Div, "0", Eq, "8,00", Rule, "8,00", Add}
        << QStringList{"information:" + kDivision};
    // 10^15 x 10^15 = 10^30. The row expects the capacity warning and a result line of 0,00.
    QTest::newRow("10^15 x 10^15 is beyond capacity")
        << "1000000000000000x1000000000000000="
        << QStringList{"1000000000000000", Mul, "1000000000000000", Eq, "0,00", Rule}
        << QStringList{"warning:" + kCapacity};

    // Once delete has emptied the entry, equals and percent leave the tape as it is and show
    // nothing.
    QTest::newRow("equals on an emptied entry does nothing") << "5+3<=" << QStringList{"5", Add, ""} << none;
    QTest::newRow("percent on an emptied entry does nothing") << "5+3<%" << QStringList{"5", Add, ""} << none;
    // Both rows pass through an entry emptied right after a result. They expect the 'Erreur' error
    // and a blank tape.
    QTest::newRow("an unreadable first operand on equals: Erreur, blank tape")
        << "1+2=4<+5=" << blank << QStringList{"error:Erreur"};
    QTest::newRow("an unreadable first operand on percent: Erreur, blank tape")
        << "1+2=4<+5%" << blank << QStringList{"error:Erreur"};
    QTest::newRow("after Erreur the tape works again")
        << "1+2=4<+5=3+4=" << QStringList{"3", Add, "4", Eq, "7,00", Rule} << QStringList{"error:Erreur"};
}

void TestCalcEngine::keySequences() {
    QFETCH(QString, keys);
    QFETCH(QStringList, tape);
    QFETCH(QStringList, messages);
    // Expectations are set before any key is typed, so each message shown while typing has one
    // waiting for it.
    expectMessages(*seam_, messages);
    CalcEngine engine;
    type(engine, keys);
    QCOMPARE(engine.tape(), tape);
    // The line being worked on is always the last one.
    QCOMPARE(engine.currentLine(), int(engine.tape().size()) - 1);
}

void TestCalcEngine::entryLimitOfThirtyCharacters() {
    CalcEngine engine;
    // "0," plus 28 ones makes 30 characters. The typed ',', 29 ones and ',1' lose the extra one,
    // the second separator and the final 1.
    const QString thirty = QStringLiteral("0,") + QString(28, QLatin1Char('1'));
    type(engine, QStringLiteral(",") + QString(29, QLatin1Char('1')) + QStringLiteral(",1"));
    QCOMPARE(engine.tape(), QStringList{thirty});
    // The operator keys still work on a full entry.
    type(engine, QStringLiteral("+1="));
    // 0,111… + 1 rounds to 1,11.
    QCOMPARE(engine.tape(), (QStringList{thirty, Add, "1", Eq, "1,11", Rule}));
    // A full entry of digits too; its sum with 1 no longer fits in 30 characters.
    const QString digits(30, QLatin1Char('9'));
    // 31 nines are typed, and the entry keeps 30.
    type(engine, digits + QStringLiteral("9"));
    QCOMPARE(engine.tape().last(), digits);
    seam_->expectWarning(kCapacity);
    type(engine, QStringLiteral("+1="));
    // mid(6) skips the first computation's six lines: thirty, Add, "1", Eq, "1,11", Rule.
    QCOMPARE(engine.tape().mid(6), (QStringList{digits, Add, "1", Eq, "0,00", Rule}));
}

void TestCalcEngine::operatorLineIsExact_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isOperator");
    QTest::newRow("add") << Add << true;
    QTest::newRow("subtract") << Sub << true;
    QTest::newRow("multiply is the letter x") << Mul << true;
    QTest::newRow("divide") << Div << true;
    QTest::newRow("equals") << Eq << false;
    QTest::newRow("rule") << Rule << false;
    // Only + - x / count. '*' is rejected even though the keypad key that writes Mul is an
    // asterisk.
    QTest::newRow("a star") << QStringLiteral("*                  ") << false;
    // The blank count is exact: 17 or 19 blanks are rejected, and so is a blank before the sign.
    QTest::newRow("one blank short") << QStringLiteral("+                 ") << false;
    QTest::newRow("one blank more") << QStringLiteral("+                   ") << false;
    QTest::newRow("the sign alone") << QStringLiteral("+") << false;
    QTest::newRow("a leading blank") << QStringLiteral(" +                 ") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCalcEngine::operatorLineIsExact() {
    QFETCH(QString, text);
    QFETCH(bool, isOperator);
    QCOMPARE(CalcEngine::isOperatorLine(text), isOperator);
}

void TestCalcEngine::unreadableOperandOnOperatorKeyLeavesTapeAlone() {
    CalcEngine engine;
    type(engine, QStringLiteral("5+3<"));
    // Delete leaves an empty third line, while Add stays pending.
    const QStringList before{"5", Add, ""};
    QCOMPARE(engine.tape(), before);
    // The error is the top-level handler's to show: the engine shows nothing and changes nothing.
    QVERIFY_THROWS_EXCEPTION(CalcError, engine.processKey(CalcEngine::KeyAdd));
    QCOMPARE(engine.tape(), before);
    QCOMPARE(engine.currentLine(), 2);
    QCOMPARE(engine.pendingOp(), quint8(CalcEngine::OpAdd));
    // The engine is still usable after the throw: 4 then x completes 5 + 4 = 9,00 and goes on with
    // Mul.
    type(engine, QStringLiteral("4x"));
    QCOMPARE(engine.tape(), (QStringList{"5", Add, "4", Eq, "9,00", Rule, "9,00", Mul}));
}

void TestCalcEngine::overflowIsAFaultNotANumber() {
    CalcEngine engine;
    // Each function is called directly, with operands whose result would not fit a double: 1e300 x
    // 1e300, 1e300 / 1e-300 in percent form, and 1 followed by 400 zeros. The test expects
    // CalcError from each.
    QVERIFY_THROWS_EXCEPTION(CalcError, engine.calculate(1e300, 1e300, CalcEngine::OpMultiply));
    QVERIFY_THROWS_EXCEPTION(CalcError, engine.calculatePercent(1e300, 1e-300, CalcEngine::OpDivide));
    QVERIFY_THROWS_EXCEPTION(CalcError,
                             engine.readNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))));
}

void TestCalcEngine::messagesReleaseTheButtons() {
    CalcEngine engine;
    int released = 0;
    // The handler only counts calls. It must not run while no message is shown, as with 8 / 0
    // typed alone, and it runs once per message.
    engine.setMessageShownHandler([&released] { ++released; });
    type(engine, QStringLiteral("8/0"));
    QCOMPARE(released, 0);
    seam_->expectInformation(kDivision);
    type(engine, QStringLiteral("="));
    QCOMPARE(released, 1);
    seam_->expectWarning(kCapacity);
    type(engine, QStringLiteral("1000000000000000x1000000000000000="));
    QCOMPARE(released, 2);
}

void TestCalcEngine::separatorFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("tape");
    const QLocale french(QLocale::French, QLocale::France);
    // Only the separator differs between the two locales, and the English rows use the same ','
    // key.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("French: a comma") << french
                                     << ",5+1,25=" << QStringList{"0,5", Add, "1,25", Eq, "1,75", Rule};
    QTest::newRow("English: a point")
        << english << ",5+1,25=" << QStringList{"0.5", Add, "1.25", Eq, "1.75", Rule};
    // There is no digit grouping in either locale: 1000 x 1000 prints 1000000,00 rather than 1 000
    // 000,00.
    QTest::newRow("French: no grouping")
        << french << "1000x1000=" << QStringList{"1000", Mul, "1000", Eq, "1000000,00", Rule};
    QTest::newRow("English: no grouping")
        << english << "1000x1000=" << QStringList{"1000", Mul, "1000", Eq, "1000000.00", Rule};
    QTest::newRow("English: worked from the result")
        << english
        << "12+3=x2=" << QStringList{"12", Add, "3", Eq, "15.00", Rule, "15.00", Mul, "2", Eq, "30.00", Rule};
}

void TestCalcEngine::separatorFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(QStringList, tape);
    // setDefault is process-wide. The engine built on the next line takes its separator from it.
    QLocale::setDefault(locale);
    CalcEngine engine;
    type(engine, keys);
    QCOMPARE(engine.tape(), tape);
    // The separator is read once: changing the locale afterwards changes nothing.
    QLocale::setDefault(QLocale::c());
    type(engine, QStringLiteral("x2="));
    // After equals, currentLine() is the rule line, so currentLine() - 1 is the result. It must
    // still hold the row's separator although the default is now C.
    const QString result = engine.tape()[engine.currentLine() - 1];
    QVERIFY2(result.contains(locale.decimalPoint()), qPrintable(result));
}

// No widgets are needed, so no GUI application is created.
QTEST_GUILESS_MAIN(TestCalcEngine)
#include "tst_calcengine.moc"
