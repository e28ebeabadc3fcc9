// SPDX-License-Identifier: GPL-3.0-or-later
// Controlled sessions in the main window, driven as a user does: recorded from the session
// editor in the session's own write, sealed in the sessions view, a logbook without the register
// left as it was, and the reminders band when a logbook opens.
#include "RegisterFixture.h"
#include "records/SessionEditor.h"
#include "register/ShooterFile.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QCheckBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <memory>

using namespace RegisterFixture;

namespace {

using Fixtures::Session;

// Fills the editor's mandatory fields of a new session.
void fillSession(SessionEditor& e, const QString& date, int shots) {
    // The texts picked here have to match the rows that RegisterLogbook writes. The ammunition's
    // entry is picked as "RWS - R50", its maker and reference as the editor lists them. The date
    // is typed as dd/MM/yyyy text, which suits the French locale set in initTestCase.
    Ui::find<DateEdit>(e, "DateEditSession")->setText(date);
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "STAND DU LAC");
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "25 m Pistolet");
    Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "RWS - R50");
    Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText(QString::number(shots));
}

// Returns the browser's plain text, so checks can look for a phrase with contains() whatever
// markup the browser holds.
QString browserText(QWidget* window, const char* name) {
    return Ui::find<QTextBrowser>(window, name)->toPlainText();
}

} // namespace

// Each test gets a fresh Harness from init(). RegisterLogbook or Fixtures write their rows to
// h_->path before h_->start() opens the logbook. Dialogs the form opens are answered by callbacks
// queued on h_->seam.
class TestControlledSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The French locale and a fixed today (kToday, 31/05/2025) keep the expected French messages
    // and every date-relative reminder the same from run to run.
    void initTestCase();
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup();

    void editorKeepsItsSizeWithTheControlBelowTheResults();
    void controlledSessionNeedsItsControllerAndIsSavedWithTheSession();
    void clubIsProposed_data();
    void clubIsProposed();
    void editShowsTheControlAndUncheckingRemovesIt();
    void deletingAWeaponSaysItsControlledSessionsGo_data();
    void deletingAWeaponSaysItsControlledSessionsGo();
    void failedControlWriteKeepsTheSessionUnwritten_data();
    void failedControlWriteKeepsTheSessionUnwritten();
    void sealMarksControlledSessionsOnly();
    void logbookWithoutRegisterIsLeftAsItWas();
    void reminderBandOnOpening_data();
    void reminderBandOnOpening();
    void reminderBandFollowsTheShooterFile();

private:
    // Presses F12 on this test's main window and returns the register window, or nullptr when none
    // opened.
    RegisterWindow* openRegister() { return RegisterFixture::openRegister(h_->form); }
    std::unique_ptr<Harness> h_;
};

void TestControlledSessions::initTestCase() {
    useFrenchLocale();
    Clock::setToday(kToday);
}

// The harness is reset inside tearDownThenCheck, which is also handed the harness's seam, so the
// check runs around the teardown.
void TestControlledSessions::cleanup() {
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

// The new-session editor keeps a fixed size. The controlled block must sit entirely below the
// results group, and the club field must end above the OK button.
void TestControlledSessions::editorKeepsItsSizeWithTheControlBelowTheResults() {
    h_->start();
    SessionEditor editor(h_->dm);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.size(), QSize(792, 577));
    // Each widget's rectangle is mapped into the editor's coordinates, so widgets with different
    // parents can be compared.
    const auto rect = [&](const char* name) {
        auto* w = Ui::find<QWidget>(editor, name);
        return QRect(w->mapTo(&editor, QPoint(0, 0)), w->size());
    };
    const QRect results = rect("GroupBoxResultats");
    const QRect controlled = rect("CheckBoxControlee");
    QVERIFY(controlled.top() > results.bottom());
    QVERIFY(rect("EditClub").bottom() < rect("ButtonOk").top());
    // The check box lines up on the same left edge as CheckBoxMDS.
    QCOMPARE(controlled.left(), rect("CheckBoxMDS").left());
}

