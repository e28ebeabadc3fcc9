// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the main window: new logbook, open, save a dated copy, compact.
#include "data/Formats.h"
#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/LogbookFixture.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QApplication>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/mount.h>
#include <unistd.h>

namespace {
// Messages the window must show through the seam, compared word for word; they only match because
// initTestCase switches to the French locale.
const QString kOpenError = QStringLiteral("Erreur ouverture de la base de données");
const QString kSameFile =
    QStringLiteral("Le nom et l'emplacement choisi est celui de la base de données ouverte !");
const QString kSaveDone = QStringLiteral("La sauvegarde de la base de données est terminée.");
const QString kSaveFailed = QStringLiteral("Impossible de sauvegarder la base de données.");
} // namespace

// Drives the main window's file commands end to end: each test opens the window on a fresh
// logbook, scripts the seam's dialog answers in the order the command asks for them, triggers the
// action, then checks the settings, caption, views and files on disk.
class TestFileCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newNeedsTheTemplateBeforeAnyDialog();
    void newCreatesALogbookFromTheTemplate();
    void newOntoAnExistingNameIsRefusedAndClosesNothing();
    void newWithoutExtensionGetsDb();
    void newCopyFailureLeavesNothingBehind();
    void openShowsTheLogbook();
    void openRefusesWhatIsNotALogbook_data();
    void openRefusesWhatIsNotALogbook();
    void openLogbookWithoutWeaponsShowsEmptyViews();
    void saveProposesADatedName();
    void saveOntoTheOpenFileIsRefused_data();
    void saveOntoTheOpenFileIsRefused();
    void saveOntoExistingFileAnsweredCancelDoesNothing();
    void saveReplacesAnEarlierCopyAndReopens();
    void saveOntoAFullDiskKeepsTheEarlierCopy();
    void saveReportsAFailedReconnection();
    void saveOfAWalLogbookHoldsItsLastRows();
    void commandsWithoutLogbookDoNothing();
    void compactRightAfterAnAdd();

private:
    // Opens the main window on the given logbook path; an empty path starts it with no logbook
    // open.
    void start(const QString& logbook);
    // Rebuilt by every init, so each test gets its own temporary folder and logbook; the raw
    // pointers below point into it and stay valid only until the next init replaces it.
    std::unique_ptr<LogbookFixture<ScriptedSeam>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedSeam* seam_ = nullptr;
    // Temporary folder holding the logbook, the app folder, the config file and any copies a test
    // makes.
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    MainWindow* form_ = nullptr;
    QString appDir_;
    // Path of the fixture's logbook, the one most tests open.
    QString path_;
    // Config file the window writes its settings to, read back to check what it stored.
    QString config_;
};

// Runs once: the French locale makes the messages match the constants above, and the fixed day
// makes the dated name proposed by Save predictable.
void TestFileCommands::initTestCase() {
    useFrenchLocale();
    Clock::setToday(QDate(2025, 5, 31));
}

// Every test starts from a new fixture, so files, links and rows made by one test never reach the
// next.
void TestFileCommands::init() {
    fixture_ = std::make_unique<LogbookFixture<ScriptedSeam>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    dm_ = &fixture_->logbook;
    path_ = fixture_->path;
    appDir_ = dir_->filePath("app");
    QDir().mkpath(appDir_ + "/Scripts");
    // New copies this template, so it must be present before the window starts;
    // newNeedsTheTemplateBeforeAnyDialog deletes it to test that case.
    QFile::copy(Fixtures::templatePath(), appDir_ + "/Scripts/DataBaseScript.db");
    config_ = dir_->filePath("Carnetir.cfg");
}

// Closes the window inside the teardown, so the fixture's checks run only after the window has let
// go of the logbook.
void TestFileCommands::cleanup() {
    tearDownThenCheck(fixture_, [&] { closeMainWindow(form_); });
}

void TestFileCommands::start(const QString& logbook) {
    openMainWindow(form_, *dm_, appDir_, config_, logbook);
}

