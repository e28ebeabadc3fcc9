// SPDX-License-Identifier: GPL-3.0-or-later
// The session editor: adding, editing and deleting a session, its fields and their rules.
#include "catalogs/RangeEditor.h"
#include "records/ReplaceValueDialog.h"
#include "records/SessionEditor.h"
#include "shell/Application.h"
#include "widgets/FormControls.h"

#include "SessionsTest.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>
using namespace SessionsTest;

// Drives the session editor through the harness h_ inherited from SessionsTestBase. h_->start()
// opens the main form on the logbook at h_->path, h_->seam answers dialogs and message boxes, and
// count and stored query the database directly. Each slot is one test case; a slot ending in _data
// feeds rows to the slot of the same name.
class TestSessions : public SessionsTestBase {
    Q_OBJECT
private Q_SLOTS:
    void fieldsCarryTheirRules_data();
    void fieldsCarryTheirRules();
    void listsTakeNoTypedTextAndNeedsAreBold();
    void newSessionOpensEmptyAndIsRefusedUntilComplete();
    void addedSessionIsStoredAndSelected();
    void sessionOutsideThePeriodLeavesNoRowCurrent();
    void missingValueKeepsTheEditorOpen_data();
    void missingValueKeepsTheEditorOpen();
    void dateOutsideTheRecordYearsKeepsTheEditorOpen_data();
    void dateOutsideTheRecordYearsKeepsTheEditorOpen();
    void emptiedDateComesBackToday();
    void enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn_data();
    void enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn();
    void editShowsTheStoredSession();
    void editOfASessionWithDeletedEntries();
    void quickAddButtonsKeepTheEditorAsItWas();
};

// Each row pairs an editor field's object name with its caption, maximum length and FieldRule. The
// rule is stored as an int so the column has a plain type QtTest can compare.
void TestSessions::fieldsCarryTheirRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("rule");
    QTest::newRow("shots") << "LabeledEditTirs"
                           << "Nombre de Tirs" << 0 << int(FieldRule::Integer);
    QTest::newRow("weather") << "EditMeteo"
                             << "Météo" << 40 << int(FieldRule::Capitalize);
    QTest::newRow("temperature") << "EditTemperature"
                                 << "Température" << 10 << int(FieldRule::Capitalize);
    QTest::newRow("wind") << "EditVent"
                          << "Vent" << 40 << int(FieldRule::Capitalize);
}

// Builds the editor directly on h_->dm without showing it and inspects one field per data row. No
// row asks for forced upper case, whichever rule the field has.
void TestSessions::fieldsCarryTheirRules() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    QFETCH(int, rule);
    h_->start();
    SessionEditor editor(h_->dm);
    // find takes a const char* object name, so the QString is converted; the names in the data
    // rows are plain ASCII.
    const LabeledEdit* field = Ui::find<LabeledEdit>(editor, name.toLatin1().constData());
    QCOMPARE(field->caption(), caption);
    QCOMPARE(field->edit()->maxLength(), maxLength);
    QCOMPARE(int(field->edit()->rule()), rule);
    QVERIFY(!field->edit()->upperCase());
}

// The shot count's label and the MDS box are drawn bold. The four catalog lists refuse typed text,
// so only existing catalog entries can be chosen, and each shows up to 20 items at once.
void TestSessions::listsTakeNoTypedTextAndNeedsAreBold() {
    h_->start();
    SessionEditor editor(h_->dm);
    QVERIFY(Ui::find<LabeledEdit>(editor, "LabeledEditTirs")->label()->font().bold());
    QVERIFY(Ui::find<QCheckBox>(editor, "CheckBoxMDS")->font().bold());
    for (QComboBox* list :
         {Ui::find<QComboBox>(editor, "ComboBoxStands"), Ui::find<QComboBox>(editor, "ComboBoxEpreuves"),
          Ui::find<QComboBox>(editor, "ComboBoxMunitions"), Ui::find<QComboBox>(editor, "ComboBoxOptics")}) {
        // QVERIFY2 adds the list's object name to the failure message so the failing combo is
        // named.
        QVERIFY2(!list->isEditable(), qPrintable(list->objectName()));
        QCOMPARE(list->maxVisibleItems(), 20);
    }
}

