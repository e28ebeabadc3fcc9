// The register's windows driven as a user does: a controlled session recorded from the session
// editor, its seal in the sessions view, the "Carnet de tir" window and its checks, the reminders
// band when a logbook opens, and the printed record.
#include "records/SessionEditor.h"
#include "register/AuthorisationEditor.h"
#include "register/AuthorisationsModel.h"
#include "register/ControlledSessionsModel.h"
#include "register/PrintPeriodDialog.h"
#include "register/RegisterRules.h"
#include "register/RegisterWindow.h"
#include "register/ShooterFile.h"
#include "support/Find.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

using Fixtures::Session;

namespace {

const QDate kToday(2025, 5, 31);

QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Two weapons, one range, one event and one ammunition, and sessions added on demand.
struct RegisterLogbook {
    QString path;
    int sako = 0, tikka = 0, stand = 0, epreuve = 0, munition = 0;

    explicit RegisterLogbook(const QString& p) : path(p) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
        tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
        stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'STAND DU LAC'"}});
        epreuve = Fixtures::insert(path, "T_EPREUVES", {{"F_epreuve", "'25 m Pistolet'"}});
        munition =
            Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}});
    }
    int session(int arme, const QDate& date, int tirs = 10) const {
        Session s{arme, date, tirs};
        s.stand = stand;
        s.epreuve = epreuve;
        s.munition = munition;
        return Fixtures::addSession(path, s);
    }
    int control(int session, const QString& controller, const QString& club = QString(),
                const QString& observations = QString()) const {
        return Fixtures::insert(path, "T_CONTROLES",
                                {{"F_idsession", QString::number(session)},
                                 {"F_controleur", literal(controller)},
                                 {"F_club", literal(club)},
                                 {"F_observations", literal(observations)}});
    }
    void shooter(const QString& key, const QString& value) const {
        Fixtures::exec(path,
                       QStringLiteral("INSERT OR REPLACE INTO T_TIREUR (F_cle, F_valeur) VALUES (%1, %2)")
                           .arg(literal(key), literal(value)));
    }
    void authorisation(const QString& label, const QDate& start, const QDate& end) const {
        Fixtures::insert(path, "T_AUTORISATIONS",
                         {{"F_libelle", literal(label)},
                          {"F_datedebut", QString::number(Ui::julian(start), 'f', 1)},
                          {"F_datefin", QString::number(Ui::julian(end), 'f', 1)}});
    }
};

// Fills the editor's mandatory fields of a new session.
void fillSession(SessionEditor& e, const QString& date, int shots) {
    Ui::find<DateEdit>(e, "DateEditSession")->setText(date);
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DU LAC");
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "25 m Pistolet");
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "RWS - R50");
    Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText(QString::number(shots));
}

QString browserText(QWidget* window, const char* name) {
    return Ui::find<QTextBrowser>(window, name)->toPlainText();
}

} // namespace

class TestRegisterWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup();

    void editorKeepsItsSizeWithTheControlBelowTheResults();
    void controlledSessionNeedsItsControllerAndIsSavedWithTheSession();
    void clubIsProposed_data();
    void clubIsProposed();
    void editShowsTheControlAndUncheckingRemovesIt();
    void failedControlWriteKeepsTheSessionUnwritten_data();
    void failedControlWriteKeepsTheSessionUnwritten();
    void sealMarksControlledSessionsOnly();
    void logbookWithoutRegisterIsLeftAsItWas();
    void f12OpensOneRegisterWindow();
    void registerWindowShowsTheChecks();
    void rulesChangeTheChecksAndComeBackToTheRegulation();
    void shooterFileAndAuthorisationsAreWritten();
    void reminderBandOnOpening_data();
    void reminderBandOnOpening();
    void printGoesThroughTheSeamAndWritesThePdf();

private:
    RegisterWindow* openRegister();
    std::unique_ptr<Harness> h_;
};

void TestRegisterWindows::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Clock::setToday(kToday);
}