// The template is removed after the window has opened; only the error is scripted, no file dialog,
// and the logbook already open must stay open.
void TestFileCommands::newNeedsTheTemplateBeforeAnyDialog() {
    start(path_);
    QFile::remove(appDir_ + "/Scripts/DataBaseScript.db");
    seam_->expectError("Le fichier \"DataBaseScript.db\" n'a pas été trouvé dans le dossier des Scripts.\n"
                       "Une réinstallation du programme pourra réparer ce fichier.");
    Ui::find<QAction>(form_, "ActionNewDataBase")->trigger();
    QVERIFY(form_->settings().logbookOpen);
}

// One weapon goes into the old logbook so the views hold one row; zero rows afterwards shows the
// window really switched to the new file.
void TestFileCommands::newCreatesALogbookFromTheTemplate() {
    Fixtures::addArme(path_, {});
    start(path_);
    QCOMPARE(form_->views().weapons().rowCount(), 1);
    const QString target = dir_->filePath("Nouveau carnet été.db");
    seam_->expectSaveFile(target);
    Ui::find<QAction>(form_, "ActionNewDataBase")->trigger();
    QCOMPARE(seam_->lastFileRequest.title, QStringLiteral("Créer une nouvelle base de données"));
    QCOMPARE(seam_->lastFileRequest.folder, form_->settings().dataFolder);
    QCOMPARE(seam_->lastFileRequest.filter, QStringLiteral("Fichiers db (*.db)"));
    QCOMPARE(seam_->lastFileRequest.proposedName, QString());
    // The new logbook must be a byte-for-byte copy of the template.
    QCOMPARE(Fixtures::fileBytes(target), Fixtures::fileBytes(Fixtures::templatePath()));
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->settings().logbookPath, target);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [Nouveau carnet été.db]"));
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QString());
    // Written at once, not only at exit.
    QVERIFY(QString::fromUtf8(Fixtures::fileBytes(config_)).contains("DBName=" + target + "\n"));
}

// An existing file picked for New gets a warning; the current logbook stays open and the other
// file's bytes, read before the command, must not change.
void TestFileCommands::newOntoAnExistingNameIsRefusedAndClosesNothing() {
    start(path_);
    const QString other = Fixtures::newLogbook(dir_->path(), "autre.db");
    Fixtures::exec(other, "INSERT INTO T_NOTES (F_name) VALUES ('garder')");
    const QByteArray before = Fixtures::fileBytes(other);
    seam_->expectSaveFile(other);
    seam_->expectWarning("La base de données \" autre.db \" existe déjà,\n"
                         "veuillez changer de nom pour la nouvelle base de données.");
    Ui::find<QAction>(form_, "ActionNewDataBase")->trigger();
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->settings().logbookPath, path_);
    QVERIFY(dm_->isOpen());
    QCOMPARE(Fixtures::fileBytes(other), before);
}

// With no logbook open, a name typed without an extension is given ".db"; the file is created
// under that name and opened.
void TestFileCommands::newWithoutExtensionGetsDb() {
    start(QString());
    seam_->expectSaveFile(dir_->filePath("sans extension"));
    Ui::find<QAction>(form_, "ActionNewDataBase")->trigger();
    QCOMPARE(form_->settings().logbookPath, dir_->filePath("sans extension.db"));
    QVERIFY(QFileInfo::exists(dir_->filePath("sans extension.db")));
    QVERIFY(form_->settings().logbookOpen);
}

// The target sits in a folder that does not exist, so the template copy fails. The new path is
// still recorded, but no logbook is open and the missing folder is not created.
void TestFileCommands::newCopyFailureLeavesNothingBehind() {
    start(path_);
    const QString target = dir_->filePath("absent/nouveau.db");
    seam_->expectSaveFile(target);
    seam_->expectError("Erreur de copie du fichier \"DataBaseScript.db\" vers sa nouvelle destination");
    Ui::find<QAction>(form_, "ActionNewDataBase")->trigger();
    QVERIFY(!form_->settings().logbookOpen);
    QVERIFY(!dm_->isOpen());
    QCOMPARE(form_->settings().logbookPath, target);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [carnet.db]")); // caption unchanged
    QVERIFY(!QFileInfo::exists(dir_->filePath("absent")));
    // Commands on data now do nothing.
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
}