// Opens the add editor with F2 on the main form and checks its blank state. The callback given to
// seam.expectDialog runs while the dialog is shown and returns the dialog's result. Each check
// group sits in an immediately invoked void lambda. QCOMPARE and QVERIFY expand to a bare return,
// which would not compile inside a callback that must return a result. A failure therefore only
// leaves the inner lambda, and the callback still closes the dialog.
void TestSessions::newSessionOpensEmptyAndIsRefusedUntilComplete() {
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            // The panel names the current weapon on a red background. The date starts at
            // 31/05/2025, the same date an emptied date field falls back to in the tests below.
            QCOMPARE(e.windowTitle(), QStringLiteral("Ajouter une session de tir"));
            QCOMPARE(Ui::find<QLabel>(e, "PanelTitleArm")->text(), QStringLiteral("SAKO - TRG 42"));
            QCOMPARE(Ui::find<QLabel>(e, "PanelTitleArm")->palette().color(QPalette::Window),
                     QColor(255, 0, 0));
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditSession")->text(), QStringLiteral("31/05/2025"));
            // The lists in their catalogs' order, nothing chosen.
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->itemText(0),
                     QStringLiteral("CLUB DE TIR DU LAC"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMunitions")->itemText(1),
                     QStringLiteral("SELLIER - FMJ 147"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->itemText(0),
                     QStringLiteral("SCHMIDT & BENDER - PM II"));
            for (QComboBox* list :
                 {Ui::find<QComboBox>(e, "ComboBoxStands"), Ui::find<QComboBox>(e, "ComboBoxEpreuves"),
                  Ui::find<QComboBox>(e, "ComboBoxMunitions"), Ui::find<QComboBox>(e, "ComboBoxOptics")})
                QCOMPARE(list->currentText(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QString());
            for (QCheckBox* box :
                 {Ui::find<QCheckBox>(e, "CheckBoxMDS"), Ui::find<QCheckBox>(e, "CheckBoxDecuivrant"),
                  Ui::find<QCheckBox>(e, "CheckBoxDecarbonant"),
                  Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")})
                QVERIFY(!box->isChecked());
            QCOMPARE(Ui::find<QPlainTextEdit>(e, "MemoResultats")->toPlainText(), QString());
        }();
        // The refusal message is announced to the seam before the key press, because the box
        // appears during that press.
        h_->seam.expectPlain(kEntryRequired);
        // Return reaches the dialog's default button, so it acts like clicking OK.
        QTest::keyClick(&e, Qt::Key_Return); // Enter presses OK
        [&] {
            // The refused dialog stays open and the sample logbook's 7 sessions are still the only
            // rows.
            QVERIFY(e.isVisible());
            QCOMPARE(h_->count("T_SESSIONS"), 7);
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    // The callback registered above runs inside this key press. Afterwards the table still has 7
    // rows, since the dialog was left through Cancel.
    QTest::keyClick(h_->form, Qt::Key_F2);
    QCOMPARE(h_->count("T_SESSIONS"), 7);
}

// Adds a fully filled session through the form's quick button and checks every stored column. It
// then checks the form's reaction: selection, amount, memo, statistics and the cleaning warning
// label.
void TestSessions::addedSessionIsStoredAndSelected() {
    SampleLogbook book(h_->path);
    h_->start();
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("6"));
    QVERIFY(Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        // The editor is made the active window so the focus-driven steps below (typeAndLeave,
        // setFocus) take effect.
        Ui::activate(e);
        Ui::find<DateEdit>(e, "DateEditSession")->setText("15/05/2025");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "SELLIER - FMJ 147");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditTirs"), "25");
        // The weather is typed with surrounding spaces and in lower case. The Capitalize rule
        // applied on leaving turns it into "Ensoleillé", as checked just before OK.
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditMeteo"), "  ensoleillé ");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditTemperature"), "21 °C");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditVent"), "faible");
        Ui::find<QCheckBox>(e, "CheckBoxMDS")->setChecked(true);
        Ui::find<QCheckBox>(e, "CheckBoxDecarbonant")->setChecked(true);
        Ui::find<QPlainTextEdit>(e, "MemoResultats")->setFocus();
        Ui::type(Ui::find<QPlainTextEdit>(e, "MemoResultats"), "Groupement 20 mm");
        // Return inside the memo inserts a line break instead of confirming the dialog. The break
        // is stored as "\r\n" and shown as "\n" in the form's memo.
        QTest::keyClick(Ui::find<QPlainTextEdit>(e, "MemoResultats"), Qt::Key_Return);
        Ui::type(Ui::find<QPlainTextEdit>(e, "MemoResultats"), "Vent de face");
        [&] { QCOMPARE(Ui::find<LabeledEdit>(e, "EditMeteo")->text(), QStringLiteral("Ensoleillé")); }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QToolButton>(h_->form, "SpeedButtonAddSession")->click();
    QVERIFY(h_->seam.done());

    // The new row is found by its shot count of 25, which the test uses as its key for the added
    // session.
    const QString where = QStringLiteral(" FROM T_SESSIONS WHERE F_tirs = 25");
    QCOMPARE(h_->stored("SELECT F_idarme" + where).toInt(), book.sako);
    // Dates are stored as Julian day numbers, so the comparison goes through Ui::julian as a
    // double.
    QCOMPARE(h_->stored("SELECT F_date" + where).toDouble(), Ui::julian(QDate(2025, 5, 15)));
    // The four keys are joined with || so one query checks them all. No optic was chosen, which
    // stores -1.
    QCOMPARE(
        h_->stored("SELECT F_idstand || '|' || F_idepreuve || '|' || F_idmunition || '|' || F_idoptique" +
                   where)
            .toString(),
        QStringLiteral("%1|%2|%3|-1").arg(book.standA).arg(book.epreuveBench).arg(book.sellier));
    // The flags are stored as 0 or 1. "1010" means MDS and decarbonnant are set, while decuivrant
    // and MDS cleaning are not.
    QCOMPARE(h_->stored("SELECT F_mds || F_decuivrant || F_decarbonnant || F_cleanemds" + where).toString(),
             QStringLiteral("1010"));
    QCOMPARE(h_->stored("SELECT F_meteo || '|' || F_temperature || '|' || F_vent" + where).toString(),
             QStringLiteral("Ensoleillé|21 °C|Faible"));
    QCOMPARE(h_->stored("SELECT F_resultat" + where).toString(),
             QStringLiteral("Groupement 20 mm\r\nVent de face"));

    // The new session is current and shown; statistics and amounts follow.
    const int row = h_->form->currentSessionRow();
    // The form's current row is mapped to the model's row with SessionsModel::modelRow before
    // reading the date column.
    QCOMPARE(h_->form->views().sessions().text(SessionsModel::modelRow(row), SessionsModel::Date),
             QStringLiteral("15/05/2025"));
    // The amount is shown with a comma as the decimal separator.
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditMontant")->text(), QStringLiteral("12,50"));
    QCOMPARE(Ui::find<QPlainTextEdit>(h_->form, "MemoResultats")->toPlainText(),
             QStringLiteral("Groupement 20 mm\nVent de face"));
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("7"));
    // 235 is the total over every session, including the first one that the cleaning count leaves
    // out.
    QCOMPARE(h_->form->views().statistics().cell(0, 1), QStringLiteral("235"));
    // Counted after the first session: 20 + ... + 60 + 25 = 225 shots, above the threshold of 220.
    QVERIFY(!Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());
}

