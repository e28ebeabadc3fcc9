// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "support/Fixtures.h"
#include "support/LogbookFixture.h"
#include "support/Teardown.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const QString kInsertArme =
    QStringLiteral("INSERT INTO T_ARMES (F_marque, F_modele) VALUES (:marque, :modele)");

// Makes a file immutable so that even root cannot write it; false where the machine refuses.
bool setImmutable(const QString& path, bool on) {
    return QProcess::execute(QStringLiteral("chattr"),
                             {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

} // namespace

// Each slot below runs against a fresh LogbookFixture that init() builds and cleanup() tears down,
// so no test sees rows, files or prompts left by another.
class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test slot; the tests then call open() on dm_ themselves.
    void init();
    // Qt Test calls this after every test slot, whether it passed or failed.
    void cleanup();

    void templateHasTheBaseTablesAndSeedEvents();
    void transactionFlagFollowsTheConventions();
    void readsBindAndConvertEveryKind();
    void nullsReadAsEmptyValues();
    void failedReadThrowsSqliteMessage();
    void failedInsertRollsBackAndReportsPrefix();
    void failedWriteRollsBackEveryStatement();
    void batchRethrowsAfterRollback();
    void insertedKeyIsReadInTheWrite();
    void openRefusesWhatIsNotALogbook_data();
    void openRefusesWhatIsNotALogbook();
    void openAcceptsPathWithSpacesAndAccents();
    void compactionSucceedsWhateverTheFlag();
    void readOnlyLogbookOpensAndReportsWrites();
    void readOnlyOpeningHoldsNothingAndWritesNothing();
    void shortLockIsWaitedOut();

private:
    // Owns the prompt, temporary folder, logbook and path; the raw pointers below point into it
    // and are valid only from init() to cleanup().
    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedPrompt* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    QString path_;
    // Returns write()'s result: true once the row is committed, false after a rollback and a
    // prompt made of the prefix and SQLite's message.
    bool insertArme(const QString& marque, const QString& modele);
};

void TestDatabase::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    dm_ = &fixture_->logbook;
    path_ = fixture_->path;
}

void TestDatabase::cleanup() {
    tearDownThenCheck(fixture_);
}

bool TestDatabase::insertArme(const QString& marque, const QString& modele) {
    // The lambda captures by reference and runs inside the write, so marque and modele outlive it.
    return dm_->write(Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion arme : "), [&](Query& q) {
        q.setSql(kInsertArme);
        // A null QString (not an empty one) swaps in SQL with a literal NULL brand so the NOT NULL
        // constraint on F_marque fires; the second setSql replaces the first.
        if (marque.isNull())
            q.setSql(QStringLiteral("INSERT INTO T_ARMES (F_marque, F_modele) VALUES (NULL, :modele)"));
        else
            q.bindText("marque", marque);
        // Bound in both branches, since both statements keep the :modele placeholder.
        q.bindText("modele", modele);
        q.exec();
    });
}

void TestDatabase::templateHasTheBaseTablesAndSeedEvents() {
    // Each base table name must match exactly one table row in sqlite_master.
    for (const QString& table : Logbook::baseTableNames())
        QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='" +
                                             table + "'")
                     .toInt(),
                 1);
    // The template ships with at least five seeded events.
    QVERIFY(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_EPREUVES").toInt() >= 5);
    // Keys are never reused.
    QVERIFY(Fixtures::scalar(path_, "SELECT sql FROM sqlite_master WHERE name='T_SESSIONS'")
                .toString()
                .contains("AUTOINCREMENT"));
    QCOMPARE(Fixtures::integrityCheck(path_), QStringLiteral("ok"));
}

