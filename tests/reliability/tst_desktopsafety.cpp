// SPDX-License-Identifier: GPL-3.0-or-later
// What a real desktop does to a logbook: a second copy of the program, another program writing,
// the file replaced under us, a write-ahead log, logbooks shaped by other programs, absurd values.
#include "data/Backup.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "data/Settings.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/Teardown.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

// The fixed day set as Clock's today and passed as the reference day to each loadSessions call.
// Against it, the CurrentYear period keeps only the 2025 session. The dated copy's file name
// spells the same day as day, month, year.
const QDate kToday(2025, 5, 31);

// Another copy of the program, in its own process.
class OtherCopy {
public:
    // start() does not wait for the helper, so answer() is what blocks until the helper's reply.
    // The helper is the program named by CARNETIR_FAULT_HELPER, given "open-logbook" and the path.
    explicit OtherCopy(const QString& logbook) {
        process_.setProgram(QStringLiteral(CARNETIR_FAULT_HELPER));
        process_.setArguments({QStringLiteral("open-logbook"), logbook});
        process_.start();
    }
    // Killing the helper on destruction means a QCOMPARE that returns early still stops it, so no
    // process keeps holding the next test's logbook.
    ~OtherCopy() { kill(); }
    // "opened" or "refused".
    QString answer() {
        // Loops until one whole line is buffered, waiting up to 10 s each time. If nothing comes,
        // it returns an empty string, so the calling QCOMPARE fails instead of hanging. After
        // answering, the helper keeps running, and keeps any hold it took, until kill().
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Waiting for the process to finish after killing it means the process is gone before the
    // caller continues. aLockLeftByAKilledCopyIsTakenOver reopens right after this call.
    void kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
};

// The model is fixed to 'X' and the rank to 'A', so only the make tells rows apart. The result is
// whatever Logbook::write returns for this Insert, with this text as its error prefix.
bool addWeapon(Logbook& logbook, const QString& make) {
    return logbook.write(
        Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion arme : "), [&](Query& q) {
            q.setSql(
                QStringLiteral("INSERT INTO T_ARMES (F_marque, F_modele, F_rang) VALUES (:m, 'X', 'A')"));
            q.bindText("m", make);
            q.exec();
        });
}

// Reads the file directly through Fixtures, not through a Logbook, with one query per row in F_idx
// order. For example, four rows take queries with OFFSET 0 to 3.
QStringList makes(const QString& path) {
    QStringList result;
    const int count = Fixtures::scalar(path, "SELECT COUNT(*) FROM T_ARMES").toInt();
    for (int i = 0; i < count; ++i)
        result << Fixtures::scalar(
                      path,
                      QStringLiteral("SELECT F_marque FROM T_ARMES ORDER BY F_idx LIMIT 1 OFFSET %1").arg(i))
                      .toString();
    return result;
}

} // namespace

class TestDesktopSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aLogbookIsHeldByOneCopyOfTheProgram();
    void aLockLeftByAKilledCopyIsTakenOver();
    void nothingIsLeftBesideTheLogbook();
    void noTransactionStaysOpenBetweenCommands();
    void aFileReplacedOnDiskIsWrittenAsItNowIs();
    void aDatedCopyHoldsTheRowsOfTheWriteAheadLog();
    void aFailedCopyLeavesTheDestinationAsItWas();
    void allShowsEverySessionWhateverItsDate();
    void keysThatAreNotRowIdsAreRefused_data();
    void keysThatAreNotRowIdsAreRefused();
    void aDateStoredAsTextOfANumberIsThatDay();
    void aColumnOfTheLogbookCannotShadowTheViewsNames();
    void absurdAmountsShowNothing_data();
    void absurdAmountsShowNothing();
    void aConfigurationThatIsNoRegularFileIsNotRead();

private:
    // init() rebuilds the fixture before each test, so every test starts from a fresh folder and
    // logbook. dir_ and path_ point into it and hold only until cleanup().
    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedPrompt* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    QString path_;
};

void TestDesktopSafety::initTestCase() {
    // The expected texts below, such as 01/01/1850 and 12,50, are written in French form.
    useFrenchLocale();
    Clock::setToday(kToday);
}

