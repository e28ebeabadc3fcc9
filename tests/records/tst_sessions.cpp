#include "catalogs/RangeEditor.h"
#include "records/ReplaceValueDialog.h"
#include "records/SessionEditor.h"
#include "shell/Application.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"
#include "widgets/FormControls.h"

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

using Fixtures::Arme;
using Fixtures::Session;

namespace {

const QDate kToday(2025, 5, 31);
const QString kEntryRequired = QStringLiteral(
    "Les champs \"Date\", \"Lieu\", \"Epreuve\", \"Munition\" et \"Nombre de coups\" sont obligatoires");
const QString kOneRow =
    QStringLiteral("La sélection des sessions à modifier doit être > à 2.\r\nPour modifier une "
                   "seule session, utilisez la fonction \"Modifier une session\"");
const QString kNoValue = QStringLiteral("Valeur non sélectionnée");

// Catalog rows and two weapons with a few sessions, keys kept for the checks.
struct SampleLogbook {
    int sako = 0, tikka = 0;
    int standA = 0, standB = 0;
    int epreuve300 = 0, epreuveBench = 0;
    int lapua = 0, sellier = 0;
    int optique = 0;
    QList<int> sessions; // of the SAKO, in date order

    explicit SampleLogbook(const QString& path) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A", 220, 1000, 1000, 255});
        tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
        standB = Fixtures::insert(path, "T_STANDS", {{"F_name", "'STAND DE LA FORÊT'"}});
        standA = Fixtures::insert(path, "T_STANDS", {{"F_name", "'CLUB DE TIR DU LAC'"}});
        epreuve300 =
            Fixtures::scalar(path, "SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = '300 m Carabine'").toInt();
        epreuveBench =
            Fixtures::scalar(path, "SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = 'Benchrest 100 m'")
                .toInt();
        lapua = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'Scenar 185'"}, {"F_prixunitaire", "1.5"}});
        sellier = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'SELLIER'"}, {"F_reference", "'FMJ 147'"}, {"F_prixunitaire", "0.5"}});
        optique = Fixtures::insert(path, "T_OPTIQUES",
                                   {{"F_marque", "'SCHMIDT & BENDER'"}, {"F_modele", "'PM II'"}});
        for (int day = 1; day <= 6; ++day) {
            Session s{sako, QDate(2025, 5, day), 10 * day};
            s.stand = standB;
            s.epreuve = epreuve300;
            s.munition = lapua;
            sessions << Fixtures::addSession(path, s);
        }
        Session other{tikka, QDate(2025, 5, 2), 7};
        other.epreuve = epreuve300;
        Fixtures::addSession(path, other);
    }
};

} // namespace

class TestSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup();

    void fieldsCarryTheirRules();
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
    void deleteAsksWithTheDateShown_data();
    void deleteAsksWithTheDateShown();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void commandsNeedALogbookAndAWeapon();

    void replaceNeedsTwoRows();
    void replaceWritesEverySelectedRow();
    void onlyTheActiveTabCounts();
    void replaceFailureChangesNoRow();
    void replaceDialogStartsAfresh();

private:
    void selectSessionRows(int top, int bottom);
    std::unique_ptr<Harness> h_;
};

void TestSessions::initTestCase() {
    useFrenchLocale();
    Clock::setToday(kToday);
}

void TestSessions::cleanup() {
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

// Selects a block of grid rows as a user does: a click on the first, Shift and a click on the last.
void TestSessions::selectSessionRows(int top, int bottom) {
    QTableView* grid = Ui::find<QTableView>(h_->form, "GridSessions");
    const auto centre = [&](int gridRow) {
        return grid->visualRect(h_->form->views().sessions().index(SessionsModel::modelRow(gridRow), 1))
            .center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(top));
    if (bottom != top)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(bottom));
}

