// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/WeaponEditor.h"
#include "shell/Application.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"
#include "widgets/ColorList.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <memory>

using Fixtures::Arme;
using Fixtures::Session;

namespace {

// The fixed day that initTestCase sets as the clock's today. The add dialog's purchase date
// defaults to it, so newWeaponWithMakeAndModelOnly expects "31/05/2025" on screen and this day's
// Julian value in F_dateachat.
const QDate kToday(2025, 5, 31);
// Exact text of the plain box shown when OK is clicked with a make or model that is empty or only
// blanks. Its two sentences are joined by CRLF, so the seam's comparison only succeeds if the
// separator matches too.
const QString kEntryRequired = QStringLiteral(
    "La marque ET le modèle de l'arme sont obligatoires\r\nEnregistrement de l'arme non valide");

// Rebuilds the exact confirmation text of the delete command for a weapon shown as "MAKE - Model".
// For example, confirmDelete("SAKO - TRG 42") ends with "supprimer l'arme : SAKO - TRG 42 ?", and
// expectConfirm compares it whole.
QString confirmDelete(const QString& name) {
    return QStringLiteral(
               "La suppression d'une arme entraine la suppression de toutes les données associées à "
               "cette arme ainsi que toutes les séances réalisées avec celle-ci, sa fiche et ses documents "
               "!\r\nEtes-vous sûr(e) "
               "de vouloir supprimer l'arme : ") +
           name + QStringLiteral(" ?");
}

} // namespace

// A Qt Test class whose private slots each run as one test, in declaration order. init runs before
// each test and cleanup after it, so every test gets its own Harness and its own logbook.
class TestWeapons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test. It sets the French locale, so the French captions, "Oui"/"Non"
    // and dd/MM/yyyy dates match, and it fixes today so default dates are predictable.
    void initTestCase();
    // A fresh harness for each test. Tests that need fixture weapons or sessions write them to
    // h_->path before calling h_->start(), so the form loads them when it opens.
    void init() { h_ = std::make_unique<Harness>(); }
    // Destroys the harness inside the callback given to tearDownThenCheck, which also receives the
    // harness's seam. h_ is null afterwards until init builds the next one.
    void cleanup();

    void fieldsCarryTheirRules_data();
    void fieldsCarryTheirRules();
    void newWeaponWithMakeAndModelOnly();
    void newWeaponIsSelectedAtItsPlace();
    void enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn();
    void missingMakeOrModelKeepsTheEditorOpen_data();
    void missingMakeOrModelKeepsTheEditorOpen();
    void editShowsTheStoredWeaponAndKeepsItSelected();
    void editDateRules_data();
    void editDateRules();
    void storedRankOutsideTheListIsKept_data();
    void storedRankOutsideTheListIsKept();
    void deleteTakesTheSessionsAlong_data();
    void deleteTakesTheSessionsAlong();
    void deletingTheLastWeaponEmptiesTheViews();
    void failedWritesAreReportedAndRolledBack_data();
    void failedWritesAreReportedAndRolledBack();
    void commandsNeedALogbookAndAWeapon();

private:
    // The harness owned by the current test: it gives the form, the logbook path, SQL helpers
    // (count, stored) and the seam that scripts dialogs and message boxes.
    std::unique_ptr<Harness> h_;
};

void TestWeapons::initTestCase() {
    useFrenchLocale();
    Clock::setToday(kToday);
}

