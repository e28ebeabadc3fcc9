// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli's answers can be trusted: outputs that are the logbook under another name are
// refused, devices and pipes are written into and never replaced, a logbook that cannot be read
// or is being written says so with its own exit code, and no result is lost without saying it.
#include "CliRun.h"
#include "data/Backup.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"

#include <sqlite3.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CliTests;

namespace {

// The tool started in the test's environment, not waited for.
void start(QProcess& process, const QStringList& arguments,
           const QString& program = QStringLiteral(CARNETIR_CLI)) {
    // The environment is set before start() so the child sees the test's variables from its first
    // instruction; a failed start only fails the check here, and the caller then waits on a
    // process that never ran.
    process.setProcessEnvironment(cliEnvironment());
    process.start(program, arguments);
    QVERIFY(process.waitForStarted());
}

// Collects the tool's result once it ends; if it takes over 60 seconds or ends by a crash, the
// returned Run keeps its default values and its output is not read, so the caller's exit code
// comparison fails instead of reading a half-written answer.
Run finish(QProcess& process) {
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Overwrites the type byte of the first page of a table: reading the table fails, the schema
// still opens.
void damageTable(const QString& path, const QString& table) {
    // SQLite numbers pages from 1, so the table's first page begins at byte (root - 1) * pageSize:
    // with root 3 and 4096-byte pages that is offset 8192.
    const int root =
        Fixtures::scalar(path,
                         QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
            .toInt();
    const int pageSize = Fixtures::scalar(path, QStringLiteral("PRAGMA page_size")).toInt();
    QFile file(path);
    // Requiring root > 1 keeps page 1, which holds the file header and the schema, untouched, so
    // only the named table becomes unreadable.
    QVERIFY(root > 1 && file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(qint64(root - 1) * pageSize));
    QCOMPARE(file.write("\x42", 1), qint64(1));
}

} // namespace

// Qt Test runs each private slot as a test and feeds each _data slot's rows to the test of the
// same name; every test builds its own logbook in its own temporary folder, so nothing carries
// from one test to the next.
class TestCliOutputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outputThatIsTheLogbookThroughALinkIsRefused_data();
    void outputThatIsTheLogbookThroughALinkIsRefused();
    void pipesAndStandardOutputAreWrittenInto();
    void damagedPagesGiveTheReportOrAReadError();
    void aFullStandardOutputFailsTheRun();
    void unreadableLogbookSaysWhy();
    void logbookBeingWrittenIsWaitedFor();
    void noLibraryWarningOnStandardError();
    void backupOfABusyLogbookSaysWhy();
    void readingALogbookInWalModeLeavesNothingBesideIt_data();
    void readingALogbookInWalModeLeavesNothingBesideIt();
    void aLogbookInAFolderWeCannotWriteIsReadOnly();
    void aSystemWithoutLanguageGetsFrenchFormats_data();
    void aSystemWithoutLanguageGetsFrenchFormats();
};

// Called once before the first test; the locale it sets holds for the whole test process.
void TestCliOutputs::initTestCase() {
    useFrenchLocale();
}

// Six rows: each of the three commands that take an output path, once through a symbolic link and
// once through a hard link.
void TestCliOutputs::outputThatIsTheLogbookThroughALinkIsRefused_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("hard");
    for (const char* command : {"exporter", "sauvegarder", "releve"}) {
        QTest::addRow("%s, symbolic link", command) << command << false;
        QTest::addRow("%s, hard link", command) << command << true;
    }
}

void TestCliOutputs::outputThatIsTheLogbookThroughALinkIsRefused() {
    QFETCH(QString, command);
    QFETCH(bool, hard);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    const QString link = dir.filePath("autre-nom.db");
    // Both kinds of link give the logbook a second name, so the tool has to recognise the file
    // itself and not just compare the two paths as text; POSIX link() returns 0 on success.
    if (hard)
        QCOMPARE(::link(QFile::encodeName(logbook.path).constData(), QFile::encodeName(link).constData()), 0);
    else
        QVERIFY(QFile::link(logbook.path, link));
    // The bytes are kept so the end of the test can prove the refused run wrote nothing into the
    // logbook.
    const QByteArray before = readAll(logbook.path);
    const Run run = cli({command, logbook.path, link});
    // Exit code 2 is this refusal; failures to read or write use 4 in the other tests.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("la sortie ne peut pas être la base de données elle-même"),
             qPrintable(run.err));
    QVERIFY(readAll(logbook.path) == before);
}