// The shooter's club is stored first, so ticking "controlled" can propose it.
void TestControlledSessions::controlledSessionNeedsItsControllerAndIsSavedWithTheSession() {
    RegisterLogbook book(h_->path);
    book.shooter("club", "TIR SPORTIF DU LAC");
    h_->start();
    // The callback runs when F2 opens the editor as a dialog; its int return value is the dialog's
    // result.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        fillSession(e, "20/05/2025", 30);
        auto* controller = Ui::find<LabeledEdit>(e, "EditControleur");
        auto* club = Ui::find<LabeledEdit>(e, "EditClub");
        // QVERIFY and QCOMPARE return from their enclosing function on failure. The callback has
        // to return an int, so the checks sit in void lambdas that are called on the spot.
        [&] {
            QVERIFY(!controller->isEnabled());
            QCOMPARE(club->text(), QString());
        }();
        // Ticking the box enables the controller field and fills in the club from the shooter's
        // file.
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(true);
        [&] {
            QVERIFY(controller->isEnabled());
            QCOMPARE(club->text(), QStringLiteral("TIR SPORTIF DU LAC"));
        }();
        // Blanks are no name: refused, the editor stays with what was typed.
        controller->setText(QStringLiteral("   "));
        // The refusal message is queued before OK is pressed, so the seam can match the exact text
        // the editor shows.
        h_->seam.expectPlain(SessionEditor::controllerRequiredText());
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        [&] {
            QVERIFY(e.isVisible());
            // Nothing reached T_SESSIONS, although the session's own fields were valid.
            QCOMPARE(h_->count("T_SESSIONS"), 0);
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditTirs")->text(), QStringLiteral("30"));
        }();
        controller->setText(QStringLiteral("M. Martin"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // F2 opens a new session. done() then checks that the seam's queued expectations were all met.
    QTest::keyClick(h_->form, Qt::Key_F2);
    QVERIFY(h_->seam.done());

    // The session is found by its 30 shots, the only one the logbook holds.
    const int session = h_->stored("SELECT F_idx FROM T_SESSIONS WHERE F_tirs = 30").toInt();
    QVERIFY(session > 0);
    // Both columns are joined with '|' so that one comparison checks controller and club together.
    QCOMPARE(h_->stored(QStringLiteral("SELECT F_controleur || '|' || F_club FROM T_CONTROLES WHERE "
                                       "F_idsession = %1")
                            .arg(session))
                 .toString(),
             QStringLiteral("M. Martin|TIR SPORTIF DU LAC"));
    // The new session is the current row, sealed, though the control was inserted after it.
    const int row = SessionsModel::modelRow(h_->form->currentSessionRow());
    // The form's current row is turned into a model row before it indexes rows().
    QCOMPARE(h_->form->views().sessions().rows()[size_t(row)].carrier.id, session);
    QCOMPARE(h_->form->views().sessions().controller(row), QStringLiteral("M. Martin"));
}

// Each row gives one case of the club proposal's order of preference.
void TestControlledSessions::clubIsProposed_data() {
    QTest::addColumn<QString>("shooterClub");
    QTest::addColumn<QStringList>("controlClubs"); // clubs of the stored controls, oldest first
    QTest::addColumn<QString>("proposed");
    QTest::newRow("the shooter's club first") << "CLUB A" << QStringList{"CLUB B"} << "CLUB A";
    // The last control has an empty club, so the proposal falls back to the previous control,
    // which gives "CLUB B".
    QTest::newRow("else the last control's with a club") << "" << QStringList{"CLUB B", ""} << "CLUB B";
    QTest::newRow("else nothing") << "" << QStringList{} << "";
}

void TestControlledSessions::clubIsProposed() {
    QFETCH(QString, shooterClub);
    QFETCH(QStringList, controlClubs);
    QFETCH(QString, proposed);
    RegisterLogbook book(h_->path);
    if (!shooterClub.isEmpty())
        book.shooter("club", shooterClub);
    // Each control gets its own SAKO session on the next January day, so the list's order is the
    // order of dates.
    int day = 1;
    for (const QString& club : controlClubs)
        book.control(book.session(book.sako, QDate(2025, 1, day++)), "X", club);
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(true);
        [&] { QCOMPARE(Ui::find<LabeledEdit>(e, "EditClub")->text(), proposed); }();
        // Rejecting the editor writes nothing, so only the proposed club is tested.
        return int(QDialog::Rejected);
    });
    QTest::keyClick(h_->form, Qt::Key_F2);
}