// Rows are added after the window starts with no logbook, so they can only appear through the Open
// command, reached here by its Ctrl+O shortcut.
void TestFileCommands::openShowsTheLogbook() {
    start(QString());
    const int id = Fixtures::addArme(path_, {"SAKO", "TRG 42"});
    Fixtures::addSession(path_, {id, QDate(2025, 5, 1), 12});
    seam_->expectOpenFile(path_);
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(seam_->lastFileRequest.title, QStringLiteral("Ouvrir une base de données"));
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [carnet.db]"));
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QStringLiteral("SAKO - TRG 42"));
    QCOMPARE(form_->views().sessions().rowCount(), 1);

    seam_->expectOpenFile(QString()); // cancelled: nothing changes
    Ui::find<QAction>(form_, "ActionOpenDatabase")->trigger();
    QVERIFY(form_->settings().logbookOpen);
}

// A null content means no file is written at all; QByteArray("") is empty but not null, so the
// last row does create a zero-byte file.
void TestFileCommands::openRefusesWhatIsNotALogbook_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a name typed for a file that does not exist") << "inexistant.db" << QByteArray();
    QTest::newRow("a text file") << "texte.db" << QByteArray("pas une base");
    QTest::newRow("an empty file") << "vide.db" << QByteArray("");
}

void TestFileCommands::openRefusesWhatIsNotALogbook() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const int id = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {id, QDate(2025, 5, 1)});
    start(path_);
    const QString chosen = dir_->filePath(name);
    // Only the rows with content, the empty one included, get a file on disk.
    if (!content.isNull())
        Fixtures::writeFile(chosen, content);
    seam_->expectOpenFile(chosen);
    seam_->expectError(kOpenError);
    Ui::find<QAction>(form_, "ActionOpenDatabase")->trigger();
    // A refused open also closes the logbook that was open before: path cleared, bare caption,
    // both views empty.
    QVERIFY(!form_->settings().logbookOpen);
    QCOMPARE(form_->settings().logbookPath, QString());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir"));
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(form_->views().sessions().rowCount(), 0);
    // For the name with no file, Open must not create it; for the others, the file must still be
    // there with the same bytes.
    QCOMPARE(QFileInfo::exists(chosen), !content.isNull()); // nothing created
    if (!content.isNull())
        QCOMPARE(Fixtures::fileBytes(chosen), content);
}

// A logbook with no weapons replaces one that had a weapon and a session; every view and the panel
// title must come back empty.
void TestFileCommands::openLogbookWithoutWeaponsShowsEmptyViews() {
    const int id = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {id, QDate(2025, 5, 1)});
    start(path_);
    const QString empty = Fixtures::newLogbook(dir_->path(), "vide.db");
    seam_->expectOpenFile(empty);
    Ui::find<QAction>(form_, "ActionOpenDatabase")->trigger();
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(form_->views().sessions().rowCount(), 0);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QString());
}

// Save reached by Ctrl+S; the empty answer cancels the dialog, so only the request itself is
// checked.
void TestFileCommands::saveProposesADatedName() {
    start(path_);
    seam_->expectSaveFile(QString());
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(seam_->lastFileRequest.title, QStringLiteral("Enregistrer la base de données sous..."));
    // The proposed name is the fixed day from initTestCase written as day, month and year, then a
    // dash and the open logbook's file name.
    QCOMPARE(seam_->lastFileRequest.proposedName, QStringLiteral("31052025-carnet.db"));
    QCOMPARE(seam_->lastFileRequest.defaultSuffix, QStringLiteral("db"));
    QVERIFY(form_->settings().logbookOpen);
}

// Four spellings of the open logbook's own path: by letter case, through a "..", through a
// symbolic link and through a hard link; the two links are made in the test itself.
void TestFileCommands::saveOntoTheOpenFileIsRefused_data() {
    QTest::addColumn<QString>("spelling");
    QTest::newRow("another letter case") << "CARNET.DB";
    QTest::newRow("a relative part") << "app/../carnet.db";
    QTest::newRow("a symbolic link") << "lien.db";
    QTest::newRow("a hard link") << "dur.db";
}