void TestCliOutputs::pipesAndStandardOutputAreWrittenInto() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // A pipe stays a pipe, and its reader gets the CSV.
    const QString fifo = dir.filePath("tube");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The read end is opened first: without a reader, opening a FIFO for writing blocks or fails.
    // O_NONBLOCK lets this open return even though no writer exists yet.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    Run run = cli({"exporter", logbook.path, fifo});
    QCOMPARE(run.exitCode, 0);
    QByteArray piped(1 << 16, '\0');
    // A single read is enough because the tool has already exited and all it wrote sits in the
    // pipe.
    const ssize_t got = ::read(reader, piped.data(), piped.size());
    ::close(reader);
    QVERIFY(got > 0);
    QVERIFY(piped.left(int(got)).contains("Stand de la"));
    struct stat st {};
    // Checking the type after the run proves the tool wrote into the FIFO rather than putting a
    // regular file in its place.
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));

    // "-": the standard output gets the file; what the command says goes to standard error.
    run = cli({"exporter", logbook.path, "-"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Stand de la"), qPrintable(run.out));
    // The count message must not be mixed into the CSV, so it is looked for only on standard
    // error; the 4 sessions are the ones the CliLogbook fixture creates.
    QVERIFY(!run.out.contains("exportée(s)"));
    QVERIFY2(run.err.contains("4 session(s) exportée(s) dans -"), qPrintable(run.err));
    // "-" must not become a file of that name in the folder.
    QVERIFY(!QFile::exists(dir.filePath("-")));
    run = cli({"sauvegarder", logbook.path, "-"});
    QCOMPARE(run.exitCode, 0);
    // The backup sent to standard output is the raw database, which begins with the SQLite header
    // text.
    QVERIFY(run.out.startsWith("SQLite format 3"));
}

void TestCliOutputs::damagedPagesGiveTheReportOrAReadError() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    damageTable(logbook.path, "T_SESSIONS");
    const QByteArray before = readAll(logbook.path);
    // verifier answers with its report: the damage is what it looks for.
    Run run = cli({"verifier", logbook.path});
    // Exit code 1 means verifier ran and found defects, as opposed to 4 for a logbook it could not
    // read at all.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains("Intégrité : ") && !run.out.contains("correcte"), qPrintable(run.out));
    QVERIFY2(run.out.contains("Page "), qPrintable(run.out));
    QVERIFY2(run.err.contains("présente des défauts"), qPrintable(run.err));
    // The other commands fail to read it, after opening.
    run = cli({"exporter", logbook.path, dir.filePath("sortie.csv")});
    // The read fails after the schema opens; the output file must not be left behind half-written,
    // and the logbook must stay byte for byte the same.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("erreur de lecture"), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath("sortie.csv")));
    QVERIFY(readAll(logbook.path) == before);
}

void TestCliOutputs::aFullStandardOutputFailsTheRun() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Three commands that print to standard output: each must notice the failed write and exit 4
    // instead of reporting success.
    for (const QStringList& arguments :
         {QStringList{"verifier", logbook.path}, QStringList{"avis", logbook.path, "--date", "01/03/2026"},
          QStringList{"exporter", logbook.path, "-"}}) {
        QProcess process;
        // Writes to /dev/full fail with "no space left", and the redirection has to be set before
        // the process starts.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        start(process, arguments);
        const Run run = finish(process);
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.err.contains("impossible d'écrire") || run.err.contains("sortie standard"),
                 qPrintable(run.err));
    }
}

void TestCliOutputs::unreadableLogbookSaysWhy() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Only the owner's write bit is left, so no one without administrator rights can open the file
    // to read it.
    QVERIFY(QFile::setPermissions(logbook.path, QFile::WriteOwner));
    QProcess process;
    // The administrator bypasses permission bits, so the read would succeed and the message would
    // never appear.
    if (::geteuid() == 0) {
        // The administrator reads everything: the tool runs as nobody.
        if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("setpriv is needed to run the tool without the administrator's rights");
        // The folder is made traversable by others so that "nobody" reaches the file and is
        // stopped by the file's own missing read bit, not by the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        // setpriv's options come first, then the tool and its own arguments.
        start(process,
              {"--reuid=65534", "--regid=65534", "--clear-groups", CARNETIR_CLI, "verifier", logbook.path},
              QStringLiteral("/usr/bin/setpriv"));
    } else {
        start(process, {"verifier", logbook.path});
    }
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("vous n'avez pas le droit de la lire"), qPrintable(run.err));
}

