// SPDX-License-Identifier: GPL-3.0-or-later
// The "Carnet de tir" window driven as a user does: F12, the list and the checks, the rules, the
// shooter's file and authorisations, and the printed record.
#include "RegisterFixture.h"
#include "register/AuthorisationEditor.h"
#include "register/AuthorisationsModel.h"
#include "register/ControlledSessionsModel.h"
#include "register/PrintPeriodDialog.h"
#include "register/RegisterRules.h"
#include "register/ShooterFile.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

#include <memory>

using namespace RegisterFixture;

namespace {

// Returns the browser's contents as plain text, so the checks below match words and dates rather
// than the HTML the window renders.
QString browserText(QWidget* window, const char* name) {
    return Ui::find<QTextBrowser>(window, name)->toPlainText();
}

} // namespace

// A Qt Test class in which each private slot is one test. init builds a fresh Harness before every
// test and cleanup destroys it afterwards, so no test sees another's logbook, settings or windows.
class TestRegisterWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Each test writes its logbook at h_->path before calling start, so the Harness must exist
    // before the test body runs.
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup();

    void f12OpensOneRegisterWindow();
    void registerWindowShowsTheChecks();
    void rulesChangeTheChecksAndComeBackToTheRegulation();
    void shooterFileAndAuthorisationsAreWritten();
    void printGoesThroughTheSeamAndWritesThePdf();

private:
    // Tests check the returned pointer with QVERIFY before using it, so a register that fails to
    // open stops the test instead of crashing it.
    RegisterWindow* openRegister() { return RegisterFixture::openRegister(h_->form); }
    std::unique_ptr<Harness> h_;
};

// Runs once before all tests. The French locale and a fixed today keep date texts and the periods
// computed from today the same on every run and every machine.
void TestRegisterWindows::initTestCase() {
    useFrenchLocale();
    Clock::setToday(kToday);
}

void TestRegisterWindows::cleanup() {
    // The harness is reset inside the lambda given to tearDownThenCheck together with the seam, so
    // the destruction happens under that function's control and not after it returns.
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

void TestRegisterWindows::f12OpensOneRegisterWindow() {
    // After start(false), F12 must open no register window. The form is then closed so the second
    // start begins from a new main window.
    h_->start(false);
    QTest::keyClick(h_->form, Qt::Key_F12);
    QVERIFY(!h_->form->findChild<RegisterWindow*>());
    closeMainWindow(h_->form);

    h_->start();
    RegisterWindow* first = openRegister();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->windowTitle(), QStringLiteral("Carnet de tir"));
    // The form is made active again so the second F12 reaches it. The count of exactly one child
    // shows that the press reuses the open window instead of adding another.
    QApplication::setActiveWindow(h_->form);
    QTest::keyClick(h_->form, Qt::Key_F12);
    QCOMPARE(h_->form->findChildren<RegisterWindow*>().size(), 1);
    QCOMPARE(Ui::find<QTabWidget>(first, "TabsCarnet")->count(), 5);
    // Escape closes it.
    QApplication::setActiveWindow(first);
    // Escape is only sent once the register is really the active window. QTRY_VERIFY then polls,
    // because hiding may not happen at once.
    QVERIFY(QTest::qWaitForWindowActive(first));
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(!first->isVisible());
}