// The one session and its control, with observations that the editor does not show.
void TestControlledSessions::editShowsTheControlAndUncheckingRemovesIt() {
    RegisterLogbook book(h_->path);
    const int session = book.session(book.sako, QDate(2025, 5, 1));
    book.control(session, "M. Martin", "CLUB A", "Tir à 25 m");
    // F3 edits the current session, here the only one.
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

    // Unticked: the register's entry goes only once the user has been told; Cancel keeps the
    // editor open, as it was.
    const QString told =
        QStringLiteral("La séance ne sera plus contrôlée : son contrôle (contrôleur et club) "
                       "sera retiré du carnet de tir.\r\nÊtes-vous sûr(e) de vouloir continuer ?");
    // The box is unticked. The first confirmation is refused and must leave the editor open. The
    // second is accepted and closes the editor with OK.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::find<QCheckBox>(e, "CheckBoxControlee")->setChecked(false);
        h_->seam.expectConfirm(told, false);
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        [&] { QVERIFY(e.isVisible()); }();
        h_->seam.expectConfirm(told, true);
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_F3);
    QVERIFY(h_->seam.done());
    // The control is gone, but the session itself stays, and the view no longer names a
    // controller.
    QCOMPARE(h_->count("T_CONTROLES"), 0);
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    QCOMPARE(h_->form->views().sessions().controller(0), QString());
}

// The expected sentence follows the count: nothing for none, the singular for one, the plural with
// its number for two.
void TestControlledSessions::deletingAWeaponSaysItsControlledSessionsGo_data() {
    QTest::addColumn<int>("controlled"); // controlled sessions of the weapon deleted
    QTest::addColumn<QString>("said");   // between the warning and the question
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("Sa séance contrôlée sera retirée du carnet de tir.\r\n");
    QTest::newRow("two") << 2
                         << QStringLiteral("Ses 2 séances contrôlées seront retirées du carnet de tir.\r\n");
}