void TestWeapons::cleanup() {
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

// One row per editor field: object name, caption, maximum length, upper-case flag and FieldRule.
// The rule is held as int so QCOMPARE can compare it without registering the enum as a test data
// type.
void TestWeapons::fieldsCarryTheirRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("rule");
    // The enum values are cast to int to match the int column. The rows marked cap are the fields
    // whose text gets an initial capital, as the model "  trg 42" becoming "Trg 42" shows later
    // on.
    const int plain = int(FieldRule::Plain), integer = int(FieldRule::Integer),
              cap = int(FieldRule::Capitalize);
    QTest::newRow("make") << "LabeledEditMarque"
                          << "Marque" << 50 << true << plain;
    QTest::newRow("model") << "LabeledEditModele"
                           << "Modèle" << 50 << false << cap;
    QTest::newRow("calibre") << "LabeledEditCalibre"
                             << "Calibre" << 40 << false << plain;
    QTest::newRow("type") << "LabeledEditType"
                          << "Type" << 60 << false << cap;
    QTest::newRow("remarks") << "LabeledEditObservations"
                             << "Observations" << 150 << false << cap;
    QTest::newRow("barrel") << "LabeledEditCanonLength"
                            << "Longueur du canon (pouces)" << 10 << true << integer;
    QTest::newRow("twist") << "LabeledEditRayures"
                           << "Pas de rayures (1/...)" << 10 << true << integer;
    QTest::newRow("copper") << "LabeledEditdecuivrant"
                            << "Nombre de Tirs avant décuivrant ou déplombant" << 6 << false << integer;
    QTest::newRow("carbon") << "LabeledEditDecarbonant"
                            << "Nombre de Tirs avant décarbonant" << 6 << false << integer;
    QTest::newRow("moderator") << "LabeledEditCleanMDS"
                               << "Nombre de Tirs avant nettoyage MDS" << 6 << false << integer;
}

// Builds an Add-mode editor on its own, with no harness or database, so only the widget tree is
// checked. findChild looks the field up by object name, and QVERIFY stops the row if that name
// changes.
void TestWeapons::fieldsCarryTheirRules() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    QFETCH(bool, upper);
    QFETCH(int, rule);
    WeaponEditor editor(WeaponEditor::Mode::Add);
    auto* field = editor.findChild<LabeledEdit*>(name);
    QVERIFY(field);
    QCOMPARE(field->caption(), caption);
    QCOMPARE(field->edit()->maxLength(), maxLength);
    QCOMPARE(field->edit()->upperCase(), upper);
    QCOMPARE(int(field->edit()->rule()), rule);
}

void TestWeapons::newWeaponWithMakeAndModelOnly() {
    // Opens the form on a logbook with no weapons. Compare start(false) in
    // commandsNeedALogbookAndAWeapon, which opens it with no logbook at all.
    h_->start();
    // The lambda runs when the editor is shown modally, and its return value becomes the dialog's
    // result. It must close the dialog on every path, or the modal loop would never return.
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        Ui::activate(e);
        // A QCOMPARE failure returns only from this immediately-invoked lambda. The outer lambda
        // then still types and clicks OK, so the modal editor is closed even when a check fails.
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Ajouter une arme"));
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("31/05/2025"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxRang")->currentText(), QStringLiteral("A"));
            // The rank combo holds 26 entries and starts on "A".
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxRang")->count(), 26);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptique")->currentText(), QStringLiteral("Non"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMDS")->currentText(), QStringLiteral("Non"));
            QCOMPARE(Ui::find<ColorList>(e, "ColorBox")->colorValue(), 8421504);
        }();
        // typeAndLeave fires each field's leaving rule: the make becomes "SAKO" in capitals and
        // the model is trimmed and capitalised to "Trg 42".
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditMarque"), "sako");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditModele"), "  trg 42");
        // Ten digits beyond 32 bits cannot stay in the field: erased when it is left.
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditCanonLength"), "9999999999");
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditMarque")->text(), QStringLiteral("SAKO"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditModele")->text(), QStringLiteral("Trg 42"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditCanonLength")->text(), QString());
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // Ctrl+F2 is the add shortcut. seam.done() then confirms that the scripted dialog was actually
    // shown and consumed.
    QTest::keyClick(h_->form, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(h_->seam.done());

    QCOMPARE(h_->count("T_ARMES"), 1);
    // In SQLite, NULL || text gives NULL. So getting "SAKO|Trg 42|A|||" proves that the empty
    // type, calibre and remarks are stored as empty strings, not NULL.
    QCOMPARE(
        h_->stored("SELECT F_marque || '|' || F_modele || '|' || F_rang || '|' || F_type || '|' || F_calibre "
                   "|| '|' || F_observations FROM T_ARMES")
            .toString(),
        QStringLiteral("SAKO|Trg 42|A|||"));
    // The two "Non" combos and the five empty or erased numeric fields must add up to zero.
    QCOMPARE(h_->stored("SELECT F_optique + F_mds + F_longueurcanon + F_pasrayures + F_maxtirdecuivrant + "
                        "F_maxtirdecarbonant + F_maxtirmoderateur FROM T_ARMES")
                 .toInt(),
             0);
    // The erased barrel length is stored with an integer storage class, not as empty text.
    QCOMPARE(h_->stored("SELECT typeof(F_longueurcanon) FROM T_ARMES").toString(), QStringLiteral("integer"));
    QCOMPARE(h_->stored("SELECT F_color FROM T_ARMES").toInt(), 8421504);
    // F_dateachat holds a Julian day as a double, so it is compared with Ui::julian of the fixed
    // today.
    QCOMPARE(h_->stored("SELECT F_dateachat FROM T_ARMES").toDouble(), Ui::julian(kToday));
    // currentWeaponRow counts from 1 for the first weapon. It is 0 when the list is empty, as
    // deletingTheLastWeaponEmptiesTheViews shows.
    QCOMPARE(h_->form->currentWeaponRow(), 1);
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QStringLiteral("SAKO - Trg 42"));
}