// A session dated 2020 is written but falls outside the period shown. The view keeps its 6 rows,
// currentSessionRow() gives 0 and the amount field is empty. The statistics still count it.
void TestSessions::sessionOutsideThePeriodLeavesNoRowCurrent() {
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<DateEdit>(e, "DateEditSession")->setText("14/07/2020");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("40");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // The add action opens the same editor as F2 and the quick button.
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QCOMPARE(h_->stored("SELECT F_date FROM T_SESSIONS WHERE F_tirs = 40").toDouble(),
             Ui::julian(QDate(2020, 7, 14)));
    QCOMPARE(h_->form->views().sessions().rowCount(), 6);
    QCOMPARE(h_->form->currentSessionRow(), 0);
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditMontant")->text(), QString());
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("7")); // the whole history counts it
}

// Each row either leaves out one required value or gives one that cannot be read. "31/02/2025" is
// not a real date, and "12a" is not a number.
void TestSessions::missingValueKeepsTheEditorOpen_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("blank date") << "date";
    QTest::newRow("unreadable date") << "baddate";
    QTest::newRow("range") << "stand";
    QTest::newRow("event") << "epreuve";
    QTest::newRow("ammunition") << "munition";
    QTest::newRow("shots") << "tirs";
    QTest::newRow("shots not a number") << "badtirs";
}