void TestRegisterWindows::registerWindowShowsTheChecks() {
    // Everything is written to the file before start, so the window reads it as it opens.
    RegisterLogbook book(h_->path);
    // 01/07, 15/07 (too close), 01/09 twice (two weapons, one day), 05/11/2024.
    book.control(book.session(book.sako, QDate(2024, 7, 1)), "A", "CLUB A");
    book.control(book.session(book.sako, QDate(2024, 7, 15)), "B");
    book.control(book.session(book.sako, QDate(2024, 9, 1)), "C");
    book.control(book.session(book.tikka, QDate(2024, 9, 1)), "D");
    book.control(book.session(book.tikka, QDate(2024, 11, 5)), "<b>E</b>");
    book.authorisation("Autorisation catégorie B n° 1 <i>copie</i>", QDate(2020, 8, 1), QDate(2025, 8, 1));
    h_->start();
    RegisterWindow* window = openRegister();
    QVERIFY(window);

    QTableView* grid = Ui::find<QTableView>(window, "GridSeancesControlees");
    // The tester checks the model's consistency for as long as it lives, and reports any breach as
    // a QtTest failure.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(Ui::find<QLabel>(window, "LabelNombreSeances")->text(), QStringLiteral("5 séances contrôlées"));
    QCOMPARE(grid->model()->headerData(ControlledSessionsModel::Event, Qt::Horizontal).toString(),
             QStringLiteral("Épreuve"));
    const auto cell = [&](int row, int column) {
        return grid->model()->index(row, column).data().toString();
    };
    // Row 0 holds 05/11/2024 and row 4 holds 01/07/2024, so the grid lists the newest control
    // first.
    QCOMPARE(cell(0, ControlledSessionsModel::Date), QStringLiteral("05/11/2024"));
    QCOMPARE(cell(0, ControlledSessionsModel::Weapon), QStringLiteral("TIKKA - T3x"));
    QCOMPARE(cell(0, ControlledSessionsModel::Controller), QStringLiteral("<b>E</b>"));
    QCOMPARE(cell(4, ControlledSessionsModel::Club), QStringLiteral("CLUB A"));
    QCOMPARE(cell(4, ControlledSessionsModel::Event), QStringLiteral("25 m Pistolet"));

    const QString first = browserText(window, "TextPremiereDemande");
    QVERIFY2(first.contains(QStringLiteral("01/07/2024 : compte")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("15/07/2024 : trop proche de la précédente")));
    // The two sessions of 01/09/2024 use two weapons but appear once, because one day counts as
    // one session.
    QCOMPARE(first.count(QStringLiteral("01/09/2024")), 1);
    QVERIFY(first.contains(QStringLiteral("Conditions remplies")));
    // The first counted session leaves the twelve-month window one year later: 01/07/2024 gives
    // 01/07/2025.
    QVERIFY(first.contains(QStringLiteral("La séance du 01/07/2024 sortira de la période le 01/07/2025.")));

    // Later, the July sessions have left the window.
    Ui::find<DateEdit>(window, "DateEditDemande")->setText(QStringLiteral("15/08/2025"));
    // At 15/08/2025 both July sessions are out of the window. That leaves 01/09/2024 (counted
    // once) and 05/11/2024, which is two of the three sessions required, so one is missing.
    const QString later = browserText(window, "TextPremiereDemande");
    QVERIFY2(later.contains(QStringLiteral("Il manque 1 séance contrôlée.")), qPrintable(later));
    QVERIFY(later.contains(QStringLiteral("à partir du 15/08/2025")));

    // The renewal: no session between 05/11/2024 and today is no gap yet; before 01/07/2024 is one.
    const QString renewal = browserText(window, "TextRenouvellement");
    QVERIFY2(renewal.contains(QStringLiteral("Autorisation catégorie B n° 1 <i>copie</i>")),
             qPrintable(renewal));
    // The days between two sessions, neither counted: 01/08/2020 to 01/07/2024 is 1 430 days apart.
    QVERIFY2(
        renewal.contains(QStringLiteral("Interruption du 01/08/2020 au 01/07/2024 (1429 jours sans séance)")),
        qPrintable(renewal));
    // The renewal text names the deadline date in the message and states that it is past.
    QVERIFY(
        renewal.contains(QStringLiteral("La date de dépôt du renouvellement (01/05/2025) est dépassée.")));
    QVERIFY(renewal.contains(QStringLiteral("1 interruption de 12 mois ou plus :")));
    // Dates typed: refused the wrong way round, else checked too, first; Enter in either date
    // checks them as the button does.
    auto* from = Ui::find<DateEdit>(window, "DateEditDebutRenouvellement");
    auto* to = Ui::find<DateEdit>(window, "DateEditFinRenouvellement");
    // These dates are the wrong way round. Clicking the button and pressing Return in the start
    // date must each raise the same plain message. Each expectPlain is armed before the action,
    // and done() confirms it was consumed.
    from->setText(QStringLiteral("01/07/2030"));
    to->setText(QStringLiteral("30/06/2029"));
    h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
    Ui::find<QPushButton>(window, "ButtonVerifierRenouvellement")->click();
    QVERIFY(h_->seam.done());
    h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
    QTest::keyClick(from->lineEdit(), Qt::Key_Return);
    QVERIFY(h_->seam.done());
    from->setText(QStringLiteral("01/07/2024"));
    // Key_Enter (keypad) is accepted as well as Key_Return.
    QTest::keyClick(to->lineEdit(), Qt::Key_Enter);
    const QString typed = browserText(window, "TextRenouvellement");
    // Typed dates put "Dates saisies" first. The checked range shown ends at 31/05/2025, not at
    // the typed 30/06/2029.
    QVERIFY2(typed.startsWith(QStringLiteral("Dates saisies")), qPrintable(typed));
    QVERIFY(typed.contains(QStringLiteral("aucune interruption de 12 mois ou plus entre le 01/07/2024 et le "
                                          "31/05/2025")));

    // A session added in the main window shows at once.
    const int added = book.session(book.sako, QDate(2025, 5, 20));
    // The control is inserted through the harness's data module, the path the main window takes.
    // QTRY_COMPARE waits for the grid to pick up the sixth row without reopening the window.
    h_->dm.write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
        q.setSql(QStringLiteral("INSERT INTO T_CONTROLES (F_idsession, F_controleur) VALUES (:s, 'F')"));
        q.bindInt("s", added);
        q.exec();
    });
    QTRY_COMPARE(grid->model()->rowCount(), 6);
}

