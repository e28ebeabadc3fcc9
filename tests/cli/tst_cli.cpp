// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli run as a user runs it, on small logbooks: outputs, exit codes, and logbooks left
// exactly as they were.
#include "CliRun.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "reports/SessionsExport.h"
#include "support/Csv.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/PdfText.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace CliTests;

// Each slot runs carnetir-cli as a separate process through cli(). It then checks the exit code,
// standard output and error, and the exact bytes of the files before and after the run.
class TestCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The French locale makes the in-process export compare like for like with the tool's output.
    // A missing tool binary stops every test at once.
    void initTestCase();

    void helpIsFrenchOnStandardOutput_data();
    void helpIsFrenchOnStandardOutput();
    void usageErrorsExitWithTwo_data();
    void usageErrorsExitWithTwo();
    void messagesNameTheToolAndTheCommand_data();
    void messagesNameTheToolAndTheCommand();
    void whatIsNotALogbookExitsWithThree_data();
    void whatIsNotALogbookExitsWithThree();
    void readCommandsLeaveTheLogbookUnchanged_data();
    void readCommandsLeaveTheLogbookUnchanged();
    void verifyCountsAndChecks();
    void verifyReportsADamagedLogbook();
    void exportWritesTheWindowsCsv();
    void exportOfAllWeaponsNamesThem();
    void exportKeepsToThePeriod_data();
    void exportKeepsToThePeriod();
    void interruptedWriteIsLeftAlone_data();
    void interruptedWriteIsLeftAlone();
    void failedWritesExitWithFour_data();
    void failedWritesExitWithFour();
    void backupIsConsistentWhileTheLogbookIsInUse();
    void noticeGivesTheVerdict_data();
    void noticeGivesTheVerdict();
    void noticeOnALogbookWithoutRegister();
    void noticeFollowsTheUsersRules();
    void recordPrintsTheControlledSessions();

private:
    // The _data slots build their logbooks here. The files outlive each _data slot, so the rows
    // can find them later by path, for example usage/carnet.db.
    QTemporaryDir dir_;
};

void TestCli::initTestCase() {
    useFrenchLocale();
    QVERIFY(QFile::exists(QStringLiteral(CARNETIR_CLI)));
}

void TestCli::helpIsFrenchOnStandardOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("tool") << QStringList{"--help"} << "Utilisation : carnetir-cli COMMANDE";
    QTest::newRow("tool, short") << QStringList{"-h"} << "Codes de sortie :";
    // Each of the six commands must print its own usage when --help follows the command's name.
    for (const char* command : {"verifier", "sauvegarder", "exporter", "avis", "releve", "scores"})
        QTest::newRow(command) << QStringList{command, "--help"}
                               << QStringLiteral("Utilisation : carnetir-cli %1 BASE").arg(command);
    // A -h given after the positional arguments must still print the exporter's help, checked
    // through one of its options.
    QTest::newRow("help after the arguments") << QStringList{"exporter", "a.db", "b.csv", "-h"} << "--arme N";
    // Only the leading "carnetir-cli 1." is checked, so later parts of the version number may
    // change freely.
    QTest::newRow("version") << QStringList{"--version"} << "carnetir-cli 1.";
}

void TestCli::helpIsFrenchOnStandardOutput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(usage), qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

