// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's export command: the format follows the name chosen, an existing file is kept
// unless the user confirms, a failed write is reported, and nothing is exported without a weapon;
// every save dialog of the program opens beside the logbook.
#include "ExportLogbook.h"
#include "data/Logbook.h"
#include "shell/MainWindow.h"
#include "support/Csv.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/PdfText.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace ExportTests;

// Each test gets a new Harness from init(); cleanup() deletes it inside the callback passed to
// tearDownThenCheck together with the harness's seam, so the window is gone before the next test
// builds its own.
class TestExportCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandWritesTheChosenFormat_data();
    void commandWritesTheChosenFormat();
    void commandKeepsAnExistingFileUnlessConfirmed();
    void commandReportsAFailedWrite();
    void commandNeedsAWeapon();
    void saveDialogsOpenBesideTheLogbook_data();
    void saveDialogsOpenBesideTheLogbook();

private:
    Harness* harness_ = nullptr;
};

// Locale and today are set once for every test: the dialog texts compared below are French, and
// the period line of the PDF ends on 20/03/2026 because of this date.
void TestExportCommand::initTestCase() {
    useFrenchLocale();
    Clock::setToday(QDate(2026, 3, 20));
}

void TestExportCommand::init() {
    harness_ = new Harness;
}

void TestExportCommand::cleanup() {
    tearDownThenCheck(harness_->seam, [&] {
        delete harness_;
        harness_ = nullptr;
    });
}

// The name the save dialog returns decides the format. The last row checks that the extension is
// matched whatever its case. A CSV starts with three leading bytes and then the first two header
// titles; a PDF starts with "%PDF".
void TestExportCommand::commandWritesTheChosenFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("csv") << "vue.csv"
                         << QByteArray("\xEF\xBB\xBF"
                                       "Date;Lieu;");
    QTest::newRow("pdf") << "vue.pdf" << QByteArray("%PDF");
    QTest::newRow("pdf in capitals") << "VUE.PDF" << QByteArray("%PDF");
}

void TestExportCommand::commandWritesTheChosenFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    // The fixture fills the logbook at the harness path before start(), so the window opens with
    // its weapons and sessions already loaded.
    const ExportLogbook fixture(harness_->path);
    harness_->start();
    QCOMPARE(harness_->form->settings().logbookOpen, true);
    QCOMPARE(harness_->form->views().sessions().rowCount(), 3); // the SAKO, this year

    // Emitting aboutToShow runs the menu's enabling update without opening the menu; the action's
    // state is read only after it.
    Q_EMIT Ui::find<QMenu>(harness_->form, "MenuFiles")->aboutToShow();
    QVERIFY(Ui::find<QAction>(harness_->form, "MenuExportView")->isEnabled());

    const QString output = harness_->dir.filePath(name);
    // The scripted seam answers the save dialog with the output path and then expects one
    // information message; Ctrl+E runs the export command.
    harness_->seam.expectSaveFile(output).expectInformation();
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    // CSV is the first filter, and the proposed name ends in .csv whatever format the user then
    // picks.
    QCOMPARE(harness_->seam.lastFileRequest.filter,
             QStringLiteral("Fichiers CSV (*.csv);;Documents PDF (*.pdf)"));
    QCOMPARE(harness_->seam.lastFileRequest.proposedName, QStringLiteral("SAKO - TRG 42.csv"));
    const QByteArray bytes = readAll(output);
    QVERIFY(bytes.startsWith(start));
    // Only the PDF branch needs the external text extractor. QSKIP ends the test there, so the
    // leftover-file check below is not reached when the extractor is missing.
    if (start.startsWith("%PDF")) {
        if (!PdfText::available())
            QSKIP("pdftotext is not installed");
        const QString text = PdfText::read(output);
        // The current year runs from 1 January to the today set in initTestCase, which gives
        // 01/01/2026 to 20/03/2026.
        QVERIFY2(text.contains("Période : L'année en cours, du 01/01/2026 au 20/03/2026"), qPrintable(text));
        QVERIFY(text.contains("SAKO - TRG 42"));
    } else {
        // One header record plus the three sessions of the view.
        QCOMPARE(Csv::parse(bytes).size(), 1 + 3);
    }
    // Nothing but the chosen file: no temporary file left beside it.
    QCOMPARE(QDir(harness_->dir.path())
                 .entryList({"*.csv", "*.pdf", "*.CSV", "*.PDF", "*.tmp"}, QDir::Files | QDir::Hidden),
             QStringList{name});
}

// Three rounds on the same file. A cancelled dialog asks nothing and writes nothing. A declined
// confirmation keeps the old contents. An accepted one replaces them with a fresh CSV.
void TestExportCommand::commandKeepsAnExistingFileUnlessConfirmed() {
    const ExportLogbook fixture(harness_->path);
    harness_->start();
    const QString output = harness_->dir.filePath("vue.csv");
    Fixtures::writeFile(output, "précieux");

    // An empty name stands for a cancelled dialog, so no confirmation is scripted for this first
    // Ctrl+E.
    harness_->seam.expectSaveFile(QString());
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    // The confirmation text is checked exactly, quotes and spaces around the file name included,
    // and it is answered no.
    harness_->seam.expectSaveFile(output).expectConfirm(
        "Le fichier \" vue.csv \" existe déjà !\nRemplacer le fichier existant ?", false);
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(readAll(output), QByteArray("précieux"));

    // This time the confirmation is answered yes. A success message follows, and the file then
    // begins with the CSV leading bytes instead of "précieux".
    harness_->seam.expectSaveFile(output).expectConfirm(QString(), true).expectInformation();
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(readAll(output).startsWith("\xEF\xBB\xBF"));
}