void TestRegisterWindows::cleanup() {
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

RegisterWindow* TestRegisterWindows::openRegister() {
    QTest::keyClick(h_->form, Qt::Key_F12);
    auto* window = h_->form->findChild<RegisterWindow*>(QStringLiteral("FormCarnet"));
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
    return window;
}

void TestRegisterWindows::editorKeepsItsSizeWithTheControlBelowTheResults() {
    h_->start();
    SessionEditor editor(h_->dm);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.size(), QSize(792, 577));
    const auto rect = [&](const char* name) {
        auto* w = Ui::find<QWidget>(editor, name);
        return QRect(w->mapTo(&editor, QPoint(0, 0)), w->size());
    };
    const QRect results = rect("GroupBoxResultats");
    const QRect controlled = rect("CheckBoxControlee");
    QVERIFY(controlled.top() > results.bottom());
    QVERIFY(rect("EditClub").bottom() < rect("ButtonOk").top());
    QCOMPARE(controlled.left(), rect("CheckBoxMDS").left());
}

void TestRegisterWindows::controlledSessionNeedsItsControllerAndIsSavedWithTheSession() {
    RegisterLogbook book(h_->path);
    book.shooter("club", "TIR SPORTIF DU LAC");
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        fillSession(e, "20/05/2025", 30);
        auto* controller = Ui::find<LabeledEdit>(e, "EditControleur");
        auto* club = Ui::find<LabeledEdit>(e, "EditClub");
        [&] {
            QVERIFY(!controller->isEnabled());
            QCOMPARE(club->text(), QString());
        }();
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(true);
        [&] {
            QVERIFY(controller->isEnabled());
            QCOMPARE(club->text(), QStringLiteral("TIR SPORTIF DU LAC"));
        }();
        // Blanks are no name: refused, the editor stays with what was typed.
        controller->setText(QStringLiteral("   "));
        h_->seam.expectPlain(SessionEditor::controllerRequiredText());
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        [&] {
            QVERIFY(e.isVisible());
            QCOMPARE(h_->count("T_SESSIONS"), 0);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("30"));
        }();
        controller->setText(QStringLiteral("M. Martin"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_F2);
    QVERIFY(h_->seam.done());

    const int session = h_->stored("SELECT F_idx FROM T_SESSIONS WHERE F_tirs = 30").toInt();
    QVERIFY(session > 0);
    QCOMPARE(h_->stored(QStringLiteral("SELECT F_controleur || '|' || F_club FROM T_CONTROLES WHERE "
                                       "F_idsession = %1")
                            .arg(session))
                 .toString(),
             QStringLiteral("M. Martin|TIR SPORTIF DU LAC"));
    // The new session is the current row, sealed, though the control was inserted after it.
    const int row = SessionsModel::modelRow(h_->form->currentSessionRow());
    QCOMPARE(h_->dm.sessions().rows()[size_t(row)].carrier.id, session);
    QCOMPARE(h_->dm.sessions().controller(row), QStringLiteral("M. Martin"));
}

void TestRegisterWindows::clubIsProposed_data() {
    QTest::addColumn<QString>("shooterClub");
    QTest::addColumn<QStringList>("controlClubs"); // clubs of the stored controls, oldest first
    QTest::addColumn<QString>("proposed");
    QTest::newRow("the shooter's club first") << "CLUB A" << QStringList{"CLUB B"} << "CLUB A";
    QTest::newRow("else the last control's with a club") << "" << QStringList{"CLUB B", ""} << "CLUB B";
    QTest::newRow("else nothing") << "" << QStringList{} << "";
}

void TestRegisterWindows::clubIsProposed() {
    QFETCH(QString, shooterClub);
    QFETCH(QStringList, controlClubs);
    QFETCH(QString, proposed);
    RegisterLogbook book(h_->path);
    if (!shooterClub.isEmpty())
        book.shooter("club", shooterClub);
    int day = 1;
    for (const QString& club : controlClubs)
        book.control(book.session(book.sako, QDate(2025, 1, day++)), "X", club);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(true);
        [&] { QCOMPARE(Ui::find<LabeledEdit>(e, "EditClub")->text(), proposed); }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(h_->form, Qt::Key_F2);
}