// SAKO gets one uncontrolled session plus "controlled" controlled ones, 10 shots each. With two
// controlled sessions the stock line says 10 × 3 = 30 rounds.
void TestControlledSessions::deletingAWeaponSaysItsControlledSessionsGo() {
    QFETCH(int, controlled);
    QFETCH(QString, said);
    RegisterLogbook book(h_->path);
    book.session(book.sako, QDate(2025, 4, 1));
    for (int i = 0; i < controlled; ++i)
        book.control(book.session(book.sako, QDate(2025, 5, 1 + i)), "M. Martin");
    // Another weapon's controlled session is not the deleted weapon's.
    book.control(book.session(book.tikka, QDate(2025, 5, 10)), "Mme Durand");
    h_->start();
    // Row 1 is SAKO, as the panel title checked next shows.
    h_->form->setCurrentWeaponRow(1);
    h_->form->showSessionsOfCurrentWeapon();
    QCOMPARE(Ui::find<QLabel>(h_->form, "PanelTitleArme")->text(), QStringLiteral("SAKO - TRG 42"));
    h_->seam.expectConfirm(
        QStringLiteral("La suppression d'une arme entraine la suppression de toutes les données associées à "
                       "cette arme ainsi que toutes les séances réalisées avec celle-ci, sa fiche et ses "
                       "documents !\r\n") +
            said +
            // Its sessions' rounds go back to the stock.
            QStringLiteral("Le stock de RWS R50 augmentera des %1 cartouches tirées avec elle.\r\n")
                .arg(10 * (1 + controlled)) +
            QStringLiteral("Etes-vous sûr(e) de vouloir supprimer l'arme : SAKO - TRG 42 ?"),
        true);
    // Ctrl+F4 deletes the current weapon. The seam answers the confirmation with true.
    QTest::keyClick(h_->form, Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(h_->seam.done());
    // Only TIKKA's control is left.
    QCOMPARE(h_->count("T_CONTROLES"), 1);
}

// The same refused control is tried while adding a session (F2) and while changing the existing
// one (F3).
void TestControlledSessions::failedControlWriteKeepsTheSessionUnwritten_data() {
    QTest::addColumn<bool>("adding");
    QTest::newRow("new session") << true;
    QTest::newRow("changed session") << false;
}

void TestControlledSessions::failedControlWriteKeepsTheSessionUnwritten() {
    QFETCH(bool, adding);
    RegisterLogbook book(h_->path);
    // The stored session has 10 shots, so a write that went through would show as 30.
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
    // No text is given here: the message is matched afterwards through shownTexts, because it
    // carries the database's error.
    h_->seam.expectPlain();
    QTest::keyClick(h_->form, adding ? Qt::Key_F2 : Qt::Key_F3);
    QVERIFY(h_->seam.done());
    QVERIFY(h_->seam.shownTexts.last().contains(QStringLiteral("contrôle refusé")));
    // One session with its 10 shots and no control: the session write was undone along with the
    // failed control.
    QCOMPARE(h_->count("T_SESSIONS"), 1);
    QCOMPARE(h_->stored("SELECT F_tirs FROM T_SESSIONS").toInt(), 10);
    QCOMPARE(h_->count("T_CONTROLES"), 0);
}

// One of SAKO's two sessions is controlled. The other two controls, one on TIKKA's session and one
// on session 9999 which does not exist, must mark nothing in SAKO's list.
void TestControlledSessions::sealMarksControlledSessionsOnly() {
    RegisterLogbook book(h_->path);
    const int controlled = book.session(book.sako, QDate(2025, 5, 2));
    book.session(book.sako, QDate(2025, 5, 3));
    book.control(controlled, "M. Martin", "CLUB A");
    // A control of another weapon's session, and one whose session is gone.
    book.control(book.session(book.tikka, QDate(2025, 5, 3)), "Mme Durand");
    book.control(9999, "Personne");
    h_->start();
    SessionsModel& sessions = h_->form->views().sessions();
    // The view lists only the current weapon's sessions, here SAKO's two.
    QCOMPARE(sessions.rowCount(), 2);
    for (int row = 0; row < sessions.rowCount(); ++row) {
        const bool sealed = sessions.rows()[size_t(row)].carrier.id == controlled;
        const QModelIndex date = sessions.index(row, SessionsModel::Date);
        // A decoration icon is on the Date cell of the controlled row only.
        QCOMPARE(!sessions.data(date, Qt::DecorationRole).value<QIcon>().isNull(), sealed);
        QCOMPARE(
            QTextDocumentFragment::fromHtml(sessions.data(date, Qt::ToolTipRole).toString()).toPlainText(),
            sealed ? QStringLiteral("Séance contrôlée par M. Martin") : QString());
        // The other columns are as they were.
        QVERIFY(!sessions.data(sessions.index(row, SessionsModel::Range), Qt::DecorationRole).isValid());
    }
    // The seal adds no column.
    QCOMPARE(sessions.columnCount(), int(SessionsModel::ColumnCount));
}

// The three register tables are dropped and the file's bytes are kept. Opening the logbook, the
// register window and a rejected editor must leave the file byte for byte the same.
void TestControlledSessions::logbookWithoutRegisterIsLeftAsItWas() {
    RegisterLogbook book(h_->path);
    book.session(book.sako, QDate(2025, 5, 2));
    Fixtures::exec(h_->path, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS");
    const QByteArray before = Fixtures::fileBytes(h_->path);
    h_->start();
    QVERIFY(!Ui::find<QWidget>(h_->form, "PanelRappels")->isVisible());
    QVERIFY(!h_->form->views()
                 .sessions()
                 .data(h_->form->views().sessions().index(0, 0), Qt::DecorationRole)
                 .isValid());
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    QCOMPARE(Ui::find<QTableView>(window, "GridSeancesControlees")->model()->rowCount(), 0);
    // With no register tables, the first-application check still reports 3 missing controlled
    // sessions.
    QVERIFY(browserText(window, "TextPremiereDemande").contains(QStringLiteral("Il manque 3")));
    // The register window has the focus; the main form is made active again so that F2 reaches it.
    QApplication::setActiveWindow(h_->form);
    h_->seam.expectDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(h_->form, Qt::Key_F2);
    QVERIFY(h_->seam.done());
    QCOMPARE(Fixtures::fileBytes(h_->path), before);
}

// Each row is measured against kToday, 31/05/2025.
void TestControlledSessions::reminderBandOnOpening_data() {
    QTest::addColumn<QString>("setup");    // SQL run on the logbook before it opens
    QTest::addColumn<QString>("expected"); // empty: the band stays hidden
    // Builds a T_TIREUR insert, with the date in the same stored form ShooterFile writes.
    const auto shooter = [](const char* key, const QDate& date) {
        return QStringLiteral("INSERT INTO T_TIREUR VALUES ('%1', '%2');")
            .arg(QLatin1String(key), ShooterFile::storedDate(date));
    };
    // A certificate from 01/09/2024 and a licence ending on 01/09/2025 give no reminder on
    // 31/05/2025.
    QTest::newRow("nothing to say") << shooter("datecertificat", QDate(2024, 9, 1)) +
                                           shooter("finlicence", QDate(2025, 9, 1))
                                    << "";
    QTest::newRow("old certificate") << shooter("datecertificat", QDate(2024, 6, 1))
                                     << "Le certificat médical date du 01/06/2024";
    QTest::newRow("licence ending") << shooter("finlicence", QDate(2025, 6, 15))
                                    << "La licence prend fin le 15/06/2025";
    // The authorisation ends on 01/08/2025. The expected text gives 01/05/2025 as the renewal's
    // deposit date, which is before kToday. The label holds markup, which must be shown as text.
    QTest::newRow("renewal overdue")
        << QStringLiteral(
               "INSERT INTO T_AUTORISATIONS (F_libelle, F_datedebut, F_datefin) VALUES ('Autorisation "
               "<b>B</b> n° 3', %1, %2);")
               .arg(Ui::julian(QDate(2020, 8, 1)), 0, 'f', 1)
               .arg(Ui::julian(QDate(2025, 8, 1)), 0, 'f', 1)
        << "Autorisation <b>B</b> n° 3 : la date de dépôt du renouvellement (01/05/2025) est dépassée.";
    // A first application planned on 01/09/2025 with no controlled session leaves 3 missing.
    QTest::newRow("planned first application")
        << shooter("datedemande", QDate(2025, 9, 1))
        << "Première demande prévue le 01/09/2025 : il manque 3 séances contrôlées.";
}

void TestControlledSessions::reminderBandOnOpening() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    Fixtures::exec(h_->path, setup);
    // The panels' places without any band, to compare with.
    QWidget* left = nullptr;
    h_->start();
    left = Ui::find<QWidget>(h_->form, "PanelLeft");
    auto* band = Ui::find<QWidget>(h_->form, "PanelRappels");
    // The band is shown exactly when a reminder is expected.
    QCOMPARE(band->isVisible(), !expected.isEmpty());
    const int toolBarBottom = Ui::find<QWidget>(h_->form, "PanelTooBar")->geometry().bottom();
    if (expected.isEmpty()) {
        // With no band, the left panel starts on the pixel row just below the tool bar.
        QCOMPARE(left->geometry().top(), toolBarBottom + 1);
        return;
    }
    // The label holds HTML, so the expected text is escaped first. "<b>B</b>" must appear as
    // escaped text, not as bold markup.
    QVERIFY2(Ui::find<QLabel>(band, "LabelRappels")->text().contains(expected.toHtmlEscaped()),
             qPrintable(Ui::find<QLabel>(band, "LabelRappels")->text()));
    Ui::find<QToolButton>(band, "ButtonFermerRappels")->click();
    QVERIFY(!band->isVisible());
    // QTRY_COMPARE processes events while it waits, because the layout moves the panel up only
    // after the band is hidden.
    QTRY_COMPARE(left->geometry().top(), toolBarBottom + 1);
}

// The 01/06/2024 certificate raises a reminder when the logbook opens. Saving a newer certificate
// date from the register must hide the band again without a reopen.
void TestControlledSessions::reminderBandFollowsTheShooterFile() {
    RegisterLogbook book(h_->path);
    book.shooter("datecertificat", ShooterFile::storedDate(QDate(2024, 6, 1)));
    h_->start();
    auto* band = Ui::find<QWidget>(h_->form, "PanelRappels");
    QVERIFY(band->isVisible());
    RegisterWindow* window = openRegister();
    QVERIFY(window);
    Ui::find<DateEdit>(window, "DateEditCertificat")->setText(QStringLiteral("02/05/2025"));
    h_->seam.expectInformation(QStringLiteral("La fiche du tireur est enregistrée."));
    Ui::find<QPushButton>(window, "ButtonEnregistrerFiche")->click();
    QTRY_VERIFY(!band->isVisible());
}

QTEST_MAIN(TestControlledSessions)
#include "tst_controlledsessions.moc"