void TestSessions::fieldsCarryTheirRules() {
    h_->start();
    SessionEditor editor(h_->dm);
    const struct {
        LabeledEdit* field;
        const char* caption;
        int maxLength;
        FieldRule rule;
    } fields[] = {
        {Ui::find<LabeledEdit>(editor, "LabeledEditTirs"), "Nombre de Tirs", 0, FieldRule::Integer},
        {Ui::find<LabeledEdit>(editor, "EditMeteo"), "Météo", 40, FieldRule::Capitalize},
        {Ui::find<LabeledEdit>(editor, "EditTemperature"), "Température", 10, FieldRule::Capitalize},
        {Ui::find<LabeledEdit>(editor, "EditVent"), "Vent", 40, FieldRule::Capitalize}};
    for (const auto& f : fields) {
        QCOMPARE(f.field->caption(), QString::fromUtf8(f.caption));
        QCOMPARE(f.field->edit()->maxLength(), f.maxLength);
        QCOMPARE(f.field->edit()->rule(), f.rule);
        QVERIFY(!f.field->edit()->upperCase());
    }
    QVERIFY(Ui::find<LabeledEdit>(editor, "LabeledEditTirs")->label()->font().bold());
    QVERIFY(Ui::find<QCheckBox>(editor, "CheckBoxMDS")->font().bold());
    for (QComboBox* list :
         {Ui::find<QComboBox>(editor, "ComboBoxStands"), Ui::find<QComboBox>(editor, "ComboBoxEpreuves"),
          Ui::find<QComboBox>(editor, "ComboBoxMunitions"), Ui::find<QComboBox>(editor, "ComboBoxOptics")}) {
        QVERIFY(!list->isEditable());
        QCOMPARE(list->maxVisibleItems(), 20);
    }
}

void TestSessions::newSessionOpensEmptyAndIsRefusedUntilComplete() {
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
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
        h_->seam.expectPlain(kEntryRequired);
        QTest::keyClick(&e, Qt::Key_Return); // Enter presses OK
        [&] {
            QVERIFY(e.isVisible());
            QCOMPARE(h_->count("T_SESSIONS"), 7);
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    QTest::keyClick(h_->form, Qt::Key_F2);
    QCOMPARE(h_->count("T_SESSIONS"), 7);
}

void TestSessions::addedSessionIsStoredAndSelected() {
    SampleLogbook book(h_->path);
    h_->start();
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("6"));
    QVERIFY(Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        Ui::find<DateEdit>(e, "DateEditSession")->setText("15/05/2025");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "SELLIER - FMJ 147");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "LabeledEditTirs"), "25");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditMeteo"), "  ensoleillé ");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditTemperature"), "21 °C");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(e, "EditVent"), "faible");
        Ui::find<QCheckBox>(e, "CheckBoxMDS")->setChecked(true);
        Ui::find<QCheckBox>(e, "CheckBoxDecarbonant")->setChecked(true);
        Ui::find<QPlainTextEdit>(e, "MemoResultats")->setFocus();
        Ui::type(Ui::find<QPlainTextEdit>(e, "MemoResultats"), "Groupement 20 mm");
        QTest::keyClick(Ui::find<QPlainTextEdit>(e, "MemoResultats"), Qt::Key_Return);
        Ui::type(Ui::find<QPlainTextEdit>(e, "MemoResultats"), "Vent de face");
        [&] { QCOMPARE(Ui::find<LabeledEdit>(e, "EditMeteo")->text(), QStringLiteral("Ensoleillé")); }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QToolButton>(h_->form, "SpeedButtonAddSession")->click();
    QVERIFY(h_->seam.done());

    const QString where = QStringLiteral(" FROM T_SESSIONS WHERE F_tirs = 25");
    QCOMPARE(h_->stored("SELECT F_idarme" + where).toInt(), book.sako);
    QCOMPARE(h_->stored("SELECT F_date" + where).toDouble(), Ui::julian(QDate(2025, 5, 15)));
    QCOMPARE(
        h_->stored("SELECT F_idstand || '|' || F_idepreuve || '|' || F_idmunition || '|' || F_idoptique" +
                   where)
            .toString(),
        QStringLiteral("%1|%2|%3|-1").arg(book.standA).arg(book.epreuveBench).arg(book.sellier));
    QCOMPARE(h_->stored("SELECT F_mds || F_decuivrant || F_decarbonnant || F_cleanemds" + where).toString(),
             QStringLiteral("1010"));
    QCOMPARE(h_->stored("SELECT F_meteo || '|' || F_temperature || '|' || F_vent" + where).toString(),
             QStringLiteral("Ensoleillé|21 °C|Faible"));
    QCOMPARE(h_->stored("SELECT F_resultat" + where).toString(),
             QStringLiteral("Groupement 20 mm\r\nVent de face"));

    // The new session is current and shown; statistics and amounts follow.
    const int row = h_->form->currentSessionRow();
    QCOMPARE(h_->form->views().sessions().text(SessionsModel::modelRow(row), SessionsModel::Date),
             QStringLiteral("15/05/2025"));
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditMontant")->text(), QStringLiteral("12,50"));
    QCOMPARE(Ui::find<QPlainTextEdit>(h_->form, "MemoResultats")->toPlainText(),
             QStringLiteral("Groupement 20 mm\nVent de face"));
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("7"));
    QCOMPARE(h_->form->views().statistics().cell(0, 1), QStringLiteral("235"));
    // Counted after the first session: 20 + ... + 60 + 25 = 225 shots, above the threshold of 220.
    QVERIFY(!Ui::find<QLabel>(h_->form, "LabelMaxDecuivrant")->isHidden());
}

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
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QCOMPARE(h_->stored("SELECT F_date FROM T_SESSIONS WHERE F_tirs = 40").toDouble(),
             Ui::julian(QDate(2020, 7, 14)));
    QCOMPARE(h_->form->views().sessions().rowCount(), 6);
    QCOMPARE(h_->form->currentSessionRow(), 0);
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditMontant")->text(), QString());
    QCOMPARE(h_->form->views().statistics().cell(2, 1), QStringLiteral("7")); // the whole history counts it
}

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
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxOptics"), "SCHMIDT & BENDER - PM II");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")
            ->setText(missing == "tirs"      ? ""
                      : missing == "badtirs" ? "12a"
                                             : "33");
        Ui::find<LabeledEdit>(e, "EditVent")->setText("Rafales");
        Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")->setChecked(true);
        Ui::find<QPlainTextEdit>(e, "MemoResultats")->setPlainText("à garder");
        const QString date = Ui::find<DateEdit>(e, "DateEditSession")->text();
        h_->seam.expectPlain(kEntryRequired);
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
    QCOMPARE(h_->stored("SELECT F_idoptique || F_vent || F_cleanemds FROM T_SESSIONS WHERE F_tirs = 33")
                 .toString(),
             QString::number(book.optique) + QStringLiteral("Rafales1"));
}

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
        Ui::find<DateEdit>(e, "DateEditSession")->setText("01/03/2025");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_SESSIONS"), 8);
}

