// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CalculatorWindow.h"
#include "data/Settings.h"
#include "shell/Application.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// These are the same 19-character tape lines as in the engine test, compared here with the Memo's
// text and the engine's tape.
const QString Add = QStringLiteral("+                  ");
const QString Sub = QStringLiteral("-                  ");
const QString Mul = QStringLiteral("x                  ");
const QString Div = QStringLiteral("/                  ");
const QString Eq = QStringLiteral("=                  ");
const QString Rule = QStringLiteral("___________________");

// keyMapping_data stores these as int, because its modifiers column is an int column.
const Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
const Qt::KeyboardModifiers NoMod = Qt::NoModifier;

} // namespace

// Declaring Qt::Key as a metatype lets it be a test-data column read back by QFETCH.
Q_DECLARE_METATYPE(Qt::Key)

class TestFormCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnceAndDeletesItselfWhenClosed_data();
    void opensOnceAndDeletesItselfWhenClosed();
    void reopeningGivesABlankTape();
    void keyMapping_data();
    void keyMapping();
    void escapeClearsWithoutClosing();
    void keysReachTheCalculatorWhateverHasTheFocus();
    void calculatorKeysWinOverMainWindowShortcuts();
    void buttons_data();
    void buttons();
    void heldKeyShowsItsButtonPressed();
    void noButtonStaysPressedAfterAMessage();
    void unreadableOperandGoesToTheTopLevelHandler();
    void pictureDoubleClickShowsCredits();

private:
    CalculatorWindow* open();
    // Types on the keypad: digits, ',' the decimal key, + - * / and '=' (Enter).
    void typeOnKeypad(const QString& keys);
    // The tape is read from the Memo, so checks see what the user sees. An empty Memo splits into
    // one empty line, which matches a blank tape.
    QStringList tape() const {
        return Ui::find<QPlainTextEdit>(form_, "Memo")->toPlainText().split(QLatin1Char('\n'));
    }
    // Buttons are found by caption, not object name. The first match wins, and null is returned if
    // none matches.
    QPushButton* button(const QString& caption) const;

    // seam_ and mainWindow_ are made in init and deleted in cleanup. form_ is a QPointer, so it
    // turns null once the calculator is destroyed.
    ScriptedSeam* seam_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    // settings_ is reset in init and handed to each calculator; tests read calculatorOpen from it.
    AppSettings settings_;
    QPointer<CalculatorWindow> form_;
};

void TestFormCalc::initTestCase() {
    // The locale is set once for the whole run, since no test here changes it.
    useFrenchLocale();
}

void TestFormCalc::init() {
    seam_ = new ScriptedSeam;
    mainWindow_ = new QWidget;
    mainWindow_->show();
    settings_ = AppSettings();
}

void TestFormCalc::cleanup() {
    tearDownThenCheck(*seam_, [&] {
        delete mainWindow_; // takes an open calculator with it
        mainWindow_ = nullptr;
        delete seam_;
        seam_ = nullptr;
    });
    // Deleting mainWindow_ must have destroyed any calculator it owned; a survivor fails here.
    QVERIFY(form_.isNull());
}

CalculatorWindow* TestFormCalc::open() {
    // Each call makes a new calculator as a child of mainWindow_, and form_ then tracks it.
    form_ = new CalculatorWindow(settings_, mainWindow_);
    // A tool window is raised when shown, which the headless platform cannot do.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    form_->show();
    // Keys go to the active window, as they would for the user.
    form_->activateWindow();
    // A failed activation only warns, so the test still runs.
    if (!QTest::qWaitForWindowActive(form_))
        qWarning("the calculator could not be activated");
    return form_;
}

void TestFormCalc::typeOnKeypad(const QString& keys) {
    for (QChar c : keys) {
        Qt::Key key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key(Qt::Key_0 + c.digitValue());
        else if (c == ',')
            key = Qt::Key_Period;
        else if (c == '+')
            key = Qt::Key_Plus;
        else if (c == '-')
            key = Qt::Key_Minus;
        else if (c == '*')
            key = Qt::Key_Asterisk;
        else if (c == '/')
            key = Qt::Key_Slash;
        else if (c == '=')
            key = Qt::Key_Enter;
        QVERIFY2(key != Qt::Key_unknown, qPrintable(QStringLiteral("unknown key '%1'").arg(c)));
        // Every key, digits included, carries KeypadModifier, because main-row digits are ignored.
        QTest::keyClick(form_, key, Qt::KeypadModifier);
    }
}