void TestRegisterWindows::rulesChangeTheChecksAndComeBackToTheRegulation() {
    RegisterLogbook book(h_->path);
    for (const QDate& d : {QDate(2024, 7, 1), QDate(2024, 9, 1), QDate(2024, 11, 5)})
        book.control(book.session(book.sako, d), "A");
    h_->start();
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    QVERIFY(browserText(window, "TextPremiereDemande").contains(QStringLiteral("Conditions remplies")));
    Ui::find<QSpinBox>(window, "SpinSeancesExigees")->setValue(4);
    QVERIFY(browserText(window, "TextPremiereDemande").contains(QStringLiteral("Il manque 1")));
    QCOMPARE(RegisterRules::read(h_->form->settings().configFile).sessionsRequired, 4);
    // A single session asked: said in the singular, without a spacing.
    Ui::find<QSpinBox>(window, "SpinSeancesExigees")->setValue(1);
    QVERIFY2(
        browserText(window, "TextPremiereDemande")
            .contains(QStringLiteral(
                "Conditions remplies : 1 séance contrôlée dans les 12 mois qui précèdent le 31/05/2025.")),
        qPrintable(browserText(window, "TextPremiereDemande")));
    // The other settings of the file are still there.
    QVERIFY(Fixtures::fileBytes(h_->form->settings().configFile).contains("DBName="));

    // The regulation button restores the spin box to 3. It also rewrites the file so that the
    // rules read back equal RegisterRules::regulation().
    Ui::find<QPushButton>(window, "ButtonValeursReglement")->click();
    QCOMPARE(Ui::find<QSpinBox>(window, "SpinSeancesExigees")->value(), 3);
    QVERIFY(RegisterRules::read(h_->form->settings().configFile) == RegisterRules::regulation());
    QVERIFY(browserText(window, "TextPremiereDemande").contains(QStringLiteral("Conditions remplies")));
}