void TestDesktopSafety::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    path_ = fixture_->path;
}

void TestDesktopSafety::cleanup() {
    tearDownThenCheck(fixture_);
}

void TestDesktopSafety::aLogbookIsHeldByOneCopyOfTheProgram() {
    Logbook first;
    QVERIFY(first.open(path_));
    {
        OtherCopy other(path_);
        // The braces destroy, and so kill, the other copy before the second open below. The
        // refusal that follows therefore comes from the first Logbook alone.
        QCOMPARE(other.answer(), QStringLiteral("refused"));
    }
    Logbook second; // in this process too: the hold belongs to the open logbook, not to the process
    QVERIFY(!second.open(path_));
    QCOMPARE(second.openFailure(), Logbook::OpenFailure::InUse);
    QVERIFY(!second.isOpen());

    // Closing releases the hold. The same Logbook object that was refused now opens, and its
    // failure resets to None.
    first.close();
    QVERIFY(second.open(path_));
    QCOMPARE(second.openFailure(), Logbook::OpenFailure::None);
}

// Here the helper opens first and keeps the logbook. Our open is refused while it lives and
// succeeds once it is killed. The insert proves the file can also be written after the takeover,
// not just opened.
void TestDesktopSafety::aLockLeftByAKilledCopyIsTakenOver() {
    OtherCopy other(path_);
    QCOMPARE(other.answer(), QStringLiteral("opened"));
    Logbook logbook;
    QVERIFY(!logbook.open(path_));
    other.kill(); // SIGKILL: no chance to let go
    QVERIFY(logbook.open(path_));
    QVERIFY(addWeapon(logbook, QStringLiteral("APRES")));
}

void TestDesktopSafety::nothingIsLeftBesideTheLogbook() {
    // Listing with QDir::Hidden also counts dot-files. Both checks, while open after a write and
    // after the Logbook is destroyed, expect the logbook alone, with no journal or lock file
    // beside it.
    const QStringList alone{QStringLiteral("carnet.db")};
    {
        Logbook logbook;
        LogbookViews views(logbook);
        QVERIFY(logbook.open(path_));
        views.loadWeapons();
        QVERIFY(addWeapon(logbook, QStringLiteral("SAKO")));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), alone);
    }
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), alone);
}

void TestDesktopSafety::noTransactionStaysOpenBetweenCommands() {
    Logbook logbook;
    LogbookViews views(logbook);
    QVERIFY(logbook.open(path_));
    views.loadWeapons();
    // In SQLite, a read left open holds a shared lock that would block this outside write.
    const int weapon = Fixtures::addArme(path_, {}); // another program, right after our read
    views.loadSessions(weapon, Periods::All, true, kToday);
    QVERIFY(!logbook.connection().inTransaction());
    QVERIFY(addWeapon(logbook, QStringLiteral("NOUS")));
    Fixtures::exec(path_, "INSERT INTO T_ARMES (F_marque, F_modele, F_rang) VALUES ('EUX', 'Y', 'B')");
    QVERIFY(addWeapon(logbook, QStringLiteral("ENCORE")));
    QVERIFY(!logbook.connection().inTransaction());
    // The expected list shows that the row made by Fixtures::addArme with defaults has the make
    // SAKO. Our writes and the other program's row end up interleaved in the order they were made.
    QCOMPARE(makes(path_), (QStringList{"SAKO", "NOUS", "EUX", "ENCORE"}));
    views.loadWeapons();
    QCOMPARE(views.weapons().rowCount(), 4); // the views show the file as it now is
}