void TestWeapons::enterConfirmsWithTheLeavingRuleOfTheFieldTypedIn() {
    h_->start();
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        Ui::activate(e);
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditMarque"), "sako");
        // The model is typed without leaving the field, so only the Return key can trigger its
        // leaving rule.
        QLineEdit* model = Ui::find<LabeledEdit>(e, "LabeledEditModele")->edit();
        model->setFocus(Qt::OtherFocusReason);
        model->setText("  enter");
        // Return accepts the editor while the model field still has focus. The stored "Enter"
        // proves the field's trim and capitalise rule runs before the save.
        QTest::keyClick(model, Qt::Key_Return);
        // Return has already closed the dialog, so the lambda hands back the result the dialog
        // already holds instead of clicking a button.
        return d.result();
    });
    QTest::keyClick(h_->form, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT F_modele FROM T_ARMES").toString(), QStringLiteral("Enter"));
}

void TestWeapons::newWeaponIsSelectedAtItsPlace() {
    // Fixtures are written to the file before start. The list sorts by rank and then by make,
    // giving ANSCHÜTZ (B), TIKKA (B), WALTHER (C), and row 1 is selected on opening.
    Fixtures::addArme(h_->path, {"ANSCHÜTZ", "1907", "B"});
    Fixtures::addArme(h_->path, {"TIKKA", "T3x", "B"});
    Fixtures::addArme(h_->path, {"WALTHER", "KK500", "C"});
    h_->start();
    QCOMPARE(h_->form->currentWeaponRow(), 1);

    // Rank B, make between the two others: third row of the list.
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        // Set with setText, without a leaving event, yet the list later shows "SAKO". So the make
        // reaches capitals even without typeAndLeave.
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("sako");
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("TRG 42");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxRang"), "B");
        Ui::find<QComboBox>(e, "ComboBoxOptique")->setCurrentIndex(1);
        Ui::find<ColorList>(e, "ColorBox")->setColorValue(255);
        Ui::find<LabeledEdit>(e, "LabeledEditdecuivrant")->setText("300");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // Adding through the tool button follows the same path as the Ctrl+F2 shortcut and the
    // ActionAddArme action.
    Ui::find<QToolButton>(h_->form, "SpeedButtonAddArme")->click();

    // The new weapon sorts between ANSCHÜTZ and TIKKA within rank B, so it lands on
    // currentWeaponRow 2, which is index 1 in rows().
    QCOMPARE(h_->form->currentWeaponRow(), 2);
    QCOMPARE(h_->form->views().weapons().rows()[1].name, QStringLiteral("SAKO - TRG 42"));
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QStringLiteral("SAKO - TRG 42"));
    // The copper threshold typed in LabeledEditdecuivrant reaches the weapon's carrier in the list
    // as soon as it is saved.
    QCOMPARE(h_->form->views().weapons().rows()[1].carrier.copperThreshold, 300);
    // The concatenation "B" + "1" + "255" checks three things in one query: the rank, the optics
    // combo index 1 stored as 1, and the colour value set on ColorBox.
    QCOMPARE(
        h_->stored("SELECT F_rang || F_optique || F_color FROM T_ARMES WHERE F_marque = 'SAKO'").toString(),
        QStringLiteral("B1255"));
}