void TestCliOutputs::logbookBeingWrittenIsWaitedFor() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Another program in the middle of a long write: its journal beside the file, the file locked.
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(logbook.path).constData(), &writer), SQLITE_OK);
    // cache_size = 1 makes SQLite spill changed pages into the database file during the
    // transaction, which first needs the rollback journal on disk; the 500 rows of 600 hex
    // characters make that journal non-empty, as the next check confirms. Exclusive locking mode
    // keeps the lock held after the statement returns.
    auto beginWrite = [&] {
        QCOMPARE(sqlite3_exec(writer,
                              "PRAGMA cache_size = 1; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                              "INSERT INTO T_NOTES (F_name, F_note) SELECT 'n', hex(randomblob(300)) FROM n",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QVERIFY(QFileInfo(logbook.path + "-journal").size() > 0);
    };
    // In exclusive locking mode the lock is released only the next time the file is accessed after
    // switching back to NORMAL, hence the final SELECT.
    auto endWrite = [&] {
        QCOMPARE(sqlite3_exec(writer, "COMMIT; PRAGMA locking_mode = NORMAL; SELECT 1 FROM T_NOTES LIMIT 1",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    };

    // The write ends while the tool waits: it reads the result.
    beginWrite();
    QProcess process;
    start(process, {"verifier", logbook.path});
    // The lock is released 1.5 seconds into the run; the test relies on the tool still waiting at
    // that moment.
    QTest::qWait(1500);
    endWrite();
    Run run = finish(process);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // 501 notes: the fixture's single note plus the 500 inserted rows, which proves the tool read
    // the committed state.
    QVERIFY2(run.out.contains("Notes : 501"), qPrintable(run.out));

    // It goes on: the tool says the logbook is busy, not that a write was cut short.
    beginWrite();
    // This time the lock is held until the tool has returned, so it gives up waiting; the journal
    // beside the file must be reported as another program's write, not as an interrupted one.
    run = cli({"verifier", logbook.path});
    endWrite();
    sqlite3_close(writer);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("en cours d'écriture par un autre programme"), qPrintable(run.err));
    QVERIFY(!run.err.contains("interrompue"));
}

void TestCliOutputs::noLibraryWarningOnStandardError() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    addControlled(logbook.path, logbook.sako, QDate(2026, 2, 3));
    // Without a runtime folder the GUI library warns; the tool keeps its standard error for its
    // own messages.
    QProcess process;
    QProcessEnvironment env = cliEnvironment();
    // The whole of standard error must be empty, so any warning from the GUI library fails the
    // test.
    env.remove("XDG_RUNTIME_DIR");
    process.setProcessEnvironment(env);
    // Started directly rather than through start() because the environment differs from
    // cliEnvironment().
    process.start(QStringLiteral(CARNETIR_CLI), {"releve", logbook.path, dir.filePath("releve.pdf")});
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
}

void TestCliOutputs::backupOfABusyLogbookSaysWhy() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(logbook.path).constData(), &writer), SQLITE_OK);
    // The uncommitted DELETE under an exclusive lock leaves a write in progress; backupDatabase
    // runs inside the test process, not through the tool.
    QCOMPARE(sqlite3_exec(writer, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM T_NOTES",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QString error;
    const QString copy = dir.filePath("copie.db");
    QVERIFY(!backupDatabase(logbook.path, copy, &error));
    // The rollback discards the DELETE before the connection closes; the error and the missing
    // copy are checked only afterwards.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    QVERIFY2(error.contains("en cours d'écriture par un autre programme"), qPrintable(error));
    QVERIFY(!QFile::exists(copy));
}

void TestCliOutputs::readingALogbookInWalModeLeavesNothingBesideIt_data() {
    QTest::addColumn<QStringList>("arguments"); // BASE, AUTRE and DOSSIER stand for the files
    QTest::addColumn<QString>("says");
    QTest::newRow("verifier") << QStringList{"verifier", "BASE"} << "Notes : 1";
    // Rows with an empty expected text check only the exit code and the files beside the logbooks,
    // since every output contains an empty string.
    QTest::newRow("sauvegarder") << QStringList{"sauvegarder", "BASE", "DOSSIER/copie.db"} << "";
    QTest::newRow("exporter") << QStringList{"exporter", "BASE", "-"} << "SAKO";
    QTest::newRow("stock") << QStringList{"stock", "BASE"} << "";
    QTest::newRow("importer --simulation")
        << QStringList{"importer", "BASE", "DOSSIER/seances.csv", "--simulation"} << "";
    QTest::newRow("fusionner --simulation")
        << QStringList{"fusionner", "BASE", "AUTRE", "--simulation"} << "";
}

void TestCliOutputs::readingALogbookInWalModeLeavesNothingBesideIt() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    QTemporaryDir otherDir;
    const CliLogbook other(otherDir.path());
    Fixtures::writeFile(dir.filePath("seances.csv"), "Date;Arme;Nbr. Tirs\n05/03/2024;SAKO - TRG 42;10\n");
    // Both logbooks are switched to WAL, including the one fusionner reads from.
    for (const QString& path : {logbook.path, other.path})
        Fixtures::exec(path, "PRAGMA journal_mode=WAL");
    // The start state has no -wal file, so any such file found later was left by the tool.
    QVERIFY(!QFile::exists(logbook.path + "-wal"));
    const QByteArray before = readAll(logbook.path);
    arguments.replaceInStrings("BASE", logbook.path).replaceInStrings("AUTRE", other.path);
    arguments.replaceInStrings("DOSSIER", dir.path());
    const Run run = cli(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(says), qPrintable(run.out));
    // Each command, even one that only reads, must leave neither logbook with a -wal, -shm or
    // -journal file, and the logbook's bytes must be unchanged.
    for (const QString& path : {logbook.path, other.path})
        for (const char* beside : {"-wal", "-shm", "-journal"})
            QVERIFY2(!QFile::exists(path + beside), qPrintable(path + beside));
    QVERIFY(readAll(logbook.path) == before);
}

