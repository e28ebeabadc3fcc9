// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FrenchLocale.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"
#include "widgets/ColorList.h"
#include "widgets/FormControls.h"
#include "widgets/LabeledEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Types a text key by key; QTest::keyClicks knows no letter beyond ASCII.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A small form: the field under test and a second field to move the focus to.
struct Form {
    explicit Form(const FieldOptions& options) {
        auto* layout = new QVBoxLayout(&window);
        field = new LabeledEdit(QStringLiteral("Champ"), options, &window);
        other = new LabeledEdit(QStringLiteral("Autre"), &window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }
    RuleEdit* edit() const { return field->edit(); }
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    }
    // Leaves the field the way a user does, with the Tab key.
    void leave() {
        QTest::keyClick(edit(), Qt::Key_Tab);
        QVERIFY(other->edit()->hasFocus());
    }

    QWidget window;
    LabeledEdit* field = nullptr;
    LabeledEdit* other = nullptr;
};

} // namespace

class TestFieldWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { seam_ = new ScriptedSeam; }
    void cleanup();

    void integerFieldTakesOnlyDigits();
    void decimalFieldTypesTheLocaleSeparatorOnce();
    void pastedNumbersAreCheckedOnExit_data();
    void pastedNumbersAreCheckedOnExit();
    void exitRuleWaitsForTheFieldToBeLeft();
    void capitalizeOnExit_data();
    void capitalizeOnExit();
    void upperCaseFieldShowsCapitalsWhateverTheSource();
    void maxLengthLimitsTypingButKeepsProgramValues();
    void numberReadersOnControls();

    void comboKeys();

    void colorListNamedAndStoredValues();
    void colorListChooser();

private:
    ScriptedSeam* seam_ = nullptr;
};

void TestFieldWidgets::cleanup() {
    QLocale::setDefault(QLocale::c());
    tearDownThenCheck(*seam_, [&] {
        delete seam_;
        seam_ = nullptr;
    });
}

void TestFieldWidgets::integerFieldTakesOnlyDigits() {
    Form form({FieldRule::Integer, 0, false});
    QTest::keyClicks(form.edit(), "1a2-3 .,4+e");
    QCOMPARE(form.field->text(), QStringLiteral("1234"));
    QTest::keyClick(form.edit(), Qt::Key_Backspace);
    QCOMPARE(form.field->text(), QStringLiteral("123"));
    // Keypad digits are digits too.
    QTest::keyClick(form.edit(), Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(form.field->text(), QStringLiteral("1235"));
}

void TestFieldWidgets::decimalFieldTypesTheLocaleSeparatorOnce() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Form form({FieldRule::Decimal, 10, false});
    QTest::keyClicks(form.edit(), "12.5");
    QCOMPARE(form.field->text(), QStringLiteral("12,5"));
    // With the whole text selected a separator key is still refused, and nothing is replaced.
    form.edit()->selectAll();
    QTest::keyClick(form.edit(), '.');
    QTest::keyClick(form.edit(), ',');
    QCOMPARE(form.field->text(), QStringLiteral("12,5"));
    QCOMPARE(form.edit()->selectedText(), QStringLiteral("12,5"));
    form.leave();
    QCOMPARE(form.field->text(), QStringLiteral("12,5"));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Form english({FieldRule::Decimal, 10, false});
    QTest::keyClicks(english.edit(), "3,25,");
    QCOMPARE(english.field->text(), QStringLiteral("3.25"));
}

void TestFieldWidgets::pastedNumbersAreCheckedOnExit_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterExit");
    const int integer = int(FieldRule::Integer);
    const int decimal = int(FieldRule::Decimal);
    QTest::newRow("leading zeros kept") << integer << "0042"
                                        << "0042";
    QTest::newRow("beyond 32 bits erased") << integer << "2147483648"
                                           << "";
    QTest::newRow("sign kept") << integer << "-12"
                               << "-12";
    QTest::newRow("trailing blank erased") << integer << "12 "
                                           << "";
    QTest::newRow("leading blank kept") << integer << " 12"
                                        << " 12";
    QTest::newRow("letters erased") << integer << "douze"
                                    << "";
    QTest::newRow("fr: comma kept") << decimal << "12,50"
                                    << "12,50";
    QTest::newRow("fr: point erased") << decimal << "12.5"
                                      << "";
}