void TestRegisterWindows::editShowsTheControlAndUncheckingRemovesIt() {
    RegisterLogbook book(h_->path);
    const int session = book.session(book.sako, QDate(2025, 5, 1));
    book.control(session, "M. Martin", "CLUB A", "Tir à 25 m");
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        [&] {
            QVERIFY(Ui::find<QCheckBox>(e, "CheckBoxControlee")->isChecked());
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditControleur")->text(), QStringLiteral("M. Martin"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "EditClub")->text(), QStringLiteral("CLUB A"));
        }();
        Ui::find<LabeledEdit>(e, "EditControleur")->setText(QStringLiteral("Mme Durand"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_F3);
    QVERIFY(h_->seam.done());
    // The observations, which the editor does not show, are kept.
    QCOMPARE(h_->stored("SELECT F_controleur || '|' || F_observations FROM T_CONTROLES").toString(),
             QStringLiteral("Mme Durand|Tir à 25 m"));

    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(false);
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_F3);
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_CONTROLES"), 0);
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    QCOMPARE(h_->dm.sessions().controller(0), QString());
}

void TestRegisterWindows::failedControlWriteKeepsTheSessionUnwritten_data() {
    QTest::addColumn<bool>("adding");
    QTest::newRow("new session") << true;
    QTest::newRow("changed session") << false;
}