void TestExportCommand::commandReportsAFailedWrite() {
    const ExportLogbook fixture(harness_->path);
    harness_->start();
    // The folder "absent" is never created, so the write must fail. The last shown text must start
    // with the message and the full path, and no file may appear.
    const QString output = harness_->dir.filePath("absent/vue.csv");
    harness_->seam.expectSaveFile(output).expectError();
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(harness_->seam.shownTexts.last().startsWith("Impossible d'écrire le fichier " + output));
    QVERIFY(!QFile::exists(output));
}

void TestExportCommand::commandNeedsAWeapon() {
    // Before the key click, no save dialog or message is scripted on the seam, so any prompt the
    // shortcut raised would not match the script.
    harness_->start(false);
    Q_EMIT Ui::find<QMenu>(harness_->form, "MenuFiles")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(harness_->form, "MenuExportView")->isEnabled());
    // The shortcut stays live but asks nothing.
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
    // The first window is closed before start() is called again on the same harness.
    closeMainWindow(harness_->form);

    // A logbook without weapons: nothing to export either.
    harness_->start(true);
    // No fixture was built on this path, so the logbook that opens here has no weapons.
    QVERIFY(harness_->form->settings().logbookOpen);
    Q_EMIT Ui::find<QMenu>(harness_->form, "MenuFiles")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(harness_->form, "MenuExportView")->isEnabled());
    QTest::keyClick(harness_->form, Qt::Key_E, Qt::ControlModifier);
}

// Each row names the action that leads to a save dialog. An empty button means the action itself
// opens the save dialog; otherwise the button inside the window or dialog the action shows does.
void TestExportCommand::saveDialogsOpenBesideTheLogbook_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button");
    QTest::newRow("sessions export") << "ActionExportView" << QString();
    QTest::newRow("chart picture") << "ActionShowGraphiques"
                                   << "ButtonEnregistrerImage";
    QTest::newRow("stock export") << "ActionShowStock"
                                  << "ButtonExporterStock";
    QTest::newRow("rack state") << "ActionShowRatelier"
                                << "ButtonEtatRatelier";
    QTest::newRow("weapon's document") << "ActionFicheArme"
                                       << "ButtonSaveDocument";
    QTest::newRow("controlled sessions' record") << "ActionShowCarnet"
                                                 << "ButtonImprimerReleve";
}

void TestExportCommand::saveDialogsOpenBesideTheLogbook() {
    QFETCH(QString, action);
    QFETCH(QString, button);
    // The logbook lives in a folder of its own, away from the program's and the data folder.
    const ExportLogbook fixture(harness_->path);
    // A document is attached to the fixture's weapon so the weapon's document dialog has something
    // to save. F_taille 3 matches the three-byte blob in F_contenu.
    Fixtures::insert(harness_->path, "T_DOCUMENTS",
                     {{"F_idarme", QString::number(fixture.sako)},
                      {"F_genre", "'photo'"},
                      {"F_nom", "'arme.png'"},
                      {"F_taille", "3"},
                      {"F_contenu", "X'010203'"}});
    // The logbook file is moved into its own "carnets" subfolder, and harness_->path is updated
    // before start() so the window opens the moved file.
    const QString folder = harness_->dir.filePath(QStringLiteral("carnets"));
    QVERIFY(QDir().mkpath(folder));
    const QString moved = QDir(folder).filePath(QStringLiteral("carnet.db"));
    QVERIFY(QFile::rename(harness_->path, moved));
    harness_->path = moved;
    harness_->start();
    QVERIFY(harness_->form->settings().logbookOpen);
    // The data folder must differ from the logbook's folder, so the proposed folder can only come
    // from where the logbook lives.
    QVERIFY(harness_->form->settings().dataFolder != folder);

    // Each dialog is cancelled.
    const auto clickSave = [&](QWidget* window) {
        // Each use scripts one cancelled save dialog and then clicks the row's button in the given
        // window. Returning Rejected lets the same lambda act as a modal dialog handler.
        harness_->seam.expectSaveFile(QString());
        Ui::find<QPushButton>(window, qPrintable(button))->click();
        return QDialog::Rejected;
    };
    // There are four paths. The export action opens the save dialog directly. The charts and the
    // record are found as child widgets of the window and closed afterwards. The remaining actions
    // show a modal dialog that the scripted handler drives.
    if (button.isEmpty()) {
        harness_->seam.expectSaveFile(QString());
        Ui::find<QAction>(harness_->form, qPrintable(action))->trigger();
    } else if (action == QLatin1String("ActionShowGraphiques")) {
        Ui::find<QAction>(harness_->form, qPrintable(action))->trigger();
        QWidget* charts = Ui::find<QWidget>(harness_->form, "FormGraphiques");
        clickSave(charts);
        charts->close();
    } else if (action == QLatin1String("ActionShowCarnet")) {
        Ui::find<QAction>(harness_->form, qPrintable(action))->trigger();
        QWidget* record = Ui::find<QWidget>(harness_->form, "FormCarnet");
        // The handler for the record's period dialog is scripted before the click, ahead of the
        // save dialog that clickSave scripts.
        harness_->seam.expectDialog([](QDialog&) { return QDialog::Accepted; }); // the period
        clickSave(record);
        record->close();
    } else {
        // The handler is registered before trigger(), since the dialog appears during the trigger
        // and clickSave runs inside it.
        harness_->seam.expectDialog([&](QDialog& d) { return clickSave(&d); });
        Ui::find<QAction>(harness_->form, qPrintable(action))->trigger();
    }
    // Whichever path was taken, the last file request must propose the folder the logbook was
    // moved into.
    QCOMPARE(harness_->seam.lastFileRequest.folder, folder);
}

QTEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