// Each row leaves the make or the model empty or blank. correct says whether the test then fixes
// both and confirms, or cancels the editor.
void TestWeapons::missingMakeOrModelKeepsTheEditorOpen_data() {
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("modele");
    QTest::addColumn<bool>("correct"); // corrected and confirmed, or cancelled
    QTest::newRow("make of blanks, corrected") << "   "
                                               << "TRG 42" << true;
    QTest::newRow("model empty, corrected") << "SAKO"
                                            << "" << true;
    QTest::newRow("model of blanks, cancelled") << "SAKO"
                                                << "  " << false;
}

void TestWeapons::missingMakeOrModelKeepsTheEditorOpen() {
    QFETCH(QString, marque);
    QFETCH(QString, modele);
    QFETCH(bool, correct);
    h_->start();
    // The lambda captures by reference because it reads the row's fetched values and h_. It runs
    // inside keyClick, while they are still alive.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText(marque);
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText(modele);
        Ui::find<LabeledEdit>(e, "LabeledEditCalibre")->setText(".308 WIN");
        Ui::find<LabeledEdit>(e, "LabeledEditObservations")->setText("Lunette à régler");
        Ui::find<DateEdit>(e, "DateEditAchat")->setText("12/03/2021");
        Ui::find<QComboBox>(e, "ComboBoxMDS")->setCurrentIndex(1);
        // The box expectation is queued before the click because the error box is raised inside
        // the OK handler, while the editor stays open.
        h_->seam.expectPlain(kEntryRequired);
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonOk"), Qt::LeftButton);
        [&] {
            // A refused OK leaves the editor visible with result Rejected. Every field keeps what
            // was entered, and nothing is written to T_ARMES.
            QVERIFY(e.isVisible());
            QCOMPARE(e.result(), int(QDialog::Rejected));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditMarque")->text(), marque);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditModele")->text(), modele);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditCalibre")->text(), QStringLiteral(".308 WIN"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditObservations")->text(),
                     QStringLiteral("Lunette à régler"));
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("12/03/2021"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMDS")->currentIndex(), 1);
            QCOMPARE(h_->count("T_ARMES"), 0);
        }();
        if (!correct)
            return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("SAKO");
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("TRG 42");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(h_->seam.done());

    QCOMPARE(h_->count("T_ARMES"), correct ? 1 : 0);
    if (correct) {
        // After the correction, the other fields entered before the error are saved as they were,
        // including the MDS index 1 and the 12/03/2021 date.
        QCOMPARE(
            h_->stored("SELECT F_calibre || '|' || F_observations || '|' || F_mds FROM T_ARMES").toString(),
            QStringLiteral(".308 WIN|Lunette à régler|1"));
        QCOMPARE(h_->stored("SELECT F_dateachat FROM T_ARMES").toDouble(), Ui::julian(QDate(2021, 3, 12)));
    }
}