void TestRegisterWindows::failedControlWriteKeepsTheSessionUnwritten() {
    QFETCH(bool, adding);
    RegisterLogbook book(h_->path);
    book.session(book.sako, QDate(2025, 5, 1), 10);
    // Another program's rule refuses every control: the session must not be written without it.
    Fixtures::exec(h_->path, "CREATE TRIGGER refuse BEFORE INSERT ON T_CONTROLES BEGIN "
                             "SELECT RAISE(ABORT, 'contrôle refusé'); END");
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        if (adding)
            fillSession(e, "20/05/2025", 30);
        else
            Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText(QStringLiteral("30"));
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(true);
        Ui::find<LabeledEdit>(e, "EditControleur")->setText(QStringLiteral("M. Martin"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    h_->seam.expectPlain();
    QTest::keyClick(h_->form, adding ? Qt::Key_F2 : Qt::Key_F3);
    QVERIFY(h_->seam.done());
    QVERIFY(h_->seam.shownTexts.last().contains(QStringLiteral("contrôle refusé")));
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    QCOMPARE(h_->stored("SELECT F_tirs FROM T_SESSIONS").toInt(), 10);
    QCOMPARE(h_->count("T_CONTROLES"), 0);
}

void TestRegisterWindows::sealMarksControlledSessionsOnly() {
    RegisterLogbook book(h_->path);
    const int controlled = book.session(book.sako, QDate(2025, 5, 2));
    book.session(book.sako, QDate(2025, 5, 3));
    book.control(controlled, "M. Martin", "CLUB A");
    // A control of another weapon's session, and one whose session is gone.
    book.control(book.session(book.tikka, QDate(2025, 5, 3)), "Mme Durand");
    book.control(9999, "Personne");
    h_->start();
    SessionsModel& sessions = h_->dm.sessions();
    QCOMPARE(sessions.rowCount(), 2);
    for (int row = 0; row < sessions.rowCount(); ++row) {
        const bool sealed = sessions.rows()[size_t(row)].carrier.id == controlled;
        const QModelIndex date = sessions.index(row, SessionsModel::Date);
        QCOMPARE(!sessions.data(date, Qt::DecorationRole).value<QIcon>().isNull(), sealed);
        QCOMPARE(sessions.data(date, Qt::ToolTipRole).toString(),
                 sealed ? QStringLiteral("Séance contrôlée par M. Martin") : QString());
        // The other columns are as they were.
        QVERIFY(!sessions.data(sessions.index(row, SessionsModel::Range), Qt::DecorationRole).isValid());
    }
    QCOMPARE(sessions.columnCount(), int(SessionsModel::ColumnCount));
}

void TestRegisterWindows::logbookWithoutRegisterIsLeftAsItWas() {
    RegisterLogbook book(h_->path);
    book.session(book.sako, QDate(2025, 5, 2));
    Fixtures::exec(h_->path, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS");
    const QByteArray before = Fixtures::fileBytes(h_->path);
    h_->start();
    QVERIFY(!Ui::find<QWidget>(h_->form, "PanelRappels")->isVisible());
    QVERIFY(!h_->dm.sessions().data(h_->dm.sessions().index(0, 0), Qt::DecorationRole).isValid());
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    QCOMPARE(Ui::find<QTableView>(window, "GridSeancesControlees")->model()->rowCount(), 0);
    QVERIFY(browserText(window, "TextPremiereDemande").contains(QStringLiteral("Il manque 3")));
    QApplication::setActiveWindow(h_->form);
    h_->seam.expectDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(h_->form, Qt::Key_F2);
    QVERIFY(h_->seam.done());
    QCOMPARE(Fixtures::fileBytes(h_->path), before);
}

void TestRegisterWindows::f12OpensOneRegisterWindow() {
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
    QApplication::setActiveWindow(h_->form);
    QTest::keyClick(h_->form, Qt::Key_F12);
    QCOMPARE(h_->form->findChildren<RegisterWindow*>().size(), 1);
    QCOMPARE(Ui::find<QTabWidget>(first, "TabsCarnet")->count(), 5);
}

void TestRegisterWindows::registerWindowShowsTheChecks() {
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
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->rowCount(), 5);
    const auto cell = [&](int row, int column) {
        return grid->model()->index(row, column).data().toString();
    };
    QCOMPARE(cell(0, ControlledSessionsModel::Date), QStringLiteral("05/11/2024"));
    QCOMPARE(cell(0, ControlledSessionsModel::Weapon), QStringLiteral("TIKKA - T3x"));
    QCOMPARE(cell(0, ControlledSessionsModel::Controller), QStringLiteral("<b>E</b>"));
    QCOMPARE(cell(4, ControlledSessionsModel::Club), QStringLiteral("CLUB A"));
    QCOMPARE(cell(4, ControlledSessionsModel::Event), QStringLiteral("25 m Pistolet"));

    const QString first = browserText(window, "TextPremiereDemande");
    QVERIFY2(first.contains(QStringLiteral("01/07/2024 : compte")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("15/07/2024 : trop proche de la précédente")));
    QCOMPARE(first.count(QStringLiteral("01/09/2024")), 1);
    QVERIFY(first.contains(QStringLiteral("Conditions remplies")));
    QVERIFY(first.contains(QStringLiteral("La séance du 01/07/2024 sortira de la période le 01/07/2025.")));

    // Later, the July sessions have left the window.
    Ui::find<DateEdit>(window, "DateEditDemande")->setText(QStringLiteral("15/08/2025"));
    const QString later = browserText(window, "TextPremiereDemande");
    QVERIFY2(later.contains(QStringLiteral("Il manque 1 séance(s) contrôlée(s).")), qPrintable(later));
    QVERIFY(later.contains(QStringLiteral("à partir du 15/08/2025")));

    // The renewal: no session between 05/11/2024 and today is no gap yet; before 01/07/2024 is one.
    const QString renewal = browserText(window, "TextRenouvellement");
    QVERIFY2(renewal.contains(QStringLiteral("Autorisation catégorie B n° 1 <i>copie</i>")), qPrintable(renewal));
    QVERIFY(renewal.contains(QStringLiteral("Interruption du 01/08/2020 au 01/07/2024")));
    QVERIFY(
        renewal.contains(QStringLiteral("La date de dépôt du renouvellement (01/05/2025) est dépassée.")));
    // Dates typed: refused the wrong way round, else checked too, first.
    Ui::find<DateEdit>(window, "DateEditDebutRenouvellement")->setText(QStringLiteral("01/07/2030"));
    Ui::find<DateEdit>(window, "DateEditFinRenouvellement")->setText(QStringLiteral("30/06/2029"));
    h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
    Ui::find<QPushButton>(window, "ButtonVerifierRenouvellement")->click();
    QVERIFY(h_->seam.done());
    Ui::find<DateEdit>(window, "DateEditDebutRenouvellement")->setText(QStringLiteral("01/07/2024"));
    Ui::find<DateEdit>(window, "DateEditFinRenouvellement")->setText(QStringLiteral("30/06/2029"));
    Ui::find<QPushButton>(window, "ButtonVerifierRenouvellement")->click();
    const QString typed = browserText(window, "TextRenouvellement");
    QVERIFY2(typed.startsWith(QStringLiteral("Dates saisies")), qPrintable(typed));
    QVERIFY(typed.contains(QStringLiteral("aucune interruption de 12 mois ou plus entre le 01/07/2024 et le "
                                          "31/05/2025")));

    // A session added in the main window shows at once.
    const int added = book.session(book.sako, QDate(2025, 5, 20));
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
    // The other settings of the file are still there.
    QVERIFY(Fixtures::fileBytes(h_->form->settings().configFile).contains("DBName="));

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
    Ui::find<LabeledEdit>(window, "EditNomTireur")->setText(QStringLiteral("Dupont"));
    Ui::find<LabeledEdit>(window, "EditPrenomTireur")->setText(QStringLiteral("Jean"));
    Ui::find<LabeledEdit>(window, "EditLicence")->setText(QStringLiteral("12345678"));
    Ui::find<LabeledEdit>(window, "EditClubTireur")->setText(QStringLiteral("TIR DU LAC"));
    Ui::find<DateEdit>(window, "DateEditCertificat")->setText(QStringLiteral("10/09/2024"));
    // An unreadable date is refused and nothing is written.
    Ui::find<DateEdit>(window, "DateEditFinLicence")->setText(QStringLiteral("31/13/2025"));
    h_->seam.expectPlain(QStringLiteral("La date \"31/13/2025\" n'est pas une date valide : corrigez-la ou "
                                        "effacez-la."));
    Ui::find<QPushButton>(window, "ButtonEnregistrerFiche")->click();
    QCOMPARE(h_->count("T_TIREUR"), 0);
    Ui::find<DateEdit>(window, "DateEditFinLicence")->setText(QStringLiteral("31/08/2025"));
    Ui::find<QPushButton>(window, "ButtonEnregistrerFiche")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'nom'").toString(),
             QStringLiteral("DUPONT"));
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'club'").toString(),
             QStringLiteral("TIR DU LAC"));
    QCOMPARE(ShooterFile::dateFromStored(
                 h_->stored("SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'datecertificat'").toString()),
             QDate(2024, 9, 10));

    // Added: the end is proposed five years after the start.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<AuthorisationEditor>(d);
        Ui::find<LabeledEdit>(e, "EditLibelleAutorisation")->setText(QStringLiteral("Autorisation B n° 7"));
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxArmeAutorisation"), "TIKKA - T3x");
        Ui::find<DateEdit>(e, "DateEditDebutAutorisation")->setText(QStringLiteral("15/03/2024"));
        [&] {
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditFinAutorisation")->text(), QStringLiteral("15/03/2029"));
        }();
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(window, "ButtonAjouterAutorisation")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT F_libelle || '|' || F_idarme FROM T_AUTORISATIONS").toString(),
             QStringLiteral("Autorisation B n° 7|%1").arg(book.tikka));
    QCOMPARE(h_->stored("SELECT F_datefin FROM T_AUTORISATIONS").toDouble(), Ui::julian(QDate(2029, 3, 15)));
    QTableView* grid = Ui::find<QTableView>(window, "GridAutorisations");
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->index(0, AuthorisationsModel::Weapon).data().toString(),
             QStringLiteral("TIKKA - T3x"));

    // Changed: a stored end stays where it is when the start moves.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<AuthorisationEditor>(d);
        Ui::find<DateEdit>(e, "DateEditDebutAutorisation")->setText(QStringLiteral("16/03/2024"));
        [&] {
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditFinAutorisation")->text(), QStringLiteral("15/03/2029"));
        }();
        // An end before the start is refused.
        Ui::find<DateEdit>(e, "DateEditFinAutorisation")->setText(QStringLiteral("01/01/2024"));
        h_->seam.expectPlain(QStringLiteral("La date de fin doit suivre la date de début."));
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        [&] { QVERIFY(e.isVisible()); }();
        Ui::find<DateEdit>(e, "DateEditFinAutorisation")->setText(QStringLiteral("16/03/2029"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(window, "ButtonModifierAutorisation")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->stored("SELECT F_datedebut FROM T_AUTORISATIONS").toDouble(),
             Ui::julian(QDate(2024, 3, 16)));

    grid->setCurrentIndex(grid->model()->index(0, 0));
    h_->seam.expectConfirm(
        QStringLiteral("Etes-vous sûr(e) de vouloir supprimer l'autorisation : Autorisation B n° 7 ?"), true);
    Ui::find<QPushButton>(window, "ButtonSupprimerAutorisation")->click();
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_AUTORISATIONS"), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
}