void TestDatabase::transactionFlagFollowsTheConventions() {
    // No transaction outlives a command: each read ends its own, each write commits or rolls back
    // its own, so the next command sees the file as it is and other programs get their turn.
    QVERIFY(!dm_->transaction().active());
    QVERIFY(dm_->open(path_));
    QVERIFY2(!dm_->transaction().active(), "opening leaves no transaction");

    dm_->query().setSql("SELECT COUNT(*) AS N FROM T_ARMES");
    dm_->query().open();
    dm_->query().close();
    QVERIFY2(!dm_->transaction().active(), "a read ends its transaction");

    QVERIFY(insertArme("SAKO", "TRG 42"));
    QVERIFY2(!dm_->transaction().active(), "an insert ends with its commit");

    dm_->query().setSql("SELECT COUNT(*) AS N FROM T_ARMES");
    dm_->query().open();
    QCOMPARE(dm_->query().fieldInt("N"), 1);
    dm_->query().close();
    QVERIFY(!dm_->transaction().active());

    // The fresh logbook had no weapon, so the first insert gets key 1.
    QCOMPARE(dm_->query().lastInsertedKey(), 1);
    QVERIFY2(!dm_->transaction().active(), "reading the inserted key starts nothing");

    QVERIFY(dm_->compact());
    QVERIFY2(!dm_->transaction().active(), "compaction leaves no transaction");

    // The check reads through a separate connection, so it shows the committed row reached the
    // file.
    dm_->close();
    QVERIFY(!dm_->transaction().active());
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_marque FROM T_ARMES").toString(), QStringLiteral("SAKO"));
}

void TestDatabase::readsBindAndConvertEveryKind() {
    QVERIFY(dm_->open(path_));
    const DateValue newYear = DateValue::fromDate(QDate(2024, 1, 1));
    QVERIFY(dm_->write(Logbook::WriteKind::Insert, "x", [&](Query& q) {
        q.setSql(
            "INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES (:name, :note, :epingle, :date)");
        // Quotes, a semicolon, a comment marker and non-Latin text bound as data must come back
        // unchanged, with no SQL run from them.
        q.bindText("name", QStringLiteral("Réglage 'zéro' \"100 m\" ; DROP TABLE T_NOTES; -- 射击"));
        q.bindText("note", QStringLiteral("ligne 1\nligne 2"));
        q.bindInt("epingle", 1);
        q.bindDate("date", newYear);
        q.exec();
    }));
    // bindDate stores the Julian day: 2024-01-01 is 2460310.5.
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_date FROM T_NOTES").toDouble(), 2460310.5);

    // Written through another connection while dm_ is open; 4294967296 is 2^32, one past the
    // 32-bit range.
    Fixtures::exec(path_, "INSERT INTO T_MUNITIONS (F_prixunitaire, F_energie) VALUES (0.35, 4294967296)");
    // A date stored as ISO text, read back below as 45292.5.
    Fixtures::exec(path_, "INSERT INTO T_NOTES (F_name, F_date) VALUES ('texte', '2024-01-01T12:00:00')");
    // A number under the Julian threshold, read back as a plain day count.
    Fixtures::exec(path_, "INSERT INTO T_NOTES (F_name, F_date) VALUES ('petit', 45292.0)");

    Query& q = dm_->query();
    q.setSql("SELECT F_name, F_note, F_epingle, F_date FROM T_NOTES ORDER BY F_idx");
    q.open();
    // Field names are matched without regard to case: "F_NAME" finds F_name.
    QCOMPARE(q.fieldText("F_NAME"), QStringLiteral("Réglage 'zéro' \"100 m\" ; DROP TABLE T_NOTES; -- 射击"));
    QCOMPARE(q.fieldText("F_note"), QStringLiteral("ligne 1\nligne 2"));
    QCOMPARE(q.fieldInt("F_epingle"), 1);
    QCOMPARE(q.fieldDate("F_date").date(), QDate(2024, 1, 1));
    q.next();
    // Noon on 2024-01-01: 45292 days plus half a day.
    QCOMPARE(q.fieldDate("F_date").days(), 45292.5);
    q.next();
    QCOMPARE(q.fieldDate("F_date").days(), 45292.0);
    q.next();
    // Three rows were inserted, so the fourth next() reaches the end.
    QVERIFY(q.eof());
    q.setSql("SELECT F_prixunitaire, F_energie FROM T_MUNITIONS");
    q.open();
    QCOMPARE(q.fieldDouble("F_prixunitaire"), 0.35);
    QCOMPARE(q.fieldInt("F_energie"), 2147483647); // 32-bit integers: clamped, never wrapped
    q.close();
}