void TestDesktopSafety::aFileReplacedOnDiskIsWrittenAsItNowIs() {
    // A copy kept aside, then restored with cp (the same file rewritten) while the logbook is open.
    const QString backup = dir_->filePath("copie.db");
    QVERIFY(QFile::copy(path_, backup));
    Fixtures::exec(backup, "INSERT INTO T_ARMES (F_marque, F_modele, F_rang) VALUES ('RESTAUREE', 'Z', 'A')");
    // Each row holds 500 characters, so 200 rows add roughly 100 KB of pages to the kept copy.
    for (int i = 0; i < 200; ++i) // enough pages for the old and new files to differ in shape
        Fixtures::exec(backup, QStringLiteral("INSERT INTO T_NOTES (F_name, F_note) VALUES ('n%1', '%2')")
                                   .arg(i)
                                   .arg(QString(500, QLatin1Char('x'))));

    Logbook logbook;
    LogbookViews views(logbook);
    QVERIFY(logbook.open(path_));
    QVERIFY(addWeapon(logbook, QStringLiteral("AVANT")));
    views.loadWeapons();
    // The test relies on writeFile putting the copy's bytes at the same path while the logbook is
    // still open.
    Fixtures::writeFile(path_, Fixtures::fileBytes(backup));

    QVERIFY(addWeapon(logbook, QStringLiteral("APRES")));
    logbook.close();
    QCOMPARE(Fixtures::integrityCheck(path_), QStringLiteral("ok"));
    // AVANT, written before the replacement, is gone. APRES lands in the restored content, next to
    // RESTAUREE and the 200 notes.
    QCOMPARE(makes(path_), (QStringList{"RESTAUREE", "APRES"}));
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_NOTES").toInt(), 200);
}