void TestFileCommands::saveOntoTheOpenFileIsRefused() {
    QFETCH(QString, spelling);
    QFile::link(path_, dir_->filePath("lien.db"));
    // POSIX link returns 0 once the second name shares the logbook's inode.
    QVERIFY(::link(QFile::encodeName(path_).constData(),
                   QFile::encodeName(dir_->filePath("dur.db")).constData()) == 0);
    Fixtures::addArme(path_, {});
    start(path_);
    // The bytes are read before Save, so any write to the open file would show up in the
    // comparison.
    const QByteArray before = Fixtures::fileBytes(path_);
    seam_->expectSaveFile(dir_->path() + "/" + spelling);
    seam_->expectWarning(kSameFile);
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    QCOMPARE(Fixtures::fileBytes(path_), before);
    QVERIFY(form_->settings().logbookOpen);
    QVERIFY(dm_->isOpen());
}

// A confirmation answered No leaves the earlier file as it was and must not leave a transaction
// open on the logbook.
void TestFileCommands::saveOntoExistingFileAnsweredCancelDoesNothing() {
    start(path_);
    const QString other = dir_->filePath("copie.db");
    Fixtures::writeFile(other, "ancienne copie");
    seam_->expectSaveFile(other);
    seam_->expectConfirm(
        "La base de données \" copie.db \" existe déjà !\nRemplacer la base de données existante ?", false);
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    QCOMPARE(Fixtures::fileBytes(other), QByteArray("ancienne copie"));
    QVERIFY(dm_->isOpen());
    QVERIFY(!dm_->transaction().active()); // nothing held between commands
}

// An earlier copy of filler bytes sits under the dated name; once replacement is confirmed, the
// logbook is copied over it and reopened on its original path.
void TestFileCommands::saveReplacesAnEarlierCopyAndReopens() {
    Fixtures::addArme(path_, {"SAKO", "TRG 42"});
    start(path_);
    const QString copy = dir_->filePath("31052025-carnet.db");
    Fixtures::writeFile(copy, QByteArray(100000, 'x'));
    seam_->expectSaveFile(copy);
    seam_->expectConfirm(QString(), true);
    seam_->expectInformation(kSaveDone);
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    // Replaced entirely by a copy of the logbook, page for page (only the header's counters differ).
    QCOMPARE(Fixtures::fileBytes(copy).size(), Fixtures::fileBytes(path_).size());
    QCOMPARE(Fixtures::integrityCheck(copy), QStringLiteral("ok"));
    QCOMPARE(Fixtures::scalar(copy, "SELECT F_marque || F_modele FROM T_ARMES").toString(),
             QStringLiteral("SAKOTRG 42"));
    QVERIFY(form_->settings().logbookOpen);
    QVERIFY(!dm_->transaction().active());
    QCOMPARE(form_->settings().logbookPath, path_);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [carnet.db]"));
    QCOMPARE(form_->views().weapons().rowCount(), 1); // still shown
    // Two entries: the logbook and the new copy. Hidden is included and the pattern matches "-wal"
    // and "-journal" names too, so any leftover temporary or journal file would make the count
    // larger.
    QCOMPARE(QDir(dir_->path()).entryList({"*.db*"}, QDir::Files | QDir::Hidden).size(),
             2); // no temporary left
}

// Runs Save against a tmpfs too small for the copy; the earlier copy on it must come through
// unchanged and the logbook must be reopened intact.
void TestFileCommands::saveOntoAFullDiskKeepsTheEarlierCopy() {
    // A logbook bigger than the small disk it is copied to.
    Fixtures::exec(path_, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 3000) "
                          "INSERT INTO T_NOTES (F_name, F_note) SELECT 'note', hex(randomblob(200)) FROM n");
    const QString disk = dir_->filePath("petit");
    QDir().mkpath(disk);
    // Mounting needs privileges the test run may lack, so the test is skipped rather than failed.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("mounting a small tmpfs is refused on this machine");
    const QString copy = disk + "/copie.db";
    Fixtures::writeFile(copy, "copie précédente");
    start(path_);
    seam_->expectSaveFile(copy);
    seam_->expectConfirm(QString(), true);
    seam_->expectError(kSaveFailed);
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    // Read before unmounting, since afterwards the folder would show the empty directory
    // underneath rather than the small disk.
    const QByteArray kept = Fixtures::fileBytes(copy);
    const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    ::umount(QFile::encodeName(disk).constData());
    QCOMPARE(kept, QByteArray("copie précédente"));
    QCOMPARE(left, QStringList{"copie.db"});
    QVERIFY(form_->settings().logbookOpen); // reopened
    QCOMPARE(Fixtures::integrityCheck(path_), QStringLiteral("ok"));
}