void TestDatabase::nullsReadAsEmptyValues() {
    // Written before opening, through another connection, so every column of the row is NULL.
    Fixtures::exec(path_,
                   "INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES (NULL, NULL, NULL, NULL)");
    QVERIFY(dm_->open(path_));
    Query& q = dm_->query();
    // CAST(NULL AS REAL) gives a NULL column to test fieldDouble on, with no table needed.
    q.setSql("SELECT F_name, F_epingle, F_date, CAST(NULL AS REAL) AS R FROM T_NOTES");
    q.open();
    QVERIFY(!q.eof());
    QCOMPARE(q.fieldText("F_name"), QString());
    QCOMPARE(q.fieldInt("F_epingle"), 0);
    QCOMPARE(q.fieldDate("F_date").days(), 0.0);
    QCOMPARE(q.fieldDouble("R"), 0.0);
    q.close();
}

void TestDatabase::failedReadThrowsSqliteMessage() {
    QVERIFY(dm_->open(path_));
    try {
        // setSql already throws for an unknown table, before any open(); the message is SQLite's
        // own, with no prefix added.
        dm_->query().setSql("SELECT * FROM T_INCONNUE");
        // Reached only if setSql did not throw.
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("no such table: T_INCONNUE"));
    }
    dm_->query().setSql("SELECT F_idx FROM T_ARMES");
    dm_->query().open();
    // An unknown column name throws instead of reading as 0.
    QVERIFY_THROWS_EXCEPTION(DbError, dm_->query().fieldInt("F_absent"));
    dm_->query().close();
}

void TestDatabase::failedInsertRollsBackAndReportsPrefix() {
    QVERIFY(dm_->open(path_));
    // The prompt must read exactly the caller's prefix followed by SQLite's message.
    seam_->expectPlain("Erreur insertion arme : NOT NULL constraint failed: T_ARMES.F_marque");
    QVERIFY(!insertArme(QString(), "X"));
    QVERIFY(!dm_->transaction().active());
    // Counted through a separate connection: nothing of the failed insert reached the file.
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_ARMES").toInt(), 0);
    // The connection goes on working.
    QVERIFY(insertArme("TIKKA", "T3x"));
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);
}

void TestDatabase::failedWriteRollsBackEveryStatement() {
    QVERIFY(dm_->open(path_));
    QVERIFY(insertArme("SAKO", "TRG"));
    seam_->expectPlain("Erreur de suppression de l'arme : no such table: T_RIEN");
    QVERIFY(!dm_->write(Logbook::WriteKind::Delete, "Erreur de suppression de l'arme : ", [](Query& q) {
        q.setSql("DELETE FROM T_ARMES WHERE F_idx = :idx");
        q.bindInt("idx", 1);
        q.exec();
        // The first DELETE has already run when this setSql throws on the unknown table; the
        // rollback must restore that row.
        q.setSql("DELETE FROM T_RIEN");
        q.exec();
    }));
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);
}

void TestDatabase::batchRethrowsAfterRollback() {
    QVERIFY(dm_->open(path_));
    QVERIFY(insertArme("SAKO", "TRG"));
    // With the Batch kind, write() rethrows the DbError after rolling back instead of prompting;
    // no prompt is expected here.
    QVERIFY_THROWS_EXCEPTION(DbError, dm_->write(Logbook::WriteKind::Batch, "", [](Query& q) {
        q.setSql("UPDATE T_ARMES SET F_modele = 'X'");
        q.exec();
        // setSql alone throws, so no exec is needed to make the batch fail.
        q.setSql("UPDATE T_RIEN SET a = 1");
    }));
    QVERIFY(!dm_->transaction().active());
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_modele FROM T_ARMES").toString(), QStringLiteral("TRG"));
}