void TestCli::usageErrorsExitWithTwo_data() {
    // The logbook is built here, in the _data slot, so it already exists when each row runs. The
    // output sortie.csv must never come to exist.
    QDir().mkpath(dir_.path() + "/usage");
    const CliLogbook logbook(dir_.path() + "/usage");
    const QString out = dir_.filePath("usage/sortie.csv");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "commande manquante";
    QTest::newRow("unknown command") << QStringList{"effacer", logbook.path} << "commande inconnue : effacer";
    // With no logbook given, the tool must report one expected argument against zero given.
    QTest::newRow("missing argument") << QStringList{"verifier"} << "1 argument(s) attendu(s), 0 donné(s)";
    QTest::newRow("extra argument") << QStringList{"verifier", logbook.path, "x"} << "attendu(s), 2 donné(s)";
    QTest::newRow("unknown option") << QStringList{"exporter", logbook.path, out, "--tout"}
                                    << "option inconnue : --tout";
    QTest::newRow("option without value")
        << QStringList{"exporter", logbook.path, out, "--du"} << "option incomplète";
    // 30/02/2026 has the right form but is not a real day.
    QTest::newRow("impossible date") << QStringList{"exporter", logbook.path, out, "--du", "30/02/2026"}
                                     << "date invalide pour --du : 30/02/2026";
    // Only day/month/year is accepted, so an ISO date is a usage error.
    QTest::newRow("date in another form")
        << QStringList{"avis", logbook.path, "--date", "2026-02-01"} << "date invalide pour --date";
    QTest::newRow("dates reversed") << QStringList{"exporter",   logbook.path, out,         "--du",
                                                   "02/03/2026", "--au",       "01/03/2026"}
                                    << "après la date --au";
    QTest::newRow("option given twice")
        << QStringList{"exporter", logbook.path, out, "--du", "01/01/2026", "--du", "01/02/2026"}
        << "option donnée plusieurs fois : --du";
    QTest::newRow("weapon not a number")
        << QStringList{"exporter", logbook.path, out, "--arme", "SAKO"} << "numéro d'arme invalide : SAKO";
    QTest::newRow("weapon unknown") << QStringList{"exporter", logbook.path, out, "--arme", "999"}
                                    << "aucune arme n'a le numéro 999";
    // The three commands that write a file must each refuse an output path equal to the logbook's
    // own path.
    QTest::newRow("export onto the logbook") << QStringList{"exporter", logbook.path, logbook.path}
                                             << "la sortie ne peut pas être la base de données elle-même";
    QTest::newRow("backup onto the logbook") << QStringList{"sauvegarder", logbook.path, logbook.path}
                                             << "la sortie ne peut pas être la base de données elle-même";
    QTest::newRow("record onto the logbook") << QStringList{"releve", logbook.path, logbook.path}
                                             << "la sortie ne peut pas être la base de données elle-même";
}

void TestCli::usageErrorsExitWithTwo() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Rows that never name the logbook still compare its bytes. This proves that no usage error
    // touches it.
    const QString logbook = dir_.filePath("usage/carnet.db");
    const QByteArray before = readAll(logbook);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(dir_.filePath("usage/sortie.csv")));
    QCOMPARE(readAll(logbook), before);
}

void TestCli::messagesNameTheToolAndTheCommand_data() {
    QDir().mkpath(dir_.path() + "/prefix");
    const CliLogbook logbook(dir_.path() + "/prefix");
    const QString text = dir_.filePath("prefix/texte.db");
    Fixtures::writeFile(text, "ceci n'est pas une base de données\n");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Every message on standard error must begin with the tool's name and the first argument,
    // whatever the command or the exit code.
    QTest::newRow("usage") << QStringList{"verifier", logbook.path, "x"} << 2;
    QTest::newRow("opening") << QStringList{"avis", text} << 3;
    QTest::newRow("a command's own check") << QStringList{"ratelier", logbook.path, "sortie.txt"} << 2;
    // With rga, the words that follow belong to rga itself, and the row still expects exit code 2
    // with the prefix.
    QTest::newRow("a command without a logbook") << QStringList{"rga", "effacer", "x"} << 2;
    // text.db.csv is never written, so reading it fails, and that failure is expected to exit with
    // 4.
    QTest::newRow("a file to import") << QStringList{"importer", logbook.path, text + ".csv"} << 4;
    QTest::newRow("a logbook to merge") << QStringList{"fusionner", logbook.path, text} << 3;
}

void TestCli::messagesNameTheToolAndTheCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith("carnetir-cli " + arguments.at(0) + " : "), qPrintable(run.err));
}

void TestCli::whatIsNotALogbookExitsWithThree_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    const QString folder = dir_.path() + "/foreign";
    QDir().mkpath(folder);
    Fixtures::writeFile(folder + "/texte.db", "ceci n'est pas une base de données\n");
    sqlite3* other = nullptr;
    // sqlite3_open creates autre.db as a valid database with a T_ARMES table. The tool must still
    // refuse it as not being a Carnetir logbook.
    sqlite3_open(QFile::encodeName(folder + "/autre.db").constData(), &other);
    sqlite3_exec(other, "CREATE TABLE T_ARMES (F_idx INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Four cases for each of six commands give twenty-four rows.
    for (const char* command : {"verifier", "sauvegarder", "exporter", "avis", "releve", "scores"}) {
        QTest::addRow("%s, missing file", command)
            << command << folder + "/absent.db" << folder + "/absent.db n'existe pas.";
        QTest::addRow("%s, text file", command) << command << folder + "/texte.db"
                                                << "n'est pas une base de données Carnetir";
        QTest::addRow("%s, another database", command) << command << folder + "/autre.db"
                                                       << "n'est pas une base de données Carnetir";
        QTest::addRow("%s, a folder", command)
            << command << folder << folder + " est un dossier, pas une base de données Carnetir.";
    }
}