void TestSessions::emptiedDateComesBackToday() {
    SampleLogbook book(h_->path);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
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
        QLineEdit* edit = field == "DateEditSession" ? Ui::find<DateEdit>(e, qPrintable(field))->lineEdit()
                                                     : Ui::find<LabeledEdit>(e, qPrintable(field))->edit();
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        return d.result();
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT " + column + " FROM T_SESSIONS WHERE F_tirs = 25"), stored);
}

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
    h_->form->setCurrentSessionRow(7);
    h_->form->showCurrentSessionDetails();

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Modifier une session de tir"));
            QCOMPARE(Ui::find<QLabel>(e, "PanelTitleArm")->text(), QStringLiteral("SAKO - TRG 42"));
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditSession")->text(), QStringLiteral("20/05/2025"));
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxStands")), book.standA);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxEpreuves")), book.epreuveBench);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxMunitions")), book.sellier);
            QCOMPARE(comboKey(Ui::find<QComboBox>(e, "ComboBoxOptics")), book.optique);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("48"));
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxMDS")->isChecked());
            QVERIFY(!Ui::find<QCheckBox>(e, "CheckBoxDecuivrant")->isChecked());
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxNettoyageMds")->isChecked());
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditMeteo")->text(), QStringLiteral("Nuageux"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditTemperature")->text(), QStringLiteral("12 °C"));
            QCOMPARE(Ui::find<QPlainTextEdit>(e, "MemoResultats")->toPlainText(),
                     QStringLiteral("Ligne 1\nLigne 2"));
        }();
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
    QCOMPARE(h_->stored("SELECT F_resultat" + where).toString(), QStringLiteral("Ligne 1\r\nLigne 2"));
    // Moved to 2 May, it is still the current row, now second of the view (its range sorts first).
    QCOMPARE(h_->form->currentSessionRow(), 2);
    QCOMPARE(h_->form->views().sessions().row(1)->carrier.id, key);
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