void TestDatabase::insertedKeyIsReadInTheWrite() {
    QVERIFY(dm_->open(path_));
    QVERIFY(insertArme("SAKO", "TRG"));
    // Each insert's key, read right after it: the rows written after it in the same write move
    // the connection's last key, not the one already read.
    int weapon = -1, note = -1;
    QVERIFY(dm_->write(Logbook::WriteKind::Insert, "x", [&](Query& q) {
        q.setSql("INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('TIKKA', 'T3x')");
        q.exec();
        weapon = q.lastInsertedKey();
        q.setSql("INSERT INTO T_NOTES (F_name, F_note) VALUES ('n', 'texte')");
        q.exec();
        note = q.lastInsertedKey();
    }));
    QCOMPARE(weapon, Fixtures::scalar(path_, "SELECT F_idx FROM T_ARMES WHERE F_marque = 'TIKKA'").toInt());
    QCOMPARE(note, Fixtures::scalar(path_, "SELECT F_idx FROM T_NOTES WHERE F_name = 'n'").toInt());
    // SAKO took key 1, so TIKKA is 2.
    QCOMPARE(weapon, 2);
    // A failed insert gives no key of its own.
    seam_->expectPlain();
    QVERIFY(!insertArme(QString(), "X"));
    // The failed insert leaves the connection's last key at the note's.
    QCOMPARE(dm_->query().lastInsertedKey(), note);
}

void TestDatabase::openRefusesWhatIsNotALogbook_data() {
    // Each row names one way of building something at the target path that open() must refuse.
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("text file") << "text";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("0-byte file") << "empty";
    QTest::newRow("truncated logbook") << "truncated";
    QTest::newRow("sqlite file without the tables") << "foreign";
    QTest::newRow("logbook missing one table") << "missingtable";
}

void TestDatabase::openRefusesWhatIsNotALogbook() {
    QFETCH(QString, kind);
    // No branch creates anything for "missing", so the path stays absent.
    const QString path = QDir(dir_->path()).filePath("cible.db");
    if (kind == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("cible.db"));
    } else if (kind == "text") {
        Fixtures::writeFile(path, "[Application]\nDBName=x\n");
    } else if (kind == "random") {
        // The same bytes on every run, each between 0 and 250, with no SQLite header.
        QByteArray bytes(8192, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        Fixtures::writeFile(path, bytes);
    } else if (kind == "empty") {
        Fixtures::writeFile(path, QByteArray());
    } else if (kind == "truncated") {
        // A logbook with enough rows to span many pages, cut in half.
        const QString full = Fixtures::newLogbook(dir_->path(), "plein.db");
        // 2000 rows of 200 hex characters each make the file span many pages, so cutting it in
        // half keeps the header but loses pages.
        Fixtures::exec(
            full, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 2000) "
                  "INSERT INTO T_NOTES (F_name, F_note) SELECT 'note ' || i, hex(randomblob(100)) FROM n");
        const QByteArray bytes = Fixtures::fileBytes(full);
        Fixtures::writeFile(path, bytes.left(bytes.size() / 2));
    } else if (kind == "foreign") {
        // An empty file becomes a valid SQLite database holding only the table autre.
        Fixtures::writeFile(path, QByteArray());
        Fixtures::exec(path, "CREATE TABLE autre (a INTEGER)");
    } else if (kind == "missingtable") {
        QFile::copy(Fixtures::templatePath(), path);
        // Owner read and write, so the DROP TABLE below can write the copy whatever mode the
        // template has.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Fixtures::exec(path, "DROP TABLE T_NOTES");
    }
    // Hidden entries are listed too, so any journal or side file left by a refused open shows up.
    const QStringList before =
        QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // A folder has no bytes to compare.
    const QByteArray bytes = kind == "folder" ? QByteArray() : Fixtures::fileBytes(path);

    QVERIFY(!dm_->open(path));
    QVERIFY(!dm_->isOpen());
    QVERIFY(!dm_->transaction().active());

    // A refused open creates no file, not even the missing target, and leaves every entry as it
    // was.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    if (kind != "folder")
        QCOMPARE(Fixtures::fileBytes(path), bytes);
}