QPushButton* TestFormCalc::button(const QString& caption) const {
    for (QPushButton* b : form_->findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

void TestFormCalc::opensOnceAndDeletesItselfWhenClosed_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("button Fermer") << true;
    QTest::newRow("close box") << false;
}

void TestFormCalc::opensOnceAndDeletesItselfWhenClosed() {
    QFETCH(bool, byButton);
    // calculatorOpen starts false because init resets settings_.
    QVERIFY(!settings_.calculatorOpen);
    open();
    // Modeless, above the main window and owned by it.
    QVERIFY(settings_.calculatorOpen);
    // The calculator is a Tool window that is not modal and has mainWindow_ as its parent.
    QVERIFY(!form_->isModal());
    QCOMPARE(form_->windowType(), Qt::Tool);
    QCOMPARE(form_->parentWidget(), mainWindow_);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Calculatrice de Carnetir"));
    QCOMPARE(Ui::find<QPushButton>(form_, "ButtonClose")->text(), QStringLiteral("&Fermer"));

    QSignalSpy closed(form_.data(), &CalculatorWindow::closed);
    if (byButton)
        QTest::mouseClick(Ui::find<QPushButton>(form_, "ButtonClose"), Qt::LeftButton);
    else
        form_->close();
    // Both ways of closing emit closed exactly once and clear calculatorOpen.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!settings_.calculatorOpen);
    // The window deletes itself later. Flushing DeferredDelete events makes that happen before
    // form_ is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form_.isNull());
}

void TestFormCalc::reopeningGivesABlankTape() {
    open();
    typeOnKeypad(QStringLiteral("12+3="));
    // 12 + 3 = fills six lines. The calculator made after reopening must start blank.
    QCOMPARE(form_->engine().tape().size(), 6);
    form_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form_.isNull());
    open();
    QVERIFY(form_->engine().isBlank());
    QCOMPARE(Ui::find<QPlainTextEdit>(form_, "Memo")->toPlainText(), QString());
}

void TestFormCalc::keyMapping_data() {
    // before is typed on the keypad, then key is clicked once with modifiers. The expected tape is
    // compared with both the engine and the Memo.
    QTest::addColumn<QString>("before"); // typed on the keypad first
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("tape");
    const QStringList blank{QString()};
    const QStringList result{"12", Add, "3", Eq, "15,00", Rule};

    QTest::newRow("keypad 0") << "" << Qt::Key_0 << int(Pad) << QStringList{"0"};
    QTest::newRow("keypad 9") << "" << Qt::Key_9 << int(Pad) << QStringList{"9"};
    // Only keypad digits type; digits on the main row are ignored.
    QTest::newRow("main row 5 does nothing") << "" << Qt::Key_5 << int(NoMod) << blank;
    QTest::newRow("main row 0 does nothing") << "1" << Qt::Key_0 << int(NoMod) << QStringList{"1"};
    QTest::newRow("keypad +") << "12" << Qt::Key_Plus << int(Pad) << QStringList{"12", Add};
    QTest::newRow("keypad -") << "12" << Qt::Key_Minus << int(Pad) << QStringList{"12", Sub};
    QTest::newRow("keypad *") << "12" << Qt::Key_Asterisk << int(Pad) << QStringList{"12", Mul};
    QTest::newRow("keypad /") << "12" << Qt::Key_Slash << int(Pad) << QStringList{"12", Div};
    QTest::newRow("main - does nothing") << "12" << Qt::Key_Minus << int(NoMod) << QStringList{"12"};
    // On the keypad both point and comma write the decimal separator, but on the main row only the
    // comma does. All of them write the French ','.
    QTest::newRow("keypad decimal point") << "1" << Qt::Key_Period << int(Pad) << QStringList{"1,"};
    QTest::newRow("keypad decimal comma") << "1" << Qt::Key_Comma << int(Pad) << QStringList{"1,"};
    QTest::newRow("main comma") << "1" << Qt::Key_Comma << int(NoMod) << QStringList{"1,"};
    QTest::newRow("main point does nothing") << "1" << Qt::Key_Period << int(NoMod) << QStringList{"1"};
    QTest::newRow("Enter") << "12+3" << Qt::Key_Return << int(NoMod) << result;
    QTest::newRow("keypad Enter") << "12+3" << Qt::Key_Enter << int(Pad) << result;
    QTest::newRow("main =") << "12+3" << Qt::Key_Equal << int(NoMod) << result;
    // Percent comes from % with Shift, or from the French ù key with no modifier. Both complete
    // 200 + 10 % = 220,00.
    QTest::newRow("%") << "200+10" << Qt::Key_Percent << int(Qt::ShiftModifier)
                       << QStringList{"200", Add, "10 %", Eq, "220,00", Rule};
    QTest::newRow("the French ù key")
        << "200+10" << Qt::Key_Ugrave << int(NoMod) << QStringList{"200", Add, "10 %", Eq, "220,00", Rule};
    QTest::newRow("Backspace") << "12" << Qt::Key_Backspace << int(NoMod) << QStringList{"1"};
    QTest::newRow("Escape") << "12+3" << Qt::Key_Escape << int(NoMod) << blank;
    // C clears whatever the modifier, Ctrl+C included.
    QTest::newRow("c") << "12+3" << Qt::Key_C << int(NoMod) << blank;
    QTest::newRow("Shift+C") << "12+3" << Qt::Key_C << int(Qt::ShiftModifier) << blank;
    QTest::newRow("Ctrl+C") << "12+3" << Qt::Key_C << int(Qt::ControlModifier) << blank;
    QTest::newRow("Alt+C") << "12+3" << Qt::Key_C << int(Qt::AltModifier) << blank;
    QTest::newRow("another letter does nothing") << "12" << Qt::Key_A << int(NoMod) << QStringList{"12"};
}

