// SPDX-License-Identifier: GPL-3.0-or-later
// The session commands around the editor: deleting a session, failed writes, what the commands
// need, and replacing one value in several sessions at once.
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

// Each test gets the harness from SessionsTestBase: French locale, today fixed at 31/05/2025, and
// a seam that is checked in cleanup.
class TestSessionCommands : public SessionsTestBase {
    Q_OBJECT
private Q_SLOTS:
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
};

void TestSessionCommands::deleteAsksWithTheDateShown_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestSessionCommands::deleteAsksWithTheDateShown() {
    QFETCH(bool, confirmed);
    SampleLogbook book(h_->path);
    h_->start();
    // Grid row 3 holds the third SAKO session, dated 03/05/2025, which is book.sessions[2].
    h_->form->setCurrentSessionRow(3);
    h_->seam.expectConfirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer la session du 03/05/2025 ?"),
                           confirmed);
    QTest::keyClick(h_->form, Qt::Key_F4);
    // SampleLogbook stores seven sessions: six for the SAKO and one for the TIKKA.
    QCOMPARE(h_->count("T_SESSIONS"), confirmed ? 6 : 7);
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idx = %1").arg(book.sessions[2]))
            .toInt(),
        confirmed ? 0 : 1);
    // The view lists only the current weapon's six sessions.
    QCOMPARE(h_->form->views().sessions().rowCount(), confirmed ? 5 : 6);
    // The SAKO's shots add up to 10 + 20 + … + 60 = 210. Deleting the 30-shot session leaves 180.
    QCOMPARE(h_->form->views().statistics().cell(0, 1),
             confirmed ? QStringLiteral("180") : QStringLiteral("210"));
}

void TestSessionCommands::failedWritesAreReported_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "INSERT"
                         << "Erreur insertion de la Session : refusé";
    QTest::newRow("edit") << "UPDATE"
                          << "Erreur modification de la Session : refusé";
    QTest::newRow("delete") << "DELETE"
                            << "Erreur de suppression de la Session : refusé";
}

void TestSessionCommands::failedWritesAreReported() {
    QFETCH(QString, event);
    QFETCH(QString, message);
    SampleLogbook book(h_->path);
    // Created after SampleLogbook, so the sample sessions are inserted before the trigger can
    // refuse any write.
    Fixtures::exec(h_->path, QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON T_SESSIONS "
                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END")
                                 .arg(event));
    h_->start();
    // A current row is needed for the edit and delete paths.
    h_->form->setCurrentSessionRow(2);
    const auto fill = [](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "CLUB DE TIR DU LAC");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "LAPUA - Scenar 185");
        // 99 shots marks the edited values; the check below finds no row holding it.
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("99");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    };
    // Add, edit and delete are each run through their action. The dialog or confirmation is
    // queued, followed by the error message.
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
    // Counts and the view are unchanged after the refused write.
    QCOMPARE(h_->count("T_SESSIONS"), 7);
    QCOMPARE(h_->stored("SELECT COUNT(*) FROM T_SESSIONS WHERE F_tirs = 99").toInt(), 0);
    QCOMPARE(h_->form->views().sessions().rowCount(), 6);
}

void TestSessionCommands::commandsNeedALogbookAndAWeapon() {
    // The commands below are run with no message or dialog queued on the seam.
    h_->start(false);
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(h_->form, Qt::Key(key));
    // Ctrl+R is the replace-value shortcut, which opens ReplaceValueDialog in the tests below.
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    h_->form->close();
    // The form is deleted and set to null by hand, so the second start builds a new one.
    delete h_->form;
    h_->form = nullptr;

    // A logbook without weapons: there is no weapon to add a session to.
    h_->start();
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionDellSession")->trigger();
    Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
}

void TestSessionCommands::replaceNeedsTwoRows() {
    SampleLogbook book(h_->path);
    h_->start();
    // Clicking one row selects only that row, which the replace command refuses with kOneRow.
    selectSessionRows(2, 2);
    h_->seam.expectInformation(kOneRow);
    Ui::find<QAction>(h_->form, "ActionReplaceValue")->trigger();
    QVERIFY(h_->seam.done());

    // Two rows are enough; Cancel writes nothing.
    selectSessionRows(2, 3);
    h_->seam.expectDialog([](QDialog& d) {
        // Ui::ok presses Cancel here, so the dialog closes without a write.
        return Ui::ok(d, Ui::find<QPushButton>(Ui::as<ReplaceValueDialog>(d), "ButtonCancel"));
    });
    QTest::keyClick(h_->form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(h_->seam.done());
    // All six SAKO sessions still have stand B.
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standB))
            .toInt(),
        6);
}