void TestDatabase::openAcceptsPathWithSpacesAndAccents() {
    // Spaces, accents, an apostrophe and a ligature in both folder and file names must survive the
    // path handling of open() and write().
    const QString folder = QDir(dir_->path()).filePath("Mes carnets été");
    QVERIFY(QDir().mkpath(folder));
    const QString path = Fixtures::newLogbook(folder, "Carnet de tir à l'œil.db");
    QVERIFY(dm_->open(path));
    QVERIFY(insertArme("SAKO", "TRG"));
    QCOMPARE(Fixtures::scalar(path, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);
}

void TestDatabase::compactionSucceedsWhateverTheFlag() {
    QVERIFY(dm_->open(path_));
    // Right after an add the flag is clear (the add ends with its commit).
    QVERIFY(insertArme("SAKO", "TRG"));
    QVERIFY(!dm_->transaction().active());
    QVERIFY(dm_->compact());
    QVERIFY(!dm_->transaction().active());
    // And inside a transaction left open by a statement run directly.
    dm_->connection().execDirect(QStringLiteral("BEGIN"));
    QVERIFY(dm_->compact());
    QVERIFY(!dm_->transaction().active());
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);
}

void TestDatabase::readOnlyOpeningHoldsNothingAndWritesNothing() {
    // The program holds the logbook; a tool opening it only for reading is not kept out.
    QVERIFY(dm_->open(path_));
    QVERIFY(insertArme("SAKO", "TRG"));
    const QByteArray before = Fixtures::fileBytes(path_);
    // A second Logbook on the same file while dm_ still has it open.
    Logbook reader;
    LogbookViews views(reader);
    QVERIFY(reader.openReadOnly(path_));
    // The views read through the read-only logbook and still see the committed weapon.
    views.loadWeapons();
    QCOMPARE(views.weapons().rowCount(), 1);

    seam_->expectPlain("Erreur insertion arme : attempt to write a readonly database");
    QVERIFY(
        !reader.write(Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion arme : "), [](Query& q) {
            q.setSql("INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('TIKKA', 'T3x')");
            q.exec();
        }));
    reader.close();
    // The read-only opening and its failed write left the file's bytes untouched.
    QCOMPARE(Fixtures::fileBytes(path_), before);

    // What open() refuses, openReadOnly() refuses too.
    Fixtures::writeFile(dir_->filePath("texte.db"), "pas une base");
    QVERIFY(!reader.openReadOnly(dir_->filePath("texte.db")));
    // openFailure() tells why openReadOnly() refused.
    QCOMPARE(reader.openFailure(), Logbook::OpenFailure::NotALogbook);
}

void TestDatabase::readOnlyLogbookOpensAndReportsWrites() {
    QVERIFY(dm_->open(path_));
    QVERIFY(insertArme("SAKO", "TRG"));
    // Closed before chattr so the immutable flag is set on a file nobody holds.
    dm_->close();
    if (!setImmutable(path_, true))
        QSKIP("chattr +i is refused on this machine");
    const QByteArray before = Fixtures::fileBytes(path_);
    // Opening still succeeds on a file that cannot be written.
    QVERIFY(dm_->open(path_));

    seam_->expectPlain("Erreur insertion arme : attempt to write a readonly database");
    QVERIFY(!insertArme("TIKKA", "T3x"));
    // A failed compaction leaves the connection usable: the next statement runs.
    QVERIFY(!dm_->compact());
    dm_->query().setSql("SELECT COUNT(*) AS N FROM T_ARMES");
    dm_->query().open();
    QCOMPARE(dm_->query().fieldInt("N"), 1);
    dm_->query().close();

    dm_->close();
    // Cleared so that the temporary folder can be removed at teardown.
    setImmutable(path_, false);
    QCOMPARE(Fixtures::fileBytes(path_), before);
}

void TestDatabase::shortLockIsWaitedOut() {
    QVERIFY(dm_->open(path_));
    dm_->transaction().end(); // as after a write: no read lock of ours is held
    sqlite3* other = nullptr;
    // A raw second connection, outside Logbook.
    QCOMPARE(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
    // The exclusive lock keeps dm_ from writing until the thread commits.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        // The insert must wait out these 700 ms instead of failing at once on the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const bool written = insertArme("SAKO", "TRG");
    // Joined before closing other, so the connection is not closed while the thread may still use
    // it; and before QVERIFY, since a failing QVERIFY returns early and destroying a joinable
    // std::thread calls std::terminate.
    release.join();
    sqlite3_close(other);
    QVERIFY(written);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);
}

// QTEST_MAIN builds the application object for this test run, unlike the GUI-less main of the
// other files.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