void TestFormCalc::keyMapping() {
    QFETCH(QString, before);
    QFETCH(Qt::Key, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, tape);
    open();
    typeOnKeypad(before);
    QTest::keyClick(form_, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form_->engine().tape(), tape);
    QCOMPARE(this->tape(), tape);
}

void TestFormCalc::escapeClearsWithoutClosing() {
    open();
    typeOnKeypad(QStringLiteral("7"));
    QTest::keyClick(form_, Qt::Key_Escape);
    QVERIFY(form_->engine().isBlank());
    QVERIFY(form_);
    QVERIFY(form_->isVisible());
    QVERIFY(settings_.calculatorOpen);
}

void TestFormCalc::keysReachTheCalculatorWhateverHasTheFocus() {
    open();
    // Enter on the focused close button works out the result; it does not close the window.
    typeOnKeypad(QStringLiteral("12+3"));
    // Return sent to the focused close button is taken by the calculator as equals, and the window
    // stays open.
    QTest::keyClick(Ui::find<QPushButton>(form_, "ButtonClose"), Qt::Key_Return);
    QCOMPARE(form_->engine().tape().size(), 6);
    QVERIFY(form_->isVisible());
    // In the tape, Ctrl+C clears rather than copies; keypad digits still type.
    QTest::keyClick(Ui::find<QPlainTextEdit>(form_, "Memo"), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(form_->engine().isBlank());
    QTest::keyClick(Ui::find<QPlainTextEdit>(form_, "Memo"), Qt::Key_4, Qt::KeypadModifier);
    QCOMPARE(tape(), QStringList{"4"});
}

void TestFormCalc::calculatorKeysWinOverMainWindowShortcuts() {
    // The main window's shortcuts stay live while the calculator is active, except for its keys.
    auto* back = new QAction(mainWindow_);
    back->setShortcut(Qt::Key_Backspace);
    auto* escape = new QAction(mainWindow_);
    escape->setShortcut(Qt::Key_Escape);
    auto* f2 = new QAction(mainWindow_);
    f2->setShortcut(Qt::Key_F2);
    mainWindow_->addActions({back, escape, f2});
    QSignalSpy backs(back, &QAction::triggered);
    QSignalSpy escapes(escape, &QAction::triggered);
    QSignalSpy f2s(f2, &QAction::triggered);
    open();
    typeOnKeypad(QStringLiteral("12"));
    QTest::keyClick(form_, Qt::Key_Backspace);
    QCOMPARE(tape(), QStringList{"1"});
    QTest::keyClick(form_, Qt::Key_Escape);
    QVERIFY(form_->engine().isBlank());
    QTest::keyClick(form_, Qt::Key_F2);
    // Backspace and Escape reach only the calculator, while F2 still triggers its action.
    QCOMPARE(backs.count(), 0);
    QCOMPARE(escapes.count(), 0);
    QCOMPARE(f2s.count(), 1);
}

void TestFormCalc::buttons_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("tape");
    QTest::newRow("digits") << QStringList{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"}
                            << QStringList{"7894561230"};
    // The . button writes ',' in the French locale: 1,5 + 2 = 3,50.
    QTest::newRow("the . button writes the user's separator")
        << QStringList{"1", ".", "5", "+", "2", "="} << QStringList{"1,5", Add, "2", Eq, "3,50", Rule};
    // Worked left to right: 9 - 4 = 5, then 5 x 3 = 15, then 15 / 5 = 3.
    QTest::newRow("operators in a chain")
        << QStringList{"9", "-", "4", "x", "3", "/", "5", "="}
        << QStringList{"9", Sub,     "4",  Eq,      "5,00", Rule, "5,00", Mul,    "3",
                       Eq,  "15,00", Rule, "15,00", Div,    "5",  Eq,     "3,00", Rule};
    QTest::newRow("%") << QStringList{"2", "0", "0", "+", "1", "0", "%"}
                       << QStringList{"200", Add, "10 %", Eq, "220,00", Rule};
    // The button captioned CA deletes one character, and the one captioned C clears the tape.
    QTest::newRow("CA deletes the last character") << QStringList{"1", "2", "CA"} << QStringList{"1"};
    QTest::newRow("C clears") << QStringList{"1", "+", "2", "C"} << QStringList{QString()};
}

void TestFormCalc::buttons() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, tape);
    open();
    for (const QString& caption : clicks) {
        QPushButton* b = button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(this->tape(), tape);
}