void TestFieldWidgets::pastedNumbersAreCheckedOnExit() {
    QFETCH(int, rule);
    QFETCH(QString, pasted);
    QFETCH(QString, afterExit);
    useFrenchLocale();
    Form form({FieldRule(rule), 0, false});
    form.paste(pasted);
    // Pasting goes past the key filter (Ctrl+V is no typed character).
    QCOMPARE(form.field->text(), pasted);
    form.leave();
    QCOMPARE(form.field->text(), afterExit);
}

void TestFieldWidgets::exitRuleWaitsForTheFieldToBeLeft() {
    Form form({FieldRule::Integer, 0, false});
    form.paste("12a");
    // Opening the edit's own menu, or another window, is no leaving.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.edit(), &popup);
    QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.edit(), &otherWindow);
    QCOMPARE(form.field->text(), QStringLiteral("12a"));
    // Clicking into another field is.
    QTest::mouseClick(form.other->edit(), Qt::LeftButton);
    QVERIFY(form.other->edit()->hasFocus());
    QCOMPARE(form.field->text(), QString());
}

void TestFieldWidgets::capitalizeOnExit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterExit");
    QTest::newRow("trimmed, capital first") << "  berne "
                                            << "Berne";
    QTest::newRow("accented first letter") << "école"
                                           << "école";
    QTest::newRow("blanks only") << "   "
                                 << "";
}

void TestFieldWidgets::capitalizeOnExit() {
    QFETCH(QString, typed);
    QFETCH(QString, afterExit);
    Form form({FieldRule::Capitalize, 50, false});
    typeText(form.edit(), typed);
    QCOMPARE(form.field->text(), typed);
    form.leave();
    QCOMPARE(form.field->text(), afterExit);
}