void TestRegisterWindows::reminderBandOnOpening_data() {
    QTest::addColumn<QString>("setup");    // SQL run on the logbook before it opens
    QTest::addColumn<QString>("expected"); // empty: the band stays hidden
    const auto shooter = [](const char* key, const QDate& date) {
        return QStringLiteral("INSERT INTO T_TIREUR VALUES ('%1', '%2');")
            .arg(QLatin1String(key), ShooterFile::storedDate(date));
    };
    QTest::newRow("nothing to say") << shooter("datecertificat", QDate(2024, 9, 1)) +
                                           shooter("finlicence", QDate(2025, 9, 1))
                                    << "";
    QTest::newRow("old certificate") << shooter("datecertificat", QDate(2024, 6, 1))
                                     << "Le certificat médical date du 01/06/2024";
    QTest::newRow("licence ending") << shooter("finlicence", QDate(2025, 6, 15))
                                    << "La licence prend fin le 15/06/2025";
    QTest::newRow("renewal overdue")
        << QStringLiteral(
               "INSERT INTO T_AUTORISATIONS (F_libelle, F_datedebut, F_datefin) VALUES ('Autorisation "
               "<b>B</b> n° 3', %1, %2);")
               .arg(Ui::julian(QDate(2020, 8, 1)), 0, 'f', 1)
               .arg(Ui::julian(QDate(2025, 8, 1)), 0, 'f', 1)
        << "Autorisation <b>B</b> n° 3 : la date de dépôt du renouvellement (01/05/2025) est dépassée.";
    QTest::newRow("planned first application")
        << shooter("datedemande", QDate(2025, 9, 1))
        << "Première demande prévue le 01/09/2025 : il manque 3 séance(s) contrôlée(s).";
}