void TestCliOutputs::aLogbookInAFolderWeCannotWriteIsReadOnly() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("lecture");
    QVERIFY(QDir().mkpath(folder));
    const CliLogbook logbook(folder);
    // A reader of a WAL database normally creates a -shm file beside it; the folder is made
    // unwritable below so the tool has to read without one.
    Fixtures::exec(logbook.path, "PRAGMA journal_mode=WAL");
    Fixtures::writeFile(dir.filePath("seances.csv"), "Date;Arme;Nbr. Tirs\n05/03/2024;SAKO - TRG 42;10\n");
    QString program = QStringLiteral(CARNETIR_CLI);
    QStringList asUser;
    // Read and traverse for owner and others, with no write bit.
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::ReadOther | QFile::ExeOwner | QFile::ExeOther;
    if (::geteuid() == 0) {
        // The administrator writes everywhere: the tool runs as nobody.
        if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("setpriv is needed to run the tool without the administrator's rights");
        QVERIFY(QFile::setPermissions(dir.path(), readable | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(dir.filePath("seances.csv"), QFile::ReadOwner | QFile::ReadOther));
        // The logbook itself stays writable by others, so the refused write below can only come
        // from the folder.
        QVERIFY(QFile::setPermissions(logbook.path, QFile::ReadOwner | QFile::ReadOther | QFile::WriteOther));
        asUser = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program};
        program = QStringLiteral("/usr/bin/setpriv");
    }
    // From here no one but the administrator can create files in the folder.
    QVERIFY(QFile::setPermissions(folder, readable));
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        start(process, asUser + arguments, program);
        return finish(process);
    };
    // Read, as it stands, with nothing left beside it.
    Run read = run({"verifier", logbook.path});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    QVERIFY2(read.out.contains("Notes : 1"), qPrintable(read.out));
    read = run({"importer", logbook.path, dir.filePath("seances.csv"), "--simulation"});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    // A write is refused for what it is.
    const Run write = run({"importer", logbook.path, dir.filePath("seances.csv")});
    QCOMPARE(write.exitCode, 4);
    QVERIFY2(write.err.contains("lecture seule") && !write.err.contains("pas une base de données"),
             qPrintable(write.err));
    // Write permission is given back so the checks below can open the logbook and the temporary
    // folder can be removed.
    QVERIFY(QFile::setPermissions(folder, readable | QFile::WriteOwner));
    // A single file in the folder: the runs left no -wal, -shm or journal.
    QVERIFY(QDir(folder).entryList(QDir::Files).size() == 1);
    // Still the fixture's 4 sessions, so the refused import added nothing.
    QCOMPARE(Fixtures::scalar(logbook.path, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 4);
}

void TestCliOutputs::aSystemWithoutLanguageGetsFrenchFormats_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("POSIX") << "POSIX";
    QTest::newRow("C.UTF-8") << "C.UTF-8";
}

void TestCliOutputs::aSystemWithoutLanguageGetsFrenchFormats() {
    QFETCH(QString, locale);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    QProcess process;
    QProcessEnvironment env = cliEnvironment();
    // LANG and LANGUAGE are removed and LC_ALL overrides every LC_ category, so the tool sees only
    // a locale without a language.
    env.remove("LANG");
    env.remove("LANGUAGE");
    env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    // --arme keeps the export to the sako weapon's sessions.
    process.start(QStringLiteral(CARNETIR_CLI),
                  {"exporter", logbook.path, "-", "--arme", QString::number(logbook.sako)});
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 0);
    // The session of 3 February 2026, 13 shots at 0.25: the date and the amount as in France.
    QVERIFY2(run.out.contains("03/02/2026") && run.out.contains("3,25"), qPrintable(run.out));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestCliOutputs)
#include "tst_clioutputs.moc"