void TestSessions::missingValueKeepsTheEditorOpen() {
    QFETCH(QString, missing);
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        // A blank date is given as two spaces, so whitespace alone must count as empty.
        Ui::find<DateEdit>(e, "DateEditSession")
            ->setText(missing == "date"      ? "  "
                      : missing == "baddate" ? "31/02/2025"
                                             : "10/05/2025");
        if (missing != "stand")
            Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        if (missing != "epreuve")
            Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        if (missing != "munition")
            Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        // The optic, wind, cleaning box and memo are optional. They are filled so the test can
        // check they survive the refusal untouched.
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxOptics"), "SCHMIDT & BENDER - PM II");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")
            ->setText(missing == "tirs"      ? ""
                      : missing == "badtirs" ? "12a"
                                             : "33");
        Ui::find<LabeledEdit>(e, "EditVent")->setText("Rafales");
        Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")->setChecked(true);
        Ui::find<QPlainTextEdit>(e, "MemoResultats")->setPlainText("à garder");
        // The date text is read back after setText, so the later comparison uses exactly what the
        // DateEdit showed, even for the unreadable date.
        const QString date = Ui::find<DateEdit>(e, "DateEditSession")->text();
        h_->seam.expectPlain(kEntryRequired);
        // The OK click must be refused with kEntryRequired and nothing written. The whole form
        // must be left as typed.
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonOk"), Qt::LeftButton);
        [&] {
            QVERIFY(e.isVisible());
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditSession")->text(), date);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->currentText(),
                     QStringLiteral("SCHMIDT & BENDER - PM II"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditVent")->text(), QStringLiteral("Rafales"));
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")->isChecked());
            QCOMPARE(Ui::find<QPlainTextEdit>(e, "MemoResultats")->toPlainText(), QStringLiteral("à garder"));
            QCOMPARE(h_->count("T_SESSIONS"), 7);
        }();
        // Completed, it is written.
        Ui::find<DateEdit>(e, "DateEditSession")->setText("10/05/2025");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("33");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_SESSIONS"), 8);
    // The expected text is the optic key, then "Rafales", then 1 for the checked MDS cleaning box.
    QCOMPARE(h_->stored("SELECT F_idoptique || F_vent || F_cleanemds FROM T_SESSIONS WHERE F_tirs = 33")
                 .toString(),
             QString::number(book.optique) + QStringLiteral("Rafales1"));
}

// The accepted range is 01/01/1900 to 31/12/2999, per the message below. The first row lies above
// it and the second just below it.
void TestSessions::dateOutsideTheRecordYearsKeepsTheEditorOpen_data() {
    QTest::addColumn<QString>("date");
    QTest::newRow("3026, a slip for 2026") << "01/03/3026";
    QTest::newRow("1899") << "31/12/1899";
}