void TestCli::whatIsNotALogbookExitsWithThree() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // readAll returns empty bytes for anything it cannot open, so the missing file and the folder
    // also pass the before-and-after comparison.
    const QByteArray before = readAll(file);
    QStringList arguments{command, file};
    // Commands that write are given an output path. The refusal must happen before that path is
    // created.
    if (command == "sauvegarder" || command == "exporter" || command == "releve")
        arguments << dir_.filePath("foreign/sortie");
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir_.filePath("foreign/sortie")));
    QCOMPARE(readAll(file), before);
}

void TestCli::readCommandsLeaveTheLogbookUnchanged_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("verifier") << QStringList{"verifier"} << 0;
    QTest::newRow("exporter") << QStringList{"exporter", "sortie.csv"} << 0;
    QTest::newRow("exporter one weapon") << QStringList{"exporter", "sortie.csv", "--arme", "1"} << 0;
    QTest::newRow("sauvegarder") << QStringList{"sauvegarder", "copie.db"} << 0;
    // The CliLogbook has no controlled sessions, so avis reports that the conditions are not met
    // and exits with 1.
    QTest::newRow("avis") << QStringList{"avis", "--date", "01/03/2026"} << 1;
    QTest::newRow("releve") << QStringList{"releve", "releve.pdf"} << 0;
    QTest::newRow("scores") << QStringList{"scores"} << 0;
}

void TestCli::readCommandsLeaveTheLogbookUnchanged() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const QByteArray before = readAll(logbook.path);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The logbook goes in at index 1, so any output file named in the row sits at index 2.
    arguments.insert(1, logbook.path);
    // The run happens in the temporary folder, so relative outputs such as copie.db land beside
    // the logbook.
    const Run run = cli(arguments, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(readAll(logbook.path) == before);
    // Nothing left beside it either (no journal), only the output asked for.
    QStringList filesAfter = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Only the requested output may be new. For avis, index 2 is "--date", which matches no file,
    // so removeOne leaves the list unchanged.
    if (arguments.size() > 2)
        filesAfter.removeOne(arguments.at(2));
    QCOMPARE(filesAfter, filesBefore);
}

void TestCli::verifyCountsAndChecks() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const Run run = cli({"verifier", logbook.path});
    QCOMPARE(run.exitCode, 0);
    // The counts follow from CliLogbook: two weapons, three SAKO sessions plus one TIKKA session,
    // and one note.
    QCOMPARE(run.out, QStringLiteral(
                          "Base de données : %1\nIntégrité : correcte\nArmes : 2\nSessions : 4\nNotes : 1\n")
                          .arg(logbook.path));
    QCOMPARE(run.err, QString());
}

void TestCli::verifyReportsADamagedLogbook() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // An index whose declared column is not the one it holds: its entries no longer match.
    Fixtures::exec(logbook.path, "CREATE INDEX I_TIRS ON T_SESSIONS(F_tirs)");
    // sqlite_master can only be edited with writable_schema on. After the edit, the index's
    // declared column no longer matches the entries it holds.
    Fixtures::exec(logbook.path,
                   "PRAGMA writable_schema = ON; "
                   "UPDATE sqlite_master SET sql = 'CREATE INDEX I_TIRS ON T_SESSIONS(F_idarme)' "
                   "WHERE name = 'I_TIRS'; PRAGMA writable_schema = OFF;");
    const QByteArray before = readAll(logbook.path);
    const Run run = cli({"verifier", logbook.path});
    // A damaged logbook exits with 1. The index is named on standard output, the warning appears
    // on standard error, and the file stays unchanged.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains("I_TIRS"), qPrintable(run.out));
    QVERIFY(!run.out.contains("correcte"));
    QVERIFY(run.err.contains("présente des défauts"));
    QVERIFY(readAll(logbook.path) == before);
}

