// SPDX-License-Identifier: GPL-3.0-or-later
// Another program holding a lock on the open logbook: our write waits, then says why it failed;
// once the lock is gone the program carries on and nothing is lost.
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "support/Fixtures.h"
#include "support/LogbookFixture.h"
#include "support/Teardown.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kInsertPrefix = QStringLiteral("Erreur insertion de la Session : ");

// The other program: holds BEGIN EXCLUSIVE (with one note written) until told to release.
class OtherProgram {
public:
    explicit OtherProgram(const QString& logbook) {
        process_.setProgram(QStringLiteral(CARNETIR_FAULT_HELPER));
        process_.setArguments({QStringLiteral("hold-lock"), logbook});
        process_.start();
    }
    ~OtherProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // The first line it printed: "locked" or "busy <message>".
    QString firstLine() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    bool release() {
        process_.write("release\n");
        process_.closeWriteChannel();
        return process_.waitForFinished(10000) && process_.exitCode() == 0 &&
               process_.readAllStandardOutput().contains("released");
    }

private:
    QProcess process_;
};

} // namespace

class TestLocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void exclusiveLockMakesAWriteWaitThenReport();
    void anotherProgramWritesWhileOurViewIsShown();

private:
    bool addSession(int tirs);
    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedPrompt* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    LogbookViews* views_ = nullptr;
    QString path_;
    int weapon_ = 0;
};

void TestLocks::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    dm_ = &fixture_->logbook;
    views_ = new LogbookViews(*dm_);
    path_ = fixture_->path;
    weapon_ = Fixtures::addArme(path_, {});
}

void TestLocks::cleanup() {
    tearDownThenCheck(fixture_, [&] {
        delete views_;
        views_ = nullptr;
    });
}

// A session added as the add command does it: insert and read its key in one write, whose commit
// leaves no transaction, hence no lock, then reload the views.
bool TestLocks::addSession(int tirs) {
    int key = 0;
    const bool ok = dm_->write(Logbook::WriteKind::Insert, kInsertPrefix, [&](Query& q) {
        q.setSql(QStringLiteral(
            "INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs) VALUES (:date, :idarme, :tirs)"));
        q.bindDate("date", DateValue::fromDate(QDate(2025, 5, 31)));
        q.bindInt("idarme", weapon_);
        q.bindInt("tirs", tirs);
        q.exec();
        key = q.lastInsertedKey();
    });
    if (!ok)
        return false;
    views_->loadWeapons();
    views_->loadSessions(weapon_, Periods::All, true, QDate(2025, 5, 31));
    return key > 0 && !dm_->transaction().active();
}

void TestLocks::exclusiveLockMakesAWriteWaitThenReport() {
    QVERIFY(dm_->open(path_));
    views_->loadWeapons();
    QVERIFY(addSession(10));
    QVERIFY(!dm_->transaction().active());

    OtherProgram other(path_);
    QCOMPARE(other.firstLine(), QStringLiteral("locked"));

    // The write waits the whole busy timeout, then reports its prefix and SQLite's message.
    seam_->expectPlain(kInsertPrefix + QStringLiteral("database is locked"));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!addSession(20));
    QVERIFY2(waited.elapsed() >= Connection::BusyTimeoutMs - 200,
             qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!dm_->transaction().active());
    // The reload that follows a failed write cannot read either: its error goes to the top-level
    // handler (here: the exception itself).
    try {
        views_->loadWeapons();
        QFAIL("a read under another program's exclusive lock succeeded");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("database is locked"));
    }

    QVERIFY(other.release());
    // Working again, with nothing lost on either side and nothing of the failed write.
    QVERIFY(addSession(30));
    QCOMPARE(views_->weapons().rowCount(), 1);
    QCOMPARE(views_->sessions().rowCount(), 2);
    dm_->close();
    QCOMPARE(Fixtures::scalar(path_, "SELECT group_concat(F_tirs) FROM T_SESSIONS ORDER BY F_idx").toString(),
             QStringLiteral("10,30"));
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_note FROM T_NOTES WHERE F_name = 'verrou'").toString(),
             QStringLiteral("écrit sous verrou"));
    QCOMPARE(Fixtures::integrityCheck(path_), QStringLiteral("ok"));
}

void TestLocks::anotherProgramWritesWhileOurViewIsShown() {
    // Between commands our connection holds nothing: another program can write the logbook on
    // view, and both its write and ours are kept.
    QVERIFY(dm_->open(path_));
    views_->loadWeapons();
    QVERIFY(!dm_->transaction().active());
    {
        OtherProgram other(path_);
        QCOMPARE(other.firstLine(), QStringLiteral("locked"));
        QVERIFY(other.release());
    }
    QVERIFY(addSession(10));
    {
        OtherProgram other(path_);
        QCOMPARE(other.firstLine(), QStringLiteral("locked"));
        QVERIFY(other.release());
    }
    views_->loadSessions(weapon_, Periods::All, true, QDate(2025, 5, 31));
    QCOMPARE(views_->sessions().rowCount(), 1);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_NOTES WHERE F_name = 'verrou'").toInt(), 2);
}

QTEST_GUILESS_MAIN(TestLocks)
#include "tst_locks.moc"