void TestSessions::dateOutsideTheRecordYearsKeepsTheEditorOpen() {
    // Such a session would be counted in the totals and reset the cleaning counters, yet no
    // period would show it.
    QFETCH(QString, date);
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<DateEdit>(e, "DateEditSession")->setText(date);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("33");
        h_->seam.expectPlain(
            QStringLiteral("La date de la session doit être comprise entre le 01/01/1900 et le 31/12/2999."));
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonOk"), Qt::LeftButton);
        [&] {
            QVERIFY(e.isVisible());
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditSession")->text(), date);
            QCOMPARE(h_->count("T_SESSIONS"), 7);
        }();
        // With a date inside the range the same dialog is accepted and the session is written.
        Ui::find<DateEdit>(e, "DateEditSession")->setText("01/03/2025");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_SESSIONS"), 8);
}

// Leaving the date field with a valid date keeps it. Emptying it and pressing Tab fills in
// 31/05/2025, and focus does move on rather than being held in the field.
void TestSessions::emptiedDateComesBackToday() {
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        // Focus and key events go to the DateEdit's inner line edit, so the test works on that
        // widget.
        QLineEdit* date = Ui::find<DateEdit>(e, "DateEditSession")->lineEdit();
        date->setFocus(Qt::OtherFocusReason);
        date->setText("12/05/2025");
        QTest::keyClick(date, Qt::Key_Tab);
        [&] { QCOMPARE(date->text(), QStringLiteral("12/05/2025")); }();
        date->setFocus(Qt::OtherFocusReason);
        date->clear();
        QTest::keyClick(date, Qt::Key_Tab);
        [&] {
            QVERIFY(!date->hasFocus());
            QCOMPARE(date->text(), QStringLiteral("31/05/2025"));
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
}

// Pressing Return in a field must apply that field's leaving rule before the dialog saves. "
// faible" is stored as "Faible", and an emptied date is stored as the Julian day of kToday.
void TestSessions::enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("capitalised") << "EditVent"
                                 << "  faible"
                                 << "F_vent" << QVariant("Faible");
    QTest::newRow("emptied date") << "DateEditSession"
                                  << ""
                                  << "F_date" << QVariant(Ui::julian(kToday));
}

void TestSessions::enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        Ui::find<DateEdit>(e, "DateEditSession")->setText("15/05/2025");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "SELLIER - FMJ 147");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditTirs"), "25");
        // The date field's line edit sits inside a DateEdit; every other field is a LabeledEdit.
        QLineEdit* edit = field == "DateEditSession" ? Ui::find<DateEdit>(e, qPrintable(field))->lineEdit()
                                                     : Ui::find<LabeledEdit>(e, qPrintable(field))->edit();
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return has already closed the dialog through its default button, so the callback only
        // hands back the result it reached.
        return d.result();
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    // The QVariant comparison also checks the stored type: a string for the wind, a double for the
    // date.
    QCOMPARE(h_->stored("SELECT " + column + " FROM T_SESSIONS WHERE F_tirs = 25"), stored);
}