void TestWeapons::editShowsTheStoredWeaponAndKeepsItSelected() {
    Fixtures::addArme(h_->path, {"ANSCHÜTZ", "1907", "A"});
    // Fixtures::insert takes SQL literals, so text values carry their own quotes and an apostrophe
    // is doubled ('') inside them. It returns the new row's F_idx, which later queries use to find
    // this weapon.
    const int key =
        Fixtures::insert(h_->path, "T_ARMES",
                         {{"F_marque", "'Smith & Wesson'"},
                          {"F_modele", "'M&P 15'"},
                          {"F_rang", "'C'"},
                          {"F_type", "'Carabine'"},
                          {"F_calibre", "'.223 REM'"},
                          {"F_dateachat", QString::number(Ui::julian(QDate(2019, 4, 1)), 'f', 1)},
                          {"F_longueurcanon", "0"},
                          {"F_pasrayures", "9"},
                          {"F_optique", "1"},
                          {"F_mds", "0"},
                          {"F_maxtirdecuivrant", "250"},
                          {"F_maxtirdecarbonant", "500"},
                          {"F_maxtirmoderateur", "100"},
                          {"F_color", "16711680"},
                          {"F_observations", "'Occasion achetée au club en 2019, révisée par l''armurier, "
                                             "lunette remontée et réglée à 100 m'"}});
    h_->start();
    // Smith & Wesson, rank C, sorts after ANSCHÜTZ, rank A, so row 2 selects it. Loading its
    // sessions makes it the weapon the edit command works on.
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();

    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Modifier une arme"));
            // A stored mixed-case make shows in capitals.
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditMarque")->text(), QStringLiteral("SMITH & WESSON"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditModele")->text(), QStringLiteral("M&P 15"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxRang")->currentText(), QStringLiteral("C"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditType")->text(), QStringLiteral("Carabine"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditCalibre")->text(), QStringLiteral(".223 REM"));
            // The stored Julian value is shown back as 01/04/2019, and the zero barrel length is
            // shown as "0", not cleared.
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("01/04/2019"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditCanonLength")->text(), QStringLiteral("0"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditRayures")->text(), QStringLiteral("9"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxOptique")->currentText(), QStringLiteral("Oui"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMDS")->currentText(), QStringLiteral("Non"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditdecuivrant")->text(), QStringLiteral("250"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditDecarbonant")->text(), QStringLiteral("500"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditCleanMDS")->text(), QStringLiteral("100"));
            QCOMPARE(Ui::find<ColorList>(e, "ColorBox")->colorValue(), 16711680);
            // A long stored text opens on its beginning.
            auto* remarks = Ui::find<LabeledEdit>(e, "LabeledEditObservations")->edit();
            QVERIFY(remarks->text().startsWith(QStringLiteral("Occasion achetée au club")));
            // Cursor position 0 means the field opens scrolled to the start of the long remarks,
            // not to their end.
            QCOMPARE(remarks->cursorPosition(), 0);
        }();
        // Typed back in mixed case with setText; the query below shows it stored in capitals.
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("Smith & Wesson");
        Ui::find<LabeledEdit>(e, "LabeledEditdecuivrant")->setText("50");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // Ctrl+F3 is the edit shortcut and acts on the selected weapon.
    QTest::keyClick(h_->form, Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(h_->seam.done());

    QCOMPARE(h_->stored(QStringLiteral("SELECT F_marque FROM T_ARMES WHERE F_idx = %1").arg(key)).toString(),
             QStringLiteral("SMITH & WESSON"));
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT F_dateachat FROM T_ARMES WHERE F_idx = %1").arg(key)).toDouble(),
        Ui::julian(QDate(2019, 4, 1)));
    // "50C9" combines three values: copper threshold 50 replacing 250, rank C kept, and twist 9
    // kept.
    QCOMPARE(h_->stored(QStringLiteral(
                            "SELECT F_maxtirdecuivrant || F_rang || F_pasrayures FROM T_ARMES WHERE F_idx "
                            "= %1")
                            .arg(key))
                 .toString(),
             QStringLiteral("50C9"));
    QCOMPARE(h_->form->currentWeaponRow(), 2);
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QStringLiteral("SMITH & WESSON - M&P 15"));
    // The new threshold drives the maintenance alert at once.
    QCOMPARE(h_->form->views().weapons().rows()[1].carrier.copperThreshold, 50);
}

// Cleared or blank dates store DateValue::JulianEpoch. A valid date stores its Julian day.
// "31/02/2020" is not a real day, so the stored 15/06/2018 stays.
void TestWeapons::editDateRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("cleared: the zero date") << "" << DateValue::JulianEpoch;
    QTest::newRow("blanks: the zero date") << "   " << DateValue::JulianEpoch;
    QTest::newRow("another day") << "02/01/2020" << Ui::julian(QDate(2020, 1, 2));
    QTest::newRow("unreadable: the stored date stays") << "31/02/2020" << Ui::julian(QDate(2018, 6, 15));
}