void TestDesktopSafety::aDatedCopyHoldsTheRowsOfTheWriteAheadLog() {
    Fixtures::exec(path_, "PRAGMA journal_mode=WAL");
    // Another program keeps the logbook open, so the log is not folded into the file.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path_).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // SQLite reads nothing from the file at open. Running a statement makes this connection
    // actually use the database, so it holds it open in WAL mode.
    QCOMPARE(sqlite3_exec(other, "SELECT COUNT(*) FROM T_ARMES", nullptr, nullptr, nullptr), SQLITE_OK);

    Logbook logbook;
    QVERIFY(logbook.open(path_));
    QVERIFY(addWeapon(logbook, QStringLiteral("DANS-LE-JOURNAL")));
    // A non-empty -wal file shows the new row is still in the log. A copy of the main file's bytes
    // alone would miss it.
    QVERIFY(QFileInfo(path_ + "-wal").size() > 0);

    const QString copy = dir_->filePath("31052025-carnet.db");
    // The destination already exists with other content, so the backup has to replace it.
    Fixtures::writeFile(copy, "an older copy");
    QString error;
    QVERIFY2(backupDatabase(path_, copy, &error), qPrintable(error));
    logbook.close();
    sqlite3_close(other);

    QCOMPARE(Fixtures::integrityCheck(copy), QStringLiteral("ok"));
    QCOMPARE(makes(copy), QStringList{"DANS-LE-JOURNAL"});
    const QStringList left =
        QDir(dir_->path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    // Any *.tmp file that backupDatabase uses in the folder must be gone afterwards; the names of
    // any left over are printed on failure.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

// There are two failing sources: a path that does not exist, and 4096 bytes of 'z' that are no
// SQLite database. Neither may touch the older copy or leave a *.tmp file behind.
void TestDesktopSafety::aFailedCopyLeavesTheDestinationAsItWas() {
    const QString copy = dir_->filePath("copie.db");
    Fixtures::writeFile(copy, "an older copy");
    QString error;
    QVERIFY(!backupDatabase(dir_->filePath("absent.db"), copy, &error));
    QVERIFY(!error.isEmpty());
    Fixtures::writeFile(dir_->filePath("pas-une-base.db"), QByteArray(4096, 'z'));
    QVERIFY(!backupDatabase(dir_->filePath("pas-une-base.db"), copy, &error));
    QCOMPARE(Fixtures::fileBytes(copy), QByteArray("an older copy"));
    QCOMPARE(QDir(dir_->path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestDesktopSafety::allShowsEverySessionWhateverItsDate() {
    const int weapon = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {weapon, QDate(2025, 5, 1), 10});
    Fixtures::addSession(path_, {weapon, QDate(3026, 3, 1), 20}); // a typing slip
    Fixtures::addSession(path_, {weapon, QDate(1850, 1, 1), 30}); // another program's idea of "no date"
    Logbook logbook;
    LogbookViews views(logbook);
    QVERIFY(logbook.open(path_));
    views.loadSessions(weapon, Periods::All, true, kToday);
    // All keeps every date. The rows are ordered by date, oldest first: 1850 is row 0 and 3026 is
    // row 2.
    QCOMPARE(views.sessions().rowCount(), 3);
    QCOMPARE(views.sessions().text(0, SessionsModel::Date), QStringLiteral("01/01/1850"));
    QCOMPARE(views.sessions().text(2, SessionsModel::Date), QStringLiteral("01/03/3026"));
    views.loadSessions(weapon, Periods::CurrentYear, true, kToday);
    QCOMPARE(views.sessions().rowCount(), 1);
}

void TestDesktopSafety::keysThatAreNotRowIdsAreRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("INT PRIMARY KEY") << "T_ARMES"
                                     << "F_idx INT PRIMARY KEY, F_marque TEXT" << false;
    QTest::newRow("INTEGER PRIMARY KEY DESC") << "T_NOTES"
                                              << "F_idx INTEGER PRIMARY KEY DESC, F_name TEXT" << false;
    // The ") WITHOUT ROWID; --" closes the parenthesis opened by the CREATE TABLE format and
    // comments out its trailing ")".
    QTest::newRow("WITHOUT ROWID") << "T_STANDS"
                                   << "F_idx INTEGER PRIMARY KEY, F_name TEXT) WITHOUT ROWID; --" << false;
    QTest::newRow("no key") << "T_EPREUVES"
                            << "F_idx INTEGER, F_epreuve TEXT" << false;
    // Only this lowercase spelling of integer primary key is expected to open. A plain INTEGER
    // column with no key, as in the row above, is refused too.
    QTest::newRow("integer primary key, any case") << "T_OPTIQUES"
                                                   << "F_idx integer primary key, F_marque TEXT" << true;
}

void TestDesktopSafety::keysThatAreNotRowIdsAreRefused() {
    QFETCH(QString, table);
    QFETCH(QString, definition);
    QFETCH(bool, accepted);
    // %1 is the table, used twice. The fixture's version of the table is dropped and rebuilt with
    // the row's definition.
    Fixtures::exec(path_, QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (%2)").arg(table, definition));
    const QByteArray before = Fixtures::fileBytes(path_);
    Logbook logbook;
    QCOMPARE(logbook.open(path_), accepted);
    QCOMPARE(logbook.openFailure(),
             accepted ? Logbook::OpenFailure::None : Logbook::OpenFailure::KeysNotRowIds);
    logbook.close();
    // Whether the open is refused or accepted, opening and closing must leave the file unchanged
    // byte for byte.
    QCOMPARE(Fixtures::fileBytes(path_), before);
}

void TestDesktopSafety::aDateStoredAsTextOfANumberIsThatDay() {
    const int weapon = Fixtures::addArme(path_, {});
    const double julian = DateValue::fromDate(QDate(2026, 3, 4)).julian();
    Fixtures::exec(path_,
                   QStringLiteral("INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs) VALUES ('%1', %2, 5)")
                       .arg(QString::number(julian, 'f', 1))
                       .arg(weapon));
    // The column's affinity turns the quoted number into a real, as typeof shows. The steps below
    // rebuild the column as TEXT so the value stays text.
    QCOMPARE(Fixtures::scalar(path_, "SELECT typeof(F_date) FROM T_SESSIONS").toString(),
             QStringLiteral("real"));
    // The same text in a column declared TEXT stays a text.
    Fixtures::exec(path_, "ALTER TABLE T_SESSIONS RENAME COLUMN F_date TO F_old; "
                          "ALTER TABLE T_SESSIONS ADD COLUMN F_date TEXT; UPDATE T_SESSIONS SET F_date = "
                          "CAST(F_old AS TEXT)");
    QCOMPARE(Fixtures::scalar(path_, "SELECT typeof(F_date) FROM T_SESSIONS").toString(),
             QStringLiteral("text"));
    Logbook logbook;
    LogbookViews views(logbook);
    QVERIFY(logbook.open(path_));
    views.loadSessions(weapon, Periods::All, true, kToday);
    QCOMPARE(views.sessions().rowCount(), 1);
    QCOMPARE(views.sessions().text(0, SessionsModel::Date), QStringLiteral("04/03/2026"));
}

void TestDesktopSafety::aColumnOfTheLogbookCannotShadowTheViewsNames() {
    const int weapon = Fixtures::addArme(path_, {});
    const int stand =
        Fixtures::insert(path_, "T_STANDS", {{"F_name", "'CLUB DE TIR'"}, {"F_pays", "'France'"}});
    Fixtures::addSession(path_, {weapon, QDate(2025, 5, 1), 10, -1, stand});
    // Each added column is filled with 'autre programme' on the existing row. If one of them
    // shadowed the view's own Stand, Epreuve, Munition, Optique or Prixunitaire, that text would
    // show in place of the expected range name, empty event and zero amount.
    for (const char* column : {"Stand", "Epreuve", "Munition", "Optique", "Prixunitaire"})
        Fixtures::exec(path_,
                       QStringLiteral("ALTER TABLE T_SESSIONS ADD COLUMN %1 TEXT DEFAULT 'autre programme'")
                           .arg(QLatin1String(column)));
    Logbook logbook;
    LogbookViews views(logbook);
    QVERIFY(logbook.open(path_));
    views.loadSessions(weapon, Periods::All, true, kToday);
    QCOMPARE(views.sessions().rowCount(), 1);
    QCOMPARE(views.sessions().text(0, SessionsModel::Range), QStringLiteral("CLUB DE TIR"));
    QCOMPARE(views.sessions().text(0, SessionsModel::Event), QString());
    QCOMPARE(views.sessions().amount(0), 0.0);
}

void TestDesktopSafety::absurdAmountsShowNothing_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fixed");
    const double inf = std::numeric_limits<double>::infinity();
    // 1e308 × 10 overflows past the largest double and becomes +inf.
    QTest::newRow("1e308 × 10") << 1e308 * 10 << QString();
    QTest::newRow("-inf") << -inf << QString();
    // inf - inf gives NaN.
    QTest::newRow("inf - inf") << inf - inf << QString();
    QTest::newRow("1e300 still a number") << 1e300 << QString();
    QTest::newRow("12,5") << 12.5 << QStringLiteral("12,50");
}

void TestDesktopSafety::absurdAmountsShowNothing() {
    QFETCH(double, value);
    QFETCH(QString, fixed);
    const QString shown = Formats::fixed(value, 2);
    // A finite but huge value, such as 1e300, is only required not to show "inf" or "nan"; its
    // exact text is not compared.
    if (std::isfinite(value) && std::abs(value) > 1e100) {
        QVERIFY(!shown.contains(QLatin1String("inf")) && !shown.contains(QLatin1String("nan")));
        return;
    }
    QCOMPARE(shown, fixed);
    // For inf, -inf and NaN, every formatter must return an empty string.
    if (!std::isfinite(value)) {
        QCOMPARE(Formats::whole(value), QString());
        QCOMPARE(Formats::upTo(value, 2), QString());
        QCOMPARE(Formats::general(value), QString());
    }
}

void TestDesktopSafety::aConfigurationThatIsNoRegularFileIsNotRead() {
    const QString fifo = dir_->filePath("Carnetir.cfg");
    // mkfifo returns 0 on success, and 0600 makes the FIFO readable and writable by the owner
    // only.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    AppSettings settings;
    settings.configFile = fifo;
    QElapsedTimer timer;
    timer.start();
    Config::read(settings); // would wait for a writer forever
    // Opening a FIFO for reading blocks until a writer appears, so returning within 2 s shows the
    // configuration file was not read.
    QVERIFY(timer.elapsed() < 2000);
    // The settings keep their defaults: the smallest notes font size and no logbook path.
    QCOMPARE(settings.notesFontSize, AppSettings::MinNotesFontSize);
    QVERIFY(settings.logbookPath.isEmpty());
}

// QTEST_MAIN builds the application and runs each private slot, with init() before each test and
// cleanup() after it.
QTEST_MAIN(TestDesktopSafety)
#include "tst_desktopsafety.moc"