void TestCli::exportWritesTheWindowsCsv() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const QString output = dir.filePath("sako.csv");
    const Run run = cli({"exporter", logbook.path, output, "--arme", QString::number(logbook.sako)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("3 session(s) exportée(s) dans %1\n").arg(output));

    // The window's export of the same view, in the same locale, is the same file.
    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(logbook.path));
    views.loadSessions(logbook.sako, Periods::All, true, QDate(2026, 3, 1));
    QCOMPARE(readAll(output), SessionsExport::csv({{"SAKO - TRG 42", &views.sessions()}}, false));
    const QList<QStringList> records = Csv::parse(readAll(output));
    QCOMPARE(records.size(), 4);
    // "13" is the 10 + 3 shots of the 3 February session, and "3,25" is 13 × 0.25 written with a
    // comma. The stand's semicolon and the two-line result each stay inside one field, and the
    // ammunition label is led by an apostrophe.
    QCOMPARE(records.at(1), (QStringList{"03/02/2026", "Stand de la Forêt; nord", "", "'=LAPUA - Scenar",
                                         "13", "", "", "", "", "3,25", "98\n97", ""}));
}

void TestCli::exportOfAllWeaponsNamesThem() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const QString output = dir.filePath("tout.csv");
    const Run run = cli({"exporter", logbook.path, output});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> records = Csv::parse(readAll(output));
    // Five records are a header plus four sessions. TIKKA's 2025 session comes after SAKO's 2026
    // ones, so rows are grouped by weapon before date.
    QCOMPARE(records.size(), 5);
    QCOMPARE(records.at(0).mid(0, 2), (QStringList{"Arme", "Date"}));
    QStringList weapons;
    for (const QStringList& record : records.mid(1))
        weapons << record.at(0) + " " + record.at(1);
    QCOMPARE(weapons, (QStringList{"SAKO - TRG 42 03/02/2026", "SAKO - TRG 42 10/02/2026",
                                   "SAKO - TRG 42 24/02/2026", "TIKKA - T3x 01/06/2025"}));
}

void TestCli::exportKeepsToThePeriod_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("dates");
    // Both bounds are inclusive: --du 10/02/2026 keeps 10/02, and --au 10/02/2026 keeps it too,
    // along with TIKKA's earlier session.
    QTest::newRow("from") << QStringList{"--du", "10/02/2026"} << QStringList{"10/02/2026", "24/02/2026"};
    QTest::newRow("to") << QStringList{"--au", "10/02/2026"}
                        << QStringList{"03/02/2026", "10/02/2026", "01/06/2025"};
    // Day and month without leading zeros are accepted.
    QTest::newRow("from and to, short date")
        << QStringList{"--du", "4/2/2026", "--au", "23/02/2026"} << QStringList{"10/02/2026"};
    // A period with no sessions still exits with 0 and writes only the header.
    QTest::newRow("nothing in it") << QStringList{"--du", "01/01/2027"} << QStringList{};
}

void TestCli::exportKeepsToThePeriod() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, dates);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const QString output = dir.filePath("periode.csv");
    const Run run = cli(QStringList{"exporter", logbook.path, output} + options);
    QCOMPARE(run.exitCode, 0);
    QStringList written;
    for (const QStringList& record : Csv::parse(readAll(output)).mid(1))
        written << record.at(1);
    QCOMPARE(written, dates);
}

void TestCli::interruptedWriteIsLeftAlone_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("verifier") << QStringLiteral("verifier");
    QTest::newRow("exporter") << QStringLiteral("exporter");
}