void TestRegisterWindows::reminderBandOnOpening() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    Fixtures::exec(h_->path, setup);
    // The panels' places without any band, to compare with.
    QWidget* left = nullptr;
    h_->start();
    left = Ui::find<QWidget>(h_->form, "PanelLeft");
    auto* band = Ui::find<QWidget>(h_->form, "PanelRappels");
    QCOMPARE(band->isVisible(), !expected.isEmpty());
    const int toolBarBottom = Ui::find<QWidget>(h_->form, "PanelTooBar")->geometry().bottom();
    if (expected.isEmpty()) {
        QCOMPARE(left->geometry().top(), toolBarBottom + 1);
        return;
    }
    QVERIFY2(Ui::find<QLabel>(band, "LabelRappels")->text().contains(expected.toHtmlEscaped()),
             qPrintable(Ui::find<QLabel>(band, "LabelRappels")->text()));
    Ui::find<QToolButton>(band, "ButtonFermerRappels")->click();
    QVERIFY(!band->isVisible());
    QTRY_COMPARE(left->geometry().top(), toolBarBottom + 1);
}

void TestRegisterWindows::printGoesThroughTheSeamAndWritesThePdf() {
    RegisterLogbook book(h_->path);
    book.shooter("nom", "DUPONT");
    book.shooter("licence", "12345678");
    book.control(book.session(book.sako, QDate(2024, 12, 1)), "M. Martin", "TIR DU LAC");
    book.control(book.session(book.sako, QDate(2023, 1, 1)), "Hors période");
    h_->start();
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    const QString pdf = h_->dir.filePath("releve.pdf");

    // A period the wrong way round is refused and the dialog stays.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& p = Ui::as<PrintPeriodDialog>(d);
        [&] {
            QCOMPARE(Ui::find<DateEdit>(p, "DateEditDebutReleve")->text(), QStringLiteral("01/06/2024"));
            QCOMPARE(Ui::find<DateEdit>(p, "DateEditFinReleve")->text(), QStringLiteral("31/05/2025"));
        }();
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
    h_->seam.expectUrl();
    Ui::find<QPushButton>(window, "ButtonImprimerReleve")->click();
    QVERIFY(h_->seam.done());
    QVERIFY(h_->seam.lastFileRequest.filter.contains(QStringLiteral("*.pdf")));
    QCOMPARE(h_->seam.lastUrl, QUrl::fromLocalFile(pdf));
    QVERIFY(Fixtures::fileBytes(pdf).startsWith("%PDF"));

    QProcess toText;
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(toText.waitForFinished(30000));
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("DUPONT")) && text.contains(QStringLiteral("12345678")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("M. Martin")));
    QVERIFY(text.contains(QStringLiteral("01/12/2024")));
    QVERIFY(!text.contains(QStringLiteral("Hors période")));
}

QTEST_MAIN(TestRegisterWindows)
#include "tst_registerwindows.moc"