void TestSessions::quickAddButtonsKeepTheEditorAsItWas() {
    SampleLogbook book(h_->path);
    h_->start();
    SessionEditor e(h_->dm);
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
    const int stands = h_->count("T_STANDS");
    // Each button opens its catalog's editor; cancelling it changes nothing at all.
    for (const auto& b : buttons) {
        QCOMPARE(b.button->toolTip(), QString::fromUtf8(b.hint));
        QVERIFY(!b.button->icon().isNull());
        QVERIFY(b.button->autoRaise());
        QString caption;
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
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DE LA FORÊT");
    h_->seam.expectDialog([](QDialog& d) {
        Ui::find<LabeledEdit>(Ui::as<RangeEditor>(d), "LabeledEditNom")->setText("AUTRE STAND");
        return QDialog::Accepted;
    });
    h_->seam.expectPlain("Erreur insertion du stand de tir : refus");
    Ui::find<QToolButton>(e, "SpeedBAddStand")->click();
    QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxStands")->currentIndex(), -1);
    QCOMPARE(h_->count("T_STANDS"), stands + 1);
}

void TestSessions::deleteAsksWithTheDateShown_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestSessions::deleteAsksWithTheDateShown() {
    QFETCH(bool, confirmed);
    SampleLogbook book(h_->path);
    h_->start();
    h_->form->setCurrentSessionRow(3);
    h_->seam.expectConfirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer la session du 03/05/2025 ?"),
                           confirmed);
    QTest::keyClick(h_->form, Qt::Key_F4);
    QCOMPARE(h_->count("T_SESSIONS"), confirmed ? 6 : 7);
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idx = %1").arg(book.sessions[2]))
            .toInt(),
        confirmed ? 0 : 1);
    QCOMPARE(h_->form->views().sessions().rowCount(), confirmed ? 5 : 6);
    QCOMPARE(h_->form->views().statistics().cell(0, 1),
             confirmed ? QStringLiteral("180") : QStringLiteral("210"));
}

void TestSessions::failedWritesAreReported_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "INSERT"
                         << "Erreur insertion de la Session : refusé";
    QTest::newRow("edit") << "UPDATE"
                          << "Erreur modification de la Session : refusé";
    QTest::newRow("delete") << "DELETE"
                            << "Erreur de suppression de la Session : refusé";
}

void TestSessions::failedWritesAreReported() {
    QFETCH(QString, event);
    QFETCH(QString, message);
    SampleLogbook book(h_->path);
    Fixtures::exec(h_->path, QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON T_SESSIONS "
                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END")
                                 .arg(event));
    h_->start();
    h_->form->setCurrentSessionRow(2);
    const auto fill = [](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("99");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    };
    if (event == "INSERT") {
        h_->seam.expectDialog(fill).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    } else if (event == "UPDATE") {
        h_->seam.expectDialog(fill).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
    } else {
        h_->seam.expectConfirm(QString(), true).expectPlain(message);
        Ui::find<QAction>(h_->form, "ActionDellSession")->trigger();
    }
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_SESSIONS"), 7);
    QCOMPARE(h_->stored("SELECT COUNT(*) FROM T_SESSIONS WHERE F_tirs = 99").toInt(), 0);
    QCOMPARE(h_->form->views().sessions().rowCount(), 6);
}

void TestSessions::commandsNeedALogbookAndAWeapon() {
    h_->start(false);
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(h_->form, Qt::Key(key));
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    h_->form->close();
    delete h_->form;
    h_->form = nullptr;

    // A logbook without weapons: there is no weapon to add a session to.
    h_->start();
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionDellSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
}

void TestSessions::replaceNeedsTwoRows() {
    SampleLogbook book(h_->path);
    h_->start();
    selectSessionRows(2, 2);
    h_->seam.expectInformation(kOneRow);
    Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
    QVERIFY(h_->seam.done());

    // Two rows are enough; Cancel writes nothing.
    selectSessionRows(2, 3);
    h_->seam.expectDialog([](QDialog& d) {
        return Ui::ok(d, Ui::find<QPushButton>(Ui::as<ReplaceValueDialog>(d), "ButtonCancel"));
    });
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(h_->seam.done());
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standB))
            .toInt(),
        6);
}