void TestCli::interruptedWriteIsLeftAlone() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // A process that dies in the middle of a write, its journal left beside the file.
    const pid_t child = fork();
    // The child process holds a transaction open, and cache_size = 1 pushes its pages out to the
    // file early. _exit then ends it without a commit or a close, leaving a rollback journal
    // beside the logbook.
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(logbook.path).constData(), &db);
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 2000; ++i)
            sqlite3_exec(
                db, "INSERT INTO T_NOTES (F_name, F_note) VALUES (hex(randomblob(40)), hex(randomblob(300)))",
                nullptr, nullptr, nullptr);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(QFileInfo(logbook.path + "-journal").size() > 0);
    const QByteArray before = readAll(logbook.path);
    const QByteArray journal = readAll(logbook.path + "-journal");

    QFETCH(QString, command);
    QStringList arguments{command, logbook.path};
    if (command == "exporter")
        arguments << dir.filePath("s.csv");
    const Run run = cli(arguments);
    // The tool refuses with exit code 4 and leaves both the logbook and its journal byte for byte
    // as they were.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("porte une écriture interrompue"), qPrintable(run.err));
    QVERIFY(readAll(logbook.path) == before);
    QVERIFY(readAll(logbook.path + "-journal") == journal);
    // The program itself puts it back, and the tool then reads it.
    {
        Logbook program;
        QVERIFY(program.open(logbook.path));
        program.query().setSql("SELECT COUNT(*) FROM T_NOTES");
        program.query().open();
        // Opening the logbook through Logbook rolls back the 2000 uncommitted inserts, leaving
        // CliLogbook's single note.
        QCOMPARE(program.query().intAt(0), 1);
        program.close();
    }
    QCOMPARE(cli({"verifier", logbook.path}).exitCode, 0);
}

void TestCli::failedWritesExitWithFour_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("exporter") << QStringList{"exporter", "LOGBOOK", "absent/sortie.csv"};
    QTest::newRow("sauvegarder") << QStringList{"sauvegarder", "LOGBOOK", "absent/copie.db"};
}