// Adds a fully described session through Fixtures before starting, then opens it with the edit
// action. The editor must show every stored value. Saving must write the changes and keep the
// moved session current.
void TestSessions::editShowsTheStoredSession() {
    SampleLogbook book(h_->path);
    Session s{book.sako, QDate(2025, 5, 20), 48};
    s.stand = book.standA;
    s.epreuve = book.epreuveBench;
    s.munition = book.sellier;
    s.optique = book.optique;
    s.mds = true;
    s.cleanemds = true;
    s.meteo = "Nuageux";
    s.temperature = "12 °C";
    s.vent = "Nul";
    s.resultat = "Ligne 1\r\nLigne 2";
    const int key = Fixtures::addSession(h_->path, s);
    h_->start();
    // Row 7 selects the fixture session. showCurrentSessionDetails fills the form's detail fields
    // from it.
    h_->form->setCurrentSessionRow(7);
    h_->form->showCurrentSessionDetails();

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Modifier une session de tir"));
            QCOMPARE(Ui::find<QLabel>(e, "PanelTitleArm")->text(), QStringLiteral("SAKO - TRG 42"));
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditSession")->text(), QStringLiteral("20/05/2025"));
            // comboKey compares the lists by catalog key rather than by displayed text.
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxStands")), book.standA);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxEpreuves")), book.epreuveBench);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxMunitions")), book.sellier);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxOptics")), book.optique);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("48"));
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxMDS")->isChecked());
            // Decuivrant was left false in the fixture, so its box must stay unchecked.
            QVERIFY(!Ui::find<QCheckBox>(e, "CheckBoxDecuivrant")->isChecked());
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")->isChecked());
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditMeteo")->text(), QStringLiteral("Nuageux"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditTemperature")->text(), QStringLiteral("12 °C"));
            // The stored "\r\n" is shown as a plain "\n" in the editor.
            QCOMPARE(Ui::find<QPlainTextEdit>(e, "MemoResultats")->toPlainText(),
                     QStringLiteral("Ligne 1\nLigne 2"));
        }();
        // Index -1 clears the optic, which saves as -1.
        Ui::find<QComboBox>(e, "ComboBoxOptics")->setCurrentIndex(-1);
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("50");
        Ui::find<DateEdit>(e, "DateEditSession")->setText("02/05/2025");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
    QVERIFY(h_->seam.done());

    const QString where = QStringLiteral(" FROM T_SESSIONS WHERE F_idx = %1").arg(key);
    QCOMPARE(h_->stored("SELECT F_tirs || '|' || F_idoptique || '|' || F_idarme" + where).toString(),
             QStringLiteral("50|-1|%1").arg(book.sako));
    // The memo was not touched, so its stored "\r\n" form is kept.
    QCOMPARE(h_->stored("SELECT F_resultat" + where).toString(), QStringLiteral("Ligne 1\r\nLigne 2"));
    // Moved to 2 May, it is still the current row, now second of the view (its range sorts first).
    QCOMPARE(h_->form->currentSessionRow(), 2);
    QCOMPARE(h_->form->views().sessions().row(1)->carrier.id, key);
    // The form's optic field is empty because the session no longer has one.
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditOptique")->text(), QString());

    // Saved without optic, it reopens with no optic chosen.
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->currentIndex(), -1);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->currentText(), QString());
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    QTest::keyClick(h_->form, Qt::Key_F3);
}

// Stand 999 exists in no catalog, so the stand list opens with nothing chosen and OK is refused.
// No optic was set, so its key reads -1.
void TestSessions::editOfASessionWithDeletedEntries() {
    SampleLogbook book(h_->path);
    Session s{book.sako, QDate(2025, 5, 20), 48};
    s.stand = 999;
    s.epreuve = book.epreuveBench;
    s.munition = book.lapua;
    const int key = Fixtures::addSession(h_->path, s);
    h_->start();
    h_->form->setCurrentSessionRow(7);

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->currentText(), QString());
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxOptics")), -1);
        }();
        h_->seam.expectPlain(kEntryRequired);
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonOk"), Qt::LeftButton);
        // Meanwhile another weapon is selected: the session stays with its own.
        h_->form->setCurrentWeaponRow(2);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DE LA FORÊT");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(
        h_->stored(
              QStringLiteral("SELECT F_idstand || '|' || F_idarme FROM T_SESSIONS WHERE F_idx = %1").arg(key))
            .toString(),
        QStringLiteral("%1|%2").arg(book.standB).arg(book.sako));
}