void TestRegisterWindows::shooterFileAndAuthorisationsAreWritten() {
    RegisterLogbook book(h_->path);
    h_->start();
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    // The name is typed as "Dupont" and read back as "DUPONT", so the stored name is upper-cased.
    // The club is kept exactly as typed.
    Ui::find<LabeledEdit>(window, "EditNomTireur")->setText(QStringLiteral("Dupont"));
    Ui::find<LabeledEdit>(window, "EditPrenomTireur")->setText(QStringLiteral("Jean"));
    Ui::find<LabeledEdit>(window, "EditLicence")->setText(QStringLiteral("12345678"));
    Ui::find<LabeledEdit>(window, "EditClubTireur")->setText(QStringLiteral("TIR DU LAC"));
    Ui::find<DateEdit>(window, "DateEditCertificat")->setText(QStringLiteral("10/09/2024"));
    // An unreadable date is refused and nothing is written.
    Ui::find<DateEdit>(window, "DateEditFinLicence")->setText(QStringLiteral("31/13/2025"));
    h_->seam.expectPlain(QStringLiteral("La date « 31/13/2025 » n'est pas une date valide : corrigez-la ou "
                                        "effacez-la."));
    // Saving with the invalid end-of-licence date shows the plain message and leaves T_TIREUR
    // without a single row.
    Ui::find<QPushButton>(window, "ButtonEnregistrerFiche")->click();
    QCOMPARE(h_->count("T_TIREUR"), 0);
    Ui::find<DateEdit>(window, "DateEditFinLicence")->setText(QStringLiteral("31/08/2025"));
    h_->seam.expectInformation(QStringLiteral("La fiche du tireur est enregistrée."));
    Ui::find<QPushButton>(window, "ButtonEnregistrerFiche")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'nom'").toString(),
             QStringLiteral("DUPONT"));
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'club'").toString(),
             QStringLiteral("TIR DU LAC"));
    // T_TIREUR keeps values as text, so the certificate date is turned back into a QDate with
    // ShooterFile::dateFromStored before it is compared.
    QCOMPARE(ShooterFile::dateFromStored(
                 h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'datecertificat'").toString()),
             QDate(2024, 9, 10));

    // Added: the end is proposed five years after the start.
    h_->seam.expectDialog([&](QDialog& d) {
        // The seam calls this function when the editor opens modally. Its return value, from
        // Ui::ok, becomes the dialog's outcome.
        auto& e = Ui::as<AuthorisationEditor>(d);
        Ui::find<LabeledEdit>(e, "EditLibelleAutorisation")->setText(QStringLiteral("Autorisation B n° 7"));
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxArmeAutorisation"), "TIKKA - T3x");
        Ui::find<DateEdit>(e, "DateEditDebutAutorisation")->setText(QStringLiteral("15/03/2024"));
        // QCOMPARE returns from the enclosing function when it fails. Wrapping it in a void lambda
        // keeps that return out of this value-returning callback.
        [&] {
            // Typing a start of 15/03/2024 proposes an end five years later, 15/03/2029.
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditFinAutorisation")->text(), QStringLiteral("15/03/2029"));
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(window, "ButtonAjouterAutorisation")->click();
    QVERIFY(h_->seam.done());
    // Joining the label and the weapon key in SQL checks both columns with one query. The key must
    // be the TIKKA weapon chosen in the combo box.
    QCOMPARE(h_->stored("SELECT F_libelle || '|' || F_idarme FROM T_AUTORISATIONS").toString(),
             QStringLiteral("Autorisation B n° 7|%1").arg(book.tikka));
    // F_datefin is stored as a number and compared with Ui::julian of the expected date.
    QCOMPARE(h_->stored("SELECT F_datefin FROM T_AUTORISATIONS").toDouble(), Ui::julian(QDate(2029, 3, 15)));
    QTableView* grid = Ui::find<QTableView>(window, "GridAutorisations");
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->index(0, AuthorisationsModel::Weapon).data().toString(),
             QStringLiteral("TIKKA - T3x"));

    // Changed: a stored end stays where it is when the start moves.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<AuthorisationEditor>(d);
        // When a stored authorisation's start moves by one day, its end stays at 15/03/2029. When
        // adding, a new start proposes a new end.
        Ui::find<DateEdit>(e, "DateEditDebutAutorisation")->setText(QStringLiteral("16/03/2024"));
        [&] {
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditFinAutorisation")->text(), QStringLiteral("15/03/2029"));
        }();
        // An end before the start is refused.
        Ui::find<DateEdit>(e, "DateEditFinAutorisation")->setText(QStringLiteral("01/01/2024"));
        // The refusal is expected before OK is pressed. The editor must still be visible
        // afterwards, so a refused OK does not close it.
        h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        [&] { QVERIFY(e.isVisible()); }();
        Ui::find<DateEdit>(e, "DateEditFinAutorisation")->setText(QStringLiteral("16/03/2029"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(window, "ButtonModifierAutorisation")->click();
    QVERIFY(h_->seam.done());
    // Only the start changed in the stored row: 15/03/2024 became 16/03/2024.
    QCOMPARE(h_->stored("SELECT F_datedebut FROM T_AUTORISATIONS").toDouble(),
             Ui::julian(QDate(2024, 3, 16)));

    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The confirmation names the selected authorisation and is answered yes. The row is then gone
    // from both the table and the grid.
    h_->seam.expectConfirm(
        QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer l'autorisation : Autorisation B n° 7 ?"), true);
    Ui::find<QPushButton>(window, "ButtonSupprimerAutorisation")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_AUTORISATIONS"), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
}

void TestRegisterWindows::printGoesThroughTheSeamAndWritesThePdf() {
    RegisterLogbook book(h_->path);
    // The shooter's name and licence are stored so the record can print them.
    book.shooter("nom", "DUPONT");
    book.shooter("licence", "12345678");
    book.control(book.session(book.sako, QDate(2024, 12, 1)), "M. Martin", "TIR DU LAC");
    // This 2023 session lies outside the proposed period 01/06/2024–31/05/2025, so it must not
    // appear in the PDF.
    book.control(book.session(book.sako, QDate(2023, 1, 1)), "Hors période");
    h_->start();
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    const QString pdf = h_->dir.filePath("releve.pdf");

    // A period the wrong way round is refused and the dialog stays.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& p = Ui::as<PrintPeriodDialog>(d);
        [&] {
            // Wide enough for its whole title in a bold title bar.
            QFont bold = QApplication::font();
            bold.setBold(true);
            QCOMPARE(p.windowTitle(), QStringLiteral("Imprimer le relevé des séances contrôlées"));
            QVERIFY(p.width() > QFontMetrics(bold).horizontalAdvance(p.windowTitle()) + 100);
            QCOMPARE(Ui::find<DateEdit>(p, "DateEditDebutReleve")->text(), QStringLiteral("01/06/2024"));
            QCOMPARE(Ui::find<DateEdit>(p, "DateEditFinReleve")->text(), QStringLiteral("31/05/2025"));
        }();
        // A start of 01/06/2025 comes after the proposed end of 31/05/2025, so OK is refused.
        // Cancel then closes the dialog, and no file chooser is expected.
        Ui::find<DateEdit>(p, "DateEditDebutReleve")->setText(QStringLiteral("01/06/2025"));
        h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
        Ui::ok(p, Ui::find<QPushButton>(p, "ButtonOk"));
        [&] { QVERIFY(p.isVisible()); }();
        return Ui::ok(p, Ui::find<QPushButton>(p, "ButtonCancel"));
    });
    Ui::find<QPushButton>(window, "ButtonImprimerReleve")->click();
    QVERIFY(h_->seam.done());
    // Cancelling the file chooser writes nothing.
    h_->seam.expectDialog([&](QDialog& d) { return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk")); });
    h_->seam.expectSaveFile(QString());
    Ui::find<QPushButton>(window, "ButtonImprimerReleve")->click();
    QVERIFY(h_->seam.done());
    QVERIFY(!QFileInfo::exists(pdf));

    h_->seam.expectDialog([&](QDialog& d) { return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk")); });
    h_->seam.expectSaveFile(pdf);
    // With a name given, the written file is handed to the seam to open as a local URL. The
    // request's filter must offer *.pdf, and the file must begin with the PDF signature.
    h_->seam.expectUrl();
    Ui::find<QPushButton>(window, "ButtonImprimerReleve")->click();
    QVERIFY(h_->seam.done());
    QVERIFY(h_->seam.lastFileRequest.filter.contains(QStringLiteral("*.pdf")));
    QCOMPARE(h_->seam.lastUrl, QUrl::fromLocalFile(pdf));
    QVERIFY(Fixtures::fileBytes(pdf).startsWith("%PDF"));

    QProcess toText;
    // Reads the PDF back as text through pdftotext, with -layout and output to standard output.
    // The program must be on the PATH, and the wait is capped at 30 seconds.
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(toText.waitForFinished(30000));
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("DUPONT")) && text.contains(QStringLiteral("12345678")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("M. Martin")));
    QVERIFY(text.contains(QStringLiteral("01/12/2024")));
    QVERIFY(!text.contains(QStringLiteral("Hors période")));

    // No program to open it: where it was written is said.
    h_->seam.expectDialog([&](QDialog& d) { return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk")); });
    h_->seam.expectSaveFile(pdf);
    // When the file cannot be opened, a warning gives the path with the platform's native
    // separators.
    h_->seam.expectUrl(false);
    h_->seam.expectWarning(QStringLiteral("Le relevé est enregistré dans le fichier %1, mais aucun programme "
                                          "n'a pu l'ouvrir.")
                               .arg(QDir::toNativeSeparators(pdf)));
    Ui::find<QPushButton>(window, "ButtonImprimerReleve")->click();
    QVERIFY(h_->seam.done());
}

// QTEST_MAIN provides main() and runs every test slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRegisterWindows)
#include "tst_registerwindows.moc"