void TestCli::failedWritesExitWithFour() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Index 1 takes the real logbook path. The relative output then points into a folder named
    // absent that does not exist in the working folder.
    arguments.replace(1, logbook.path);
    const Run run = cli(arguments, dir.path());
    QCOMPARE(run.exitCode, 4);
    // The failure must name the output exactly as given and print nothing on standard output.
    QVERIFY2(run.err.contains("impossible d'écrire " + arguments.at(2)), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void TestCli::backupIsConsistentWhileTheLogbookIsInUse() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // In WAL mode, committed rows can sit in the write-ahead file rather than the main database
    // file.
    Fixtures::exec(logbook.path, "PRAGMA journal_mode = WAL");

    // The program has the logbook open (and holds it) ...
    Logbook program;
    QVERIFY(program.open(logbook.path));
    // ... another connection has committed a row still in the write-ahead log, and is in the
    // middle of a write it has not committed.
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(logbook.path).constData(), &writer), SQLITE_OK);
    // With automatic checkpoints off, the committed note stays in the write-ahead log for the
    // whole backup.
    sqlite3_exec(writer, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    QCOMPARE(sqlite3_exec(
                 writer, "INSERT INTO T_NOTES (F_date, F_name, F_note) VALUES (46001, 'dans le journal', '')",
                 nullptr, nullptr, nullptr),
             SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock, and this insert stays uncommitted until the ROLLBACK
    // after the backup.
    QCOMPARE(sqlite3_exec(writer,
                          "BEGIN IMMEDIATE; INSERT INTO T_NOTES (F_date, F_name, F_note) "
                          "VALUES (46002, 'pas encore', '')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);

    const QString copy = dir.filePath("copie.db");
    const Run run = cli({"sauvegarder", logbook.path, copy});
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(Fixtures::integrityCheck(copy), QStringLiteral("ok"));
    // The copy must hold the note committed only in the log but not the pending one. The notes are
    // ordered by F_idx, so CliLogbook's note comes first.
    QCOMPARE(Fixtures::scalar(
                 copy, "SELECT group_concat(F_name, '|') FROM (SELECT F_name FROM T_NOTES ORDER BY F_idx)")
                 .toString(),
             QStringLiteral("note|dans le journal"));
    QCOMPARE(Fixtures::scalar(copy, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 4);
    // And the copy is a logbook the tool itself accepts.
    QCOMPARE(cli({"verifier", copy}).exitCode, 0);
}

void TestCli::noticeGivesTheVerdict_data() {
    // The uncommitted sessions belong to a second weapon, while the controlled sessions belong to
    // the first.
    QTest::addColumn<QStringList>("sessions");       // of any weapon, not controlled
    QTest::addColumn<QStringList>("controlled");     // controlled sessions
    QTest::addColumn<QStringList>("authorisations"); // "start-end"
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    // With a date of 01/07/2026, the row expects the controlled sessions counted since 02/07/2025.
    QTest::newRow("three spaced controlled sessions")
        << QStringList{} << QStringList{"10/01/2026", "10/03/2026", "15/05/2026"} << QStringList{}
        << "01/07/2026" << 0
        << QStringList{"Première demande : conditions remplies",
                       "Séances retenues : 10/01/2026, 10/03/2026, 15/05/2026",
                       "La séance du 10/01/2026 ne comptera plus à partir du",
                       "Aucune autorisation enregistrée.", "Conclusion : conditions remplies."};
    // 01/03/2026 is not retained after 10/01/2026, although the first row keeps 10/03/2026. The
    // next session counts from 15/07/2026, two months after 15/05/2026.
    QTest::newRow("two sessions too close")
        << QStringList{} << QStringList{"10/01/2026", "01/03/2026", "15/05/2026"} << QStringList{}
        << "01/07/2026" << 1
        << QStringList{"Première demande : conditions non remplies",
                       "Séances contrôlées depuis le 02/07/2025 : 10/01/2026, 01/03/2026, 15/05/2026",
                       "Séances retenues : 10/01/2026, 15/05/2026",
                       "Séances manquantes : 1",
                       "La prochaine séance contrôlée comptera à partir du 15/07/2026.",
                       "Conclusion : conditions non remplies."};
    // The renewal deadline, 30/09/2026, falls three months before the end on 31/12/2026. The gaps
    // between sessions run from nine to eleven months.
    QTest::newRow("running authorisation practised regularly")
        << QStringList{"01/03/2022", "01/12/2022", "01/10/2023", "01/09/2024", "01/06/2025"} << QStringList{}
        << QStringList{"01/01/2022-31/12/2026"} << "01/03/2026" << 0
        << QStringList{"Première demande : conditions non remplies",
                       "Autorisation catégorie B n° 2022-17 (du 01/01/2022 au 31/12/2026)",
                       "Pratique régulière jusqu'au 01/03/2026.",
                       "Demande de renouvellement à déposer avant le 30/09/2026.",
                       "Conclusion : conditions remplies."};
    // An end of 31/03/2026 gives a filing date of 31/12/2025, which is already past on 01/03/2026.
    // That filing date is reported as overdue while the exit code stays 0.
    QTest::newRow("filing date past: said overdue, not advised")
        << QStringList{"01/03/2022", "01/12/2022", "01/10/2023", "01/09/2024", "01/06/2025"} << QStringList{}
        << QStringList{"01/01/2022-31/03/2026"} << "01/03/2026" << 0
        << QStringList{"La date de dépôt de la demande de renouvellement (31/12/2025) est dépassée"};
    // The fifteen months between 01/03/2022 and 01/06/2023 are reported as an interruption, and
    // the conditions fail.
    QTest::newRow("running authorisation with a long gap")
        << QStringList{"01/03/2022", "01/06/2023", "01/03/2024", "01/12/2024", "01/09/2025"} << QStringList{}
        << QStringList{"01/01/2022-31/12/2026"} << "01/03/2026" << 1
        << QStringList{"Interruption du 01/03/2022 au 01/06/2023.", "Conclusion : conditions non remplies."};
    QTest::newRow("practice of controlled and other sessions alike")
        << QStringList{"01/03/2022", "01/12/2022", "01/09/2024"} << QStringList{"01/10/2023", "01/06/2025"}
        << QStringList{"01/01/2022-31/12/2026"} << "01/03/2026" << 0
        << QStringList{"Pratique régulière jusqu'au 01/03/2026.", "Conclusion : conditions remplies."};
    // An authorisation that starts after the date is treated as a first application.
    QTest::newRow("authorisation not started on the date: a first application")
        << QStringList{} << QStringList{} << QStringList{"01/09/2026-31/08/2031"} << "01/03/2026" << 1
        << QStringList{"Première demande : conditions non remplies", "Conclusion : conditions non remplies."};
    // The interruption runs to the authorisation's end, 31/12/2019, and the three controlled
    // sessions of 2026 meet a new first application.
    QTest::newRow("ended authorisation: a first application again")
        << QStringList{"01/03/2018"} << QStringList{"10/01/2026", "10/03/2026", "15/05/2026"}
        << QStringList{"01/01/2015-31/12/2019"} << "01/07/2026" << 0
        << QStringList{"(du 01/01/2015 au 31/12/2019), terminée", "Interruption du 01/03/2018 au 31/12/2019.",
                       "Conclusion : conditions remplies."};
}

void TestCli::noticeGivesTheVerdict() {
    QFETCH(QStringList, sessions);
    QFETCH(QStringList, controlled);
    QFETCH(QStringList, authorisations);
    QFETCH(QString, date);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    // Passing {} to addArme adds a weapon that takes the controlled sessions.
    const int weapon = Fixtures::addArme(path, {});
    const int other = Fixtures::addArme(path, {"TIKKA", "T3x"});
    for (const QString& d : sessions)
        Fixtures::addSession(path, {other, day(qPrintable(d)), 10});
    for (const QString& d : controlled)
        addControlled(path, weapon, day(qPrintable(d)));
    for (const QString& a : authorisations)
        addAuthorisation(path, day(qPrintable(a.section('-', 0, 0))), day(qPrintable(a.section('-', 1, 1))));
    const QByteArray before = readAll(path);

    const Run run = cli({"avis", path, "--date", date});
    QCOMPARE(run.exitCode, exitCode);
    // Every notice opens with its date and ends with the same closing line. It writes nothing to
    // standard error and does not change the logbook.
    QVERIFY(run.out.startsWith("Avis préalable au " + date + "\n"));
    for (const QString& line : lines)
        QVERIFY2(run.out.contains(line), qPrintable(line + "\n---\n" + run.out));
    QVERIFY(run.out.endsWith("Le programme aide ; la fédération décide.\n"));
    QCOMPARE(run.err, QString());
    QVERIFY(readAll(path) == before);
}

void TestCli::noticeOnALogbookWithoutRegister() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Without the register tables, avis still runs: no session is retained, three are missing, and
    // T_CONTROLES is not recreated.
    Fixtures::exec(logbook.path, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS;");
    const QByteArray before = readAll(logbook.path);
    const Run run = cli({"avis", logbook.path, "--date", "01/03/2026"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.contains("Séances retenues : aucune"));
    QVERIFY(run.out.contains("Séances manquantes : 3"));
    QVERIFY(readAll(logbook.path) == before);
    QCOMPARE(Fixtures::scalar(logbook.path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'T_CONTROLES'")
                 .toInt(),
             0);
}

void TestCli::noticeFollowsTheUsersRules() {
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const int weapon = Fixtures::addArme(path, {});
    for (const char* d : {"10/01/2026", "10/03/2026", "15/05/2026"})
        addControlled(path, weapon, day(d));
    // A club asking for four sessions: the same logbook no longer meets it.
    const Run regulation = cli({"avis", path, "--date", "01/07/2026"});
    QCOMPARE(regulation.exitCode, 0);
    const QString rules = cliConfigFile();
    QDir().mkpath(QFileInfo(rules).path());
    Fixtures::writeFile(rules, "[CarnetDeTir]\nSeancesRequises=4\n");
    const Run club = cli({"avis", path, "--date", "01/07/2026"});
    // The file is removed before the checks, so a failing comparison cannot leave the four-session
    // rule behind for later tests.
    QFile::remove(rules);
    QCOMPARE(club.exitCode, 1);
    QVERIFY2(club.out.contains("Règles : 4 séances contrôlées"), qPrintable(club.out));
    QVERIFY(club.out.contains("Séances manquantes : 1"));
}

void TestCli::recordPrintsTheControlledSessions() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const int weapon = Fixtures::addArme(path, {});
    // The controller's name contains markup, which must come out in the PDF as plain text.
    addControlled(path, weapon, day("10/01/2026"), "<img src=\"/etc/passwd\">");
    addControlled(path, weapon, day("10/03/2026"));
    // The 2025 session falls outside the period given by --du and --au, so two sessions are
    // counted.
    addControlled(path, weapon, day("15/05/2025"));
    const QByteArray before = readAll(path);
    const QString output = dir.filePath("releve.pdf");
    const Run run = cli({"releve", path, output, "--du", "01/01/2026", "--au", "31/12/2026"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("2 séances contrôlées dans le relevé %1\n").arg(output));
    const QString text = PdfText::read(output);
    QVERIFY2(text.contains("Relevé des séances contrôlées"), qPrintable(text));
    QVERIFY2(text.contains("<img src=\"/etc/passwd\">"), qPrintable(text));
    QVERIFY(text.contains("10/03/2026"));
    QVERIFY(!text.contains("15/05/2025"));
    QVERIFY(readAll(path) == before);
}

// QTEST_MAIN provides main(), which builds the application and runs the slots of TestCli.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