void TestFormCalc::heldKeyShowsItsButtonPressed() {
    open();
    // keyPress is sent without a release, so the matching button must show as down while the key
    // is held.
    QTest::keyPress(form_, Qt::Key_5, Qt::KeypadModifier);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedB5")->isDown());
    // The platform repeats a held key: each repetition types, the button stays down.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), true);
    QCoreApplication::sendEvent(form_, &repeatUp);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedB5")->isDown());
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), true);
    QCoreApplication::sendEvent(form_, &repeatDown);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedB5")->isDown());
    QCOMPARE(tape(), QStringList{"55"});
    // Another key takes over: one button at a time.
    QTest::keyPress(form_, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedBPlus")->isDown());
    QVERIFY(!Ui::find<QPushButton>(form_, "SpeedB5")->isDown());
    QTest::keyRelease(form_, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(!Ui::find<QPushButton>(form_, "SpeedBPlus")->isDown());
    // The letter C shows the C button; the main comma shows the . button.
    QTest::keyPress(form_, Qt::Key_C, Qt::ShiftModifier);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedBAc")->isDown());
    QTest::keyRelease(form_, Qt::Key_C, Qt::ShiftModifier);
    QTest::keyPress(form_, Qt::Key_Comma);
    QVERIFY(Ui::find<QPushButton>(form_, "SpeedBVirg")->isDown());
    QTest::keyRelease(form_, Qt::Key_Comma);
    // After every release, no button may be left down.
    for (QPushButton* b : form_->findChildren<QPushButton*>())
        QVERIFY2(!b->isDown(), qPrintable(b->objectName()));
}

void TestFormCalc::noButtonStaysPressedAfterAMessage() {
    open();
    typeOnKeypad(QStringLiteral("8/0"));
    // The release of Enter goes to the message box, never to the calculator.
    seam_->expectInformation(QStringLiteral("Division par \"0\" impossible"));
    QTest::keyPress(form_, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!Ui::find<QPushButton>(form_, "SpeedBEnter")->isDown());
    QCOMPARE(tape(), (QStringList{"8", Div, "0", Eq, "8,00", Rule}));
}

void TestFormCalc::unreadableOperandGoesToTheTopLevelHandler() {
    open();
    typeOnKeypad(QStringLiteral("5+3"));
    QTest::keyClick(form_, Qt::Key_Backspace);
    // This is the error text expected for the empty entry when the operator key throws.
    seam_->expectError(QStringLiteral("\"\" n'est pas un nombre valide"));
    // The key event ends up not accepted, which QTest reports as a warning. It is declared
    // expected so it does not fail the test.
    QTest::ignoreMessage(QtWarningMsg, "Keyboard event not accepted by receiving widget");
    QTest::keyPress(form_, Qt::Key_Plus, Qt::KeypadModifier);
    // The tape is unchanged, no button is left down and the window stays open.
    QCOMPARE(tape(), (QStringList{"5", Add, ""}));
    QVERIFY(!Ui::find<QPushButton>(form_, "SpeedBPlus")->isDown());
    QVERIFY(form_->isVisible());
}

void TestFormCalc::pictureDoubleClickShowsCredits() {
    open();
    // An information with no given text accepts any text; its start is checked below.
    seam_->expectInformation();
    QTest::mouseDClick(Ui::find<QLabel>(form_, "Image1"), Qt::LeftButton);
    // value(0) gives an empty string if nothing was shown, so the check fails instead of reading
    // past the list.
    QVERIFY(seam_->shownTexts.value(0).startsWith(QStringLiteral("Calculatrice de Carnetir")));
}

int main(int argc, char** argv) {
    // The program's own application class is built in place of the one QTEST_MAIN would create.
    CarnetirApplication app(argc, argv);
    TestFormCalc test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formcalc.moc"