void TestWeapons::editDateRules() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    // Only make, model and purchase date are set. It is the single weapon, selected at start, so
    // ActionEditArme edits it without choosing a row.
    Fixtures::insert(h_->path, "T_ARMES",
                     {{"F_marque", "'SAKO'"},
                      {"F_modele", "'TRG 42'"},
                      {"F_dateachat", QString::number(Ui::julian(QDate(2018, 6, 15)), 'f', 1)}});
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        Ui::find<DateEdit>(e, "DateEditAchat")->setText(typed);
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // Triggering the action runs the edit synchronously: the scripted dialog answers and the save
    // completes before the next line reads the database.
    Ui::find<QAction>(h_->form, "ActionEditArme")->trigger();
    QCOMPARE(h_->stored("SELECT F_dateachat FROM T_ARMES").toDouble(), stored);
}

// Stored ranks that match none of the combo's entries: a small letter, two letters and an empty
// string. chosen is what the test picks in the editor, if anything.
void TestWeapons::storedRankOutsideTheListIsKept_data() {
    QTest::addColumn<QString>("rankSql");
    QTest::addColumn<QString>("chosen"); // empty: nothing chosen
    QTest::addColumn<QString>("result");
    QTest::newRow("small letter kept") << "'b'"
                                       << ""
                                       << "b";
    QTest::newRow("two letters kept") << "'AA'"
                                      << ""
                                      << "AA";
    QTest::newRow("empty kept") << "''"
                                << ""
                                << "";
    QTest::newRow("a letter chosen replaces it") << "'b'"
                                                 << "D"
                                                 << "D";
}

void TestWeapons::storedRankOutsideTheListIsKept() {
    QFETCH(QString, rankSql);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    Fixtures::insert(h_->path, "T_ARMES",
                     {{"F_marque", "'SAKO'"}, {"F_modele", "'TRG 42'"}, {"F_rang", rankSql}});
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        [&] {
            // Such a rank leaves the combo with no current entry (index -1, empty text). Saving
            // without a pick keeps the stored value, while picking a letter replaces it.
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxRang")->currentIndex(), -1);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxRang")->currentText(), QString());
        }();
        if (!chosen.isEmpty())
            Ui::pick(Ui::find<QComboBox>(e, "ComboBoxRang"), chosen);
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("TRG 42 A1");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionEditArme")->trigger();
    QCOMPARE(h_->stored("SELECT F_modele FROM T_ARMES").toString(), QStringLiteral("TRG 42 A1"));
    QCOMPARE(h_->stored("SELECT F_rang FROM T_ARMES").toString(), result);
}

void TestWeapons::deleteTakesTheSessionsAlong_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestWeapons::deleteTakesTheSessionsAlong() {
    QFETCH(bool, confirmed);
    // ANSCHÜTZ gets one session and SAKO two. After start, row 2 selects SAKO, and its two
    // sessions fill the view.
    const int anschutz = Fixtures::addArme(h_->path, {"ANSCHÜTZ", "1907", "A"});
    const int sako = Fixtures::addArme(h_->path, {"SAKO", "TRG 42", "B"});
    Fixtures::addSession(h_->path, {anschutz, QDate(2025, 5, 2), 60});
    Fixtures::addSession(h_->path, {sako, QDate(2025, 5, 1), 20});
    Fixtures::addSession(h_->path, {sako, QDate(2025, 5, 3), 30});
    h_->start();
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();
    QCOMPARE(h_->form->views().sessions().rowCount(), 2);

    // The confirm text must equal confirmDelete for the selected weapon exactly, and confirmed
    // picks the answer. Ctrl+F4 then runs the delete.
    h_->seam.expectConfirm(confirmDelete("SAKO - TRG 42"), confirmed);
    QTest::keyClick(h_->form, Qt::Key_F4, Qt::ControlModifier);

    // When cancelled, nothing is removed and SAKO stays selected.
    if (!confirmed) {
        QCOMPARE(h_->count("T_ARMES"), 2);
        QCOMPARE(h_->count("T_SESSIONS"), 3);
        QCOMPARE(h_->form->currentWeaponRow(), 2);
        return;
    }
    QCOMPARE(h_->count("T_ARMES"), 1);
    // Only SAKO's sessions go with it. ANSCHÜTZ's single session remains, so T_SESSIONS drops from
    // 3 to 1.
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idarme = %1").arg(sako)).toInt(),
        0);
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    // The first weapon of the list is shown with its own sessions.
    QCOMPARE(h_->form->currentWeaponRow(), 1);
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QStringLiteral("ANSCHÜTZ - 1907"));
    QCOMPARE(h_->form->views().sessions().rowCount(), 1);
    // Statistics now show the value 60 given to ANSCHÜTZ's session in its fixture, so they were
    // recomputed for the newly shown weapon.
    QCOMPARE(h_->form->views().statistics().cell(0, 1), QStringLiteral("60"));
}