void TestSessions::replaceWritesEverySelectedRow() {
    SampleLogbook book(h_->path);
    h_->start();
    selectSessionRows(2, 6);
    QCOMPARE(Ui::find<QTableView>(h_->form, "GridSessions")->selectionModel()->selectedRows().size(), 5);
    const int current = h_->form->currentSessionRow();
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Remplacer une valeur dans la colonne..."));
            QCOMPARE(Ui::find<QTabWidget>(e, "PageControl")->tabText(1), QStringLiteral("Epreuves de tirs"));
            QCOMPARE(Ui::find<QLabel>(e, "LabelEpreuves")->text(),
                     QStringLiteral("Remplacer l'Epreuve de tirs de la sélection"));
        }();
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(1);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "PopupMenuReplacevalue")->trigger();
    QVERIFY(h_->seam.done());

    QStringList epreuves;
    for (int key : book.sessions)
        epreuves << h_->stored(QStringLiteral("SELECT F_idepreuve FROM T_SESSIONS WHERE F_idx = %1").arg(key))
                        .toString();
    const QString e300 = QString::number(book.epreuve300), bench = QString::number(book.epreuveBench);
    QCOMPARE(epreuves, QStringList({e300, bench, bench, bench, bench, bench}));
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT F_idepreuve FROM T_SESSIONS WHERE F_idarme = %1").arg(book.tikka))
            .toInt(),
        book.epreuve300);
    // Only the event changed; the view is reloaded with the same row current.
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standB))
            .toInt(),
        6);
    QCOMPARE(h_->form->views().sessions().text(3, SessionsModel::Event), QStringLiteral("Benchrest 100 m"));
    QCOMPARE(h_->form->currentSessionRow(), current);
}

void TestSessions::onlyTheActiveTabCounts() {
    SampleLogbook book(h_->path);
    Fixtures::exec(h_->path, "DELETE FROM T_MUNITIONS");
    h_->start();
    selectSessionRows(1, 3);
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(1);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(2);
        [&] { QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMunitions")->count(), 0); }();
        h_->seam.expectPlain(kNoValue);
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonOk"), Qt::LeftButton);
        [&] {
            QVERIFY(e.isVisible());
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxEpreuves")->currentText(),
                     QStringLiteral("Benchrest 100 m"));
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
    QVERIFY(h_->seam.done());
    QCOMPARE(
        h_->stored(
              QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idepreuve = %1").arg(book.epreuve300))
            .toInt(),
        7);
}

void TestSessions::replaceFailureChangesNoRow() {
    SampleLogbook book(h_->path);
    Fixtures::exec(h_->path,
                   QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON T_SESSIONS WHEN OLD.F_idx = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'quatrième refusée'); END")
                       .arg(book.sessions[3]));
    h_->start();
    selectSessionRows(1, 6);
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // The error reaches the application's top-level handler, which shows its text.
    h_->seam.expectError(QStringLiteral("quatrième refusée"));
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(h_->seam.done());
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standA))
            .toInt(),
        0);
    // The logbook stays usable: the next run without the faulty row goes through.
    selectSessionRows(1, 3);
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standA))
            .toInt(),
        3);
}

void TestSessions::replaceDialogStartsAfresh() {
    SampleLogbook book(h_->path);
    h_->start();
    selectSessionRows(1, 2);
    for (int run = 0; run < 2; ++run) {
        h_->seam.expectDialog([&](QDialog& d) {
            auto& e = Ui::as<ReplaceValueDialog>(d);
            [&] {
                QCOMPARE(Ui::find<QTabWidget>(e, "PageControl")->currentIndex(), 0);
                for (QComboBox* list :
                     {Ui::find<QComboBox>(e, "ComboBoxStands"), Ui::find<QComboBox>(e, "ComboBoxEpreuves"),
                      Ui::find<QComboBox>(e, "ComboBoxMunitions")}) {
                    QCOMPARE(list->currentIndex(), -1);
                    QVERIFY(!list->isEditable());
                    QCOMPARE(list->width(), 400);
                }
            }();
            Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(2);
            Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "SELLIER - FMJ 147");
            return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
        });
        Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
    }
    QCOMPARE(
        h_->stored(
              QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idmunition = %1").arg(book.sellier))
            .toInt(),
        0);
}

int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestSessions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessions.moc"