// Builds the editor directly and presses each quick-add button beside the catalog lists. Each
// button opens that catalog's own editor. Cancelling must leave the choices and the database
// untouched. Accepting must refill the list and clear only that list's choice.
void TestSessions::quickAddButtonsKeepTheEditorAsItWas() {
    SampleLogbook book(h_->path);
    h_->start();
    SessionEditor e(h_->dm);
    // Each entry holds a button, its expected tooltip and the title of the catalog editor it
    // opens.
    const struct {
        QToolButton* button;
        const char* hint;
        const char* caption;
    } buttons[] = {
        {Ui::find<QToolButton>(e, "SpeedBAddStand"), "Ajouter un stand de tir",
         "Ajouter un Stand ou lieu de tir"},
        {Ui::find<QToolButton>(e, "SpeedBAddEpreuve"), "Ajouter une épreuve de tir",
         "Ajouter une épreuve de tir sportif"},
        {Ui::find<QToolButton>(e, "SpeedBAddMunitions"), "Ajouter une munition", "Ajouter une munition"},
        {Ui::find<QToolButton>(e, "SpeedBAddOptique"), "Ajouter une optique de visée",
         "Ajouter une optique de visée ou un point rouge"}};
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DE LA FORÊT");
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxOptics"), "SCHMIDT & BENDER - PM II");
    Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("12");
    // The stand count is kept to prove that cancelled editors write nothing.
    const int stands = h_->count("T_STANDS");
    // Each button opens its catalog's editor; cancelling it changes nothing at all.
    for (const auto& b : buttons) {
        QCOMPARE(b.button->toolTip(), QString::fromUtf8(b.hint));
        QVERIFY(!b.button->icon().isNull());
        QVERIFY(b.button->autoRaise());
        QString caption;
        // The callback only records the opened dialog's title and rejects it.
        h_->seam.expectDialog([&](QDialog& d) {
            caption = d.windowTitle();
            return QDialog::Rejected;
        });
        b.button->click();
        QCOMPARE(caption, QString::fromUtf8(b.caption));
    }
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->currentText(), QStringLiteral("STAND DE LA FORÊT"));
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->currentText(),
             QStringLiteral("SCHMIDT & BENDER - PM II"));
    QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("12"));
    QCOMPARE(h_->count("T_STANDS"), stands);

    // A range added from here is stored, shown in its sorted place, and nothing is chosen in that
    // list only.
    h_->seam.expectDialog([](QDialog& d) {
        Ui::find<LabeledEdit>(Ui::as<RangeEditor>(d), "LabeledEditNom")->setText("PAS DE TIR MUNICIPAL");
        return QDialog::Accepted;
    });
    Ui::find<QToolButton>(e, "SpeedBAddStand")->click();
    QCOMPARE(h_->count("T_STANDS"), stands + 1);
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->itemText(1), QStringLiteral("PAS DE TIR MUNICIPAL"));
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->currentIndex(), -1);
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptics")->currentText(),
             QStringLiteral("SCHMIDT & BENDER - PM II"));
    QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("12"));

    // A refused insert is reported with its prefix and the list is refilled all the same.
    QVERIFY(h_->dm.write(Logbook::WriteKind::Update, QString(), [](Query& q) {
        q.setSql("CREATE TRIGGER refus BEFORE INSERT ON T_STANDS BEGIN SELECT RAISE(ABORT, 'refus'); END");
        q.exec();
    }));
    // A stand is chosen first so the test shows the choice is cleared even when the insert fails.
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DE LA FORÊT");
    h_->seam.expectDialog([](QDialog& d) {
        Ui::find<LabeledEdit>(Ui::as<RangeEditor>(d), "LabeledEditNom")->setText("AUTRE STAND");
        return QDialog::Accepted;
    });
    // The error text is the editor's prefix followed by the trigger's message "refus".
    h_->seam.expectPlain("Erreur insertion du stand de tir : refus");
    Ui::find<QToolButton>(e, "SpeedBAddStand")->click();
    // After the failed insert the stand choice is cleared all the same, and no row was added.
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->currentIndex(), -1);
    QCOMPARE(h_->count("T_STANDS"), stands + 1);
}

// The application object is created before any widget is built. qExec then runs every private slot
// in declaration order, each after its _data function.
int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestSessions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessions.moc"