void TestWeapons::deletingTheLastWeaponEmptiesTheViews() {
    const int sako = Fixtures::addArme(h_->path, {"SAKO", "TRG 42", "A", 10});
    Fixtures::addSession(h_->path, {sako, QDate(2025, 4, 1), 20});
    // The session is built as a struct so resultat can be set. After selecting session row 2 and
    // its details, that text appears in MemoResultats.
    Session s{sako, QDate(2025, 5, 1), 20};
    s.resultat = "Groupement 25 mm";
    Fixtures::addSession(h_->path, s);
    h_->start();
    h_->form->setCurrentSessionRow(2);
    h_->form->showCurrentSessionDetails();
    // Before the delete, LabelMaxDecuivrant is shown and the memo holds the session's result. The
    // checks after the delete prove each of them is cleared.
    QVERIFY(!Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());
    QCOMPARE(Ui::find<QPlainTextEdit>(h_->form, "MemoResultats")->toPlainText(),
             QStringLiteral("Groupement 25 mm"));

    h_->seam.expectConfirm(confirmDelete("SAKO - TRG 42"), true);
    Ui::find<QAction>(h_->form, "ActionDellArme")->trigger();

    // Deleting the only weapon leaves every view empty: weapon row 0, no sessions, an empty title,
    // empty statistics and maintenance cells, the hidden label, an empty memo and a status line
    // counting 0 sessions.
    QCOMPARE(h_->count("T_ARMES"), 0);
    QCOMPARE(h_->count("T_SESSIONS"), 0);
    QCOMPARE(h_->form->views().weapons().rowCount(), 0);
    QCOMPARE(h_->form->currentWeaponRow(), 0);
    QCOMPARE(h_->form->views().sessions().rowCount(), 0);
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QString());
    QCOMPARE(h_->form->views().statistics().cell(0, 1), QString());
    QCOMPARE(h_->form->views().maintenance().cell(0, 1), QString());
    QVERIFY(Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());
    QCOMPARE(Ui::find<QPlainTextEdit>(h_->form, "MemoResultats")->toPlainText(), QString());
    QCOMPARE(Ui::find<QLabel>(h_->form, "StatusPanel1")->text(), QStringLiteral(" Nombre de sessions 0"));
}

// Each row installs a SQLite trigger that aborts one kind of statement with the text 'refusé'. The
// expected box joins the command's own prefix to that error text.
void TestWeapons::failedWritesAreReportedAndRolledBack_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("insert") << "BEFORE INSERT ON T_ARMES"
                            << "add"
                            << "Erreur insertion arme : refusé";
    QTest::newRow("update") << "BEFORE UPDATE ON T_ARMES"
                            << "edit"
                            << "Erreur modification de l'arme : refusé";
    QTest::newRow("delete of the weapon") << "BEFORE DELETE ON T_ARMES"
                                          << "delete"
                                          << "Erreur de suppression de l'arme : refusé";
    // The weapon's row goes first: its delete is rolled back with the sessions'.
    QTest::newRow("delete of its sessions") << "BEFORE DELETE ON T_SESSIONS"
                                            << "delete"
                                            << "Erreur de suppression de l'arme : refusé";
}