void TestFileCommands::saveOfAWalLogbookHoldsItsLastRows() {
    // Another program set the logbook in WAL mode and keeps it open: the last rows stay in the log.
    Fixtures::exec(path_, "PRAGMA journal_mode=WAL");
    // A second connection stays open during the save, so the log is not folded back into the main
    // file when the window's own connection closes.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path_).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // A statement makes this connection actually read the database instead of only holding a
    // handle.
    QCOMPARE(sqlite3_exec(other, "SELECT COUNT(*) FROM T_ARMES", nullptr, nullptr, nullptr), SQLITE_OK);
    start(path_);
    // The row added through the window lands in the WAL log, not in the main file.
    QVERIFY(dm_->write(Logbook::WriteKind::Insert, "x", [](Query& q) {
        q.setSql("INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('DANS-LE-JOURNAL', 'B')");
        q.exec();
    }));
    const QString copy = dir_->filePath("copie.db");
    seam_->expectSaveFile(copy);
    seam_->expectInformation(kSaveDone);
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    // Closed only after Save, so the log was still in use during the copy; the copy must still
    // contain the row.
    sqlite3_close(other);
    QCOMPARE(Fixtures::integrityCheck(copy), QStringLiteral("ok"));
    QCOMPARE(Fixtures::scalar(copy, "SELECT F_marque FROM T_ARMES").toString(),
             QStringLiteral("DANS-LE-JOURNAL"));
}

// The scripted callback renames the logbook while the success message is on screen, so reopening
// it afterwards must fail and leave no logbook open.
void TestFileCommands::saveReportsAFailedReconnection() {
    Fixtures::addArme(path_, {});
    start(path_);
    // While the copy is reported, the open file disappears: it cannot be reconnected.
    seam_->expectSaveFile(dir_->filePath("copie.db"));
    seam_->expectInformation(kSaveDone).then([&] { QFile::rename(path_, path_ + ".parti"); });
    seam_->expectError("Impossible de reconnecter la base de données.");
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    QVERIFY(!form_->settings().logbookOpen);
    QCOMPARE(form_->settings().logbookPath, QString());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir"));
    // Reconnecting must not create an empty file under the old name.
    QVERIFY(!QFileInfo::exists(path_)); // not recreated
    QCOMPARE(form_->views().weapons().rowCount(), 0);
}

// With no logbook open, Save (by shortcut and by action) and Compact are triggered with no dialog
// scripted, and no logbook may end up open.
void TestFileCommands::commandsWithoutLogbookDoNothing() {
    start(QString());
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    Ui::find<QAction>(form_, "ActionCompactDataBase")->trigger();
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    QVERIFY(!form_->settings().logbookOpen);
}

// SQLite cannot VACUUM inside a transaction, so the write must have ended its transaction before
// Compact runs, and Compact must not leave one open.
void TestFileCommands::compactRightAfterAnAdd() {
    start(path_);
    QVERIFY(dm_->write(Logbook::WriteKind::Insert, "x", [](Query& q) {
        q.setSql("INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('A', 'B')");
        q.exec();
    }));
    QVERIFY(!dm_->transaction().active());
    seam_->expectPlain("La base de données a été compacté avec succès !");
    Ui::find<QAction>(form_, "ActionCompactDataBase")->trigger();
    QVERIFY(!dm_->transaction().active());
}

// The application object is built first, so the windows the tests open have a running Qt
// application; qExec then runs every private slot above.
int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestFileCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filecommands.moc"