void TestSessionCommands::replaceWritesEverySelectedRow() {
    SampleLogbook book(h_->path);
    h_->start();
    // A click on row 2 and a Shift-click on row 6 select five rows: book.sessions[1] to
    // sessions[5].
    selectSessionRows(2, 6);
    QCOMPARE(Ui::find<QTableView>(h_->form, "GridSessions")->selectionModel()->selectedRows().size(), 5);
    // Recorded so the check below can show the same row is current after the reload.
    const int current = h_->form->currentSessionRow();
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        [&] {
            QCOMPARE(e.windowTitle(), QStringLiteral("Remplacer une valeur dans la colonne..."));
            QCOMPARE(Ui::find<QTabWidget>(e, "PageControl")->tabText(1), QStringLiteral("Epreuves de tirs"));
            QCOMPARE(Ui::find<QLabel>(e, "LabelEpreuves")->text(),
                     QStringLiteral("Remplacer l'Epreuve de tirs de la sélection"));
        }();
        // Tab 1 is the events page, titled as checked above.
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(1);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // The grid's pop-up action runs the same replace command.
    Ui::find<QAction>(h_->form, "PopupMenuReplacevalue")->trigger();
    QVERIFY(h_->seam.done());

    QStringList epreuves;
    for (int key : book.sessions)
        epreuves << h_->stored(QStringLiteral("SELECT F_idepreuve FROM T_SESSIONS WHERE F_idx = %1").arg(key))
                        .toString();
    const QString e300 = QString::number(book.epreuve300), bench = QString::number(book.epreuveBench);
    // The unselected first session keeps the 300 m event; the five selected ones get Benchrest.
    QCOMPARE(epreuves, QStringList({e300, bench, bench, bench, bench, bench}));
    // The TIKKA session was not in the grid and keeps its event.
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

void TestSessionCommands::onlyTheActiveTabCounts() {
    SampleLogbook book(h_->path);
    // With no ammunition left in the catalog, the ammunition list on tab 2 has nothing to pick.
    Fixtures::exec(h_->path, "DELETE FROM T_MUNITIONS");
    h_->start();
    selectSessionRows(1, 3);
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<ReplaceValueDialog>(d);
        // An event is picked on tab 1, but tab 2 is then made the active tab.
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(1);
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "Benchrest 100 m");
        Ui::find<QTabWidget>(e, "PageControl")->setCurrentIndex(2);
        [&] { QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxMunitions")->count(), 0); }();
        // OK on the empty tab must report that no value is chosen and keep the dialog open, with
        // the event picked on tab 1 left in place.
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
    // After Cancel, all seven sessions, the TIKKA's included, still have the 300 m event.
    QCOMPARE(
        h_->stored(
              QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idepreuve = %1").arg(book.epreuve300))
            .toInt(),
        7);
}

void TestSessionCommands::replaceFailureChangesNoRow() {
    SampleLogbook book(h_->path);
    // Only the update of book.sessions[3], the fourth SAKO session, is refused.
    Fixtures::exec(h_->path,
                   QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON T_SESSIONS WHEN OLD.F_idx = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'quatrième refusée'); END")
                       .arg(book.sessions[3]));
    h_->start();
    // All six rows are selected, so the refused row is among them.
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
    // No session got stand A, not even the rows handled before the refused one.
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
    // Exactly those three sessions now have stand A.
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idstand = %1").arg(book.standA))
            .toInt(),
        3);
}

void TestSessionCommands::replaceDialogStartsAfresh() {
    SampleLogbook book(h_->path);
    h_->start();
    selectSessionRows(1, 2);
    // Two runs on the same selection. The second one checks that the ammunition picked in the
    // first, and then cancelled, does not carry over.
    for (int run = 0; run < 2; ++run) {
        h_->seam.expectDialog([&](QDialog& d) {
            auto& e = Ui::as<ReplaceValueDialog>(d);
            [&] {
                // Each time the dialog opens, tab 0 is active and every list has no current item,
                // cannot be edited, and is 400 pixels wide.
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
    // Both runs were cancelled, so no session has the SELLIER ammunition.
    QCOMPARE(
        h_->stored(
              QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idmunition = %1").arg(book.sellier))
            .toInt(),
        0);
}

int main(int argc, char** argv) {
    // The application's own object is created before qExec, so the tests run under it;
    // replaceFailureChangesNoRow expects the error to reach its top-level handler.
    CarnetirApplication app(argc, argv);
    TestSessionCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessioncommands.moc"