void TestWeapons::failedWritesAreReportedAndRolledBack() {
    // The same weapons, session and selection are set up for every row, so the counts after the
    // failure can be compared with the starting ones.
    QFETCH(QString, trigger);
    QFETCH(QString, command);
    QFETCH(QString, message);
    Fixtures::addArme(h_->path, {"ANSCHÜTZ", "1907", "A"});
    const int sako = Fixtures::addArme(h_->path, {"SAKO", "TRG 42", "A"});
    Fixtures::addSession(h_->path, {sako, QDate(2025, 5, 1), 20});
    // RAISE(ABORT) makes the statement fail with the message 'refusé' and undoes that statement's
    // changes.
    Fixtures::exec(
        h_->path,
        QStringLiteral("CREATE TRIGGER refus %1 BEGIN SELECT RAISE(ABORT, 'refusé'); END").arg(trigger));
    h_->start();
    // Both weapons are rank A, so they sort by make: ANSCHÜTZ is row 1 and SAKO, with one session,
    // is row 2 and selected.
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();

    // One filled editor serves two cases: add creates a TIKKA T3x, and edit renames the selected
    // SAKO to it. Either write is then refused by its trigger.
    const auto fill = [](QDialog& d) {
        auto& e = Ui::as<WeaponEditor>(d);
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("TIKKA");
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("T3x");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    };
    if (command == "add") {
        // expectDialog returns the seam, so expectations chain in the order they happen: first the
        // editor, then the error box.
        h_->seam.expectDialog(fill).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionAddArme")->trigger();
    } else if (command == "edit") {
        h_->seam.expectDialog(fill).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionEditArme")->trigger();
    } else {
        h_->seam.expectConfirm(QString(), true).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionDellArme")->trigger();
    }
    QVERIFY(h_->seam.done());

    // The counts are the same for every row: both weapons and the session remain, and no TIKKA
    // exists, whether the insert, the update or either delete statement failed.
    QCOMPARE(h_->count("T_ARMES"), 2);
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    QCOMPARE(h_->stored("SELECT COUNT(*) FROM T_ARMES WHERE F_marque = 'TIKKA'").toInt(), 0);
    // The list is reloaded and the weapon on view is still the one selected.
    QCOMPARE(h_->form->views().weapons().rowCount(), 2);
    // After a failed delete the view shows ANSCHÜTZ with no sessions. After a failed add or edit
    // it stays on SAKO with its one session.
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(),
             command == "delete" ? QStringLiteral("ANSCHÜTZ - 1907") : QStringLiteral("SAKO - TRG 42"));
    QCOMPARE(h_->form->views().sessions().rowCount(), command == "delete" ? 0 : 1);
}

void TestWeapons::commandsNeedALogbookAndAWeapon() {
    // start(false) opens the form with no logbook. Every weapon command must then do nothing,
    // since the seam has no dialog or box scripted.
    h_->start(false);
    // No logbook: no dialog, no box (the scripted seam would fail on any).
    QTest::keyClick(h_->form, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(h_->form, Qt::Key_F3, Qt::ControlModifier);
    QTest::keyClick(h_->form, Qt::Key_F4, Qt::ControlModifier);
    Ui::find<QToolButton>(h_->form, "SpeedButtonEditArme")->click();
    // The form is closed and deleted by hand, and the pointer is nulled, before start is called
    // again on the same harness.
    h_->form->close();
    delete h_->form;
    h_->form = nullptr;

    // A logbook without weapons: only the add opens its dialog.
    h_->start();
    // With a logbook but no weapons, edit and delete open nothing. The only scripted dialog is the
    // add editor, which is cancelled, so nothing is stored.
    Ui::find<QAction>(h_->form, "ActionEditArme")->trigger();
    Ui::find<QAction>(h_->form, "ActionDellArme")->trigger();
    h_->seam.expectDialog(
        [](QDialog& d) { return Ui::ok(d, Ui::find<QPushButton>(Ui::as<WeaponEditor>(d), "ButtonCancel")); });
    Ui::find<QAction>(h_->form, "ActionAddArme")->trigger();
    QCOMPARE(h_->count("T_ARMES"), 0);
}

// The application object is built before the test object because the tests create widgets. qExec
// gets argc and argv so test functions and data rows can be chosen on the command line.
int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestWeapons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_weapons.moc"