void TestFieldWidgets::upperCaseFieldShowsCapitalsWhateverTheSource() {
    Form form({FieldRule::Plain, 50, true});
    QSignalSpy changes(form.field, &LabeledEdit::textChanged);

    // A stored value set by the program.
    form.field->setText(QStringLiteral("Smith & Wesson"));
    QCOMPARE(form.field->text(), QStringLiteral("SMITH & WESSON"));
    // Nobody ever sees the small letters.
    for (const QList<QVariant>& change : changes)
        QCOMPARE(change.at(0).toString(), change.at(0).toString().toUpper());

    // Typed, accented letters included; undo still works on typing.
    form.field->setText(QString());
    typeText(form.edit(), QStringLiteral("éclat"));
    QCOMPARE(form.field->text(), QStringLiteral("ÉCLAT"));
    QTest::keyClick(form.edit(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form.field->text().size() < 5);

    // Pasted in the middle: the caret stays after the pasted text.
    form.field->setText(QStringLiteral("ABCDEF"));
    form.edit()->setCursorPosition(2);
    form.paste(QStringLiteral("xy"));
    QCOMPARE(form.field->text(), QStringLiteral("ABXYCDEF"));
    QCOMPARE(form.edit()->cursorPosition(), 4);

    // Turning the mode on brings the present text into line.
    Form later({FieldRule::Plain, 0, false});
    later.field->setText(QStringLiteral("Glock"));
    later.edit()->setUpperCase(true);
    QCOMPARE(later.field->text(), QStringLiteral("GLOCK"));
}

void TestFieldWidgets::maxLengthLimitsTypingButKeepsProgramValues() {
    Form form({FieldRule::Integer, 6, false});
    QTest::keyClicks(form.edit(), "12345678");
    QCOMPARE(form.field->text(), QStringLiteral("123456"));
    form.paste("99");
    QCOMPARE(form.field->text(), QStringLiteral("123456"));

    // A longer stored value is shown whole, and the field takes no more typing.
    form.field->setText(QStringLiteral("1234567890"));
    QCOMPARE(form.field->text(), QStringLiteral("1234567890"));
    QTest::keyClick(form.edit(), Qt::Key_End);
    QTest::keyClick(form.edit(), '1');
    QCOMPARE(form.field->text(), QStringLiteral("1234567890"));
    // Back to a short value, the declared limit holds again.
    form.field->setText(QString());
    QTest::keyClicks(form.edit(), "12345678");
    QCOMPARE(form.field->text(), QStringLiteral("123456"));
}

void TestFieldWidgets::numberReadersOnControls() {
    useFrenchLocale();
    LabeledEdit shots(QStringLiteral("Nombre de Tirs"), LabeledEdit::Integer);
    shots.setText(QStringLiteral("0042"));
    QCOMPARE(intFromText(&shots, 0), 42);
    shots.setText(QString());
    QCOMPARE(intFromText(shots.edit(), 0), 0);
    LabeledEdit price(QStringLiteral("Prix unitaire"), LabeledEdit::Decimal);
    price.setText(QStringLiteral("0,40"));
    QCOMPARE(floatFromText(&price, 0.0), 0.4);
}

void TestFieldWidgets::comboKeys() {
    QComboBox combo;
    addComboKey(&combo, QStringLiteral("STAND A"), 5);
    combo.addItem(QStringLiteral("sans clé"));
    addComboKey(&combo, QStringLiteral("clé zéro"), 0);
    addComboKey(&combo, QStringLiteral("STAND B"), 9);
    addComboKey(&combo, QStringLiteral("STAND B bis"), 9);

    combo.setCurrentIndex(-1);
    QCOMPARE(comboKey(&combo), -1);
    combo.setCurrentIndex(1);
    QCOMPARE(comboKey(&combo), -1);
    combo.setCurrentIndex(2);
    QCOMPARE(comboKey(&combo), -1);
    combo.setCurrentIndex(0);
    QCOMPARE(comboKey(&combo), 5);

    // The first item carrying the key wins.
    QVERIFY(selectComboKey(&combo, 9));
    QCOMPARE(combo.currentIndex(), 3);
    QCOMPARE(comboKey(&combo), 9);

    // A key no item carries (a deleted record, or -1 for "no optic") selects nothing.
    QVERIFY(!selectComboKey(&combo, 42));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QVERIFY(selectComboKey(&combo, 5));
    QVERIFY(!selectComboKey(&combo, -1));
    QCOMPARE(combo.currentIndex(), -1);
    // Key 0 means no key: it never matches an item without one.
    QVERIFY(!selectComboKey(&combo, 0));
    QCOMPARE(combo.currentIndex(), -1);
}

void TestFieldWidgets::colorListNamedAndStoredValues() {
    ColorList colors;
    const int named = int(ColorList::namedColors().size());
    QCOMPARE(named, 20);
    QCOMPARE(colors.count(), named + 1);
    QCOMPARE(colors.colorValue(), 8421504);
    QCOMPARE(colors.currentText(), QStringLiteral("Gris"));
    QCOMPARE(colors.itemText(0), ColorList::chooserText());

    colors.setColorValue(255);
    QCOMPARE(colors.currentText(), QStringLiteral("Rouge"));
    QCOMPARE(colors.color(), QColor(255, 0, 0));

    // A stored value outside the list gets one custom entry, reused by the next such value.
    colors.setColorValue(1234567);
    QCOMPARE(colors.colorValue(), 1234567);
    QCOMPARE(colors.currentText(), ColorList::customText());
    QCOMPARE(colors.count(), named + 2);
    colors.setColorValue(7654321);
    QCOMPARE(colors.colorValue(), 7654321);
    QCOMPARE(colors.count(), named + 2);
    // Named values still select their own entry.
    colors.setColorValue(16777215);
    QCOMPARE(colors.currentText(), QStringLiteral("Blanc"));
}

void TestFieldWidgets::colorListChooser() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* colors = new ColorList(&window);
    layout->addWidget(colors);
    window.show();
    colors->setFocus();
    QSignalSpy changes(colors, &ColorList::colorValueChanged);

    // The user picks "Autre couleur..." (Home: the first entry) and chooses a colour.
    seam_->expectColor(QColor(10, 20, 30));
    QTest::keyClick(colors, Qt::Key_Home);
    QCOMPARE(colors->colorValue(), 10 + 256 * 20 + 65536 * 30);
    QCOMPARE(colors->currentText(), ColorList::customText());
    QCOMPARE(changes.count(), 1);

    // Cancelled: the colour shown before stays.
    seam_->expectColor(QColor());
    QTest::keyClick(colors, Qt::Key_Home);
    QCOMPARE(colors->colorValue(), 10 + 256 * 20 + 65536 * 30);
    QCOMPARE(colors->currentText(), ColorList::customText());
    QCOMPARE(changes.count(), 1);

    // A chosen colour that has a name selects the named entry.
    seam_->expectColor(QColor(255, 255, 0));
    QTest::keyClick(colors, Qt::Key_Home);
    QCOMPARE(colors->currentText(), QStringLiteral("Jaune"));
    QCOMPARE(colors->colorValue(), 65535);

    // Moving down to another entry changes the colour without the chooser.
    QTest::keyClick(colors, Qt::Key_Down);
    QCOMPARE(colors->currentText(), QStringLiteral("Bleu"));
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.last().at(0).toInt(), 16711680);
}

QTEST_MAIN(TestFieldWidgets)
#include "tst_fieldwidgets.moc"
