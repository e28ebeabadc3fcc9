// SPDX-License-Identifier: GPL-3.0-or-later
// Merging logbooks as they come: written by another program (no sqlite_sequence, NULL names, ISO
// dates, keys pointing at deleted rows, unreadable values), held open or being written, damaged;
// the matching of every table, and the dated copies of one second.
#include "ImportTest.h"
#include "cli/CliRun.h"
#include "data/Backup.h"
#include "data/Schema.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/LogbookMerge.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace ImportTests;

namespace {

// A logbook as another program writes it: every table as described, but without AUTOINCREMENT
// (so no sqlite_sequence) nor NOT NULL.
QString foreignLogbook(const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    QString sql;
    // Each create statement from Schema::tables() loses " AUTOINCREMENT" and " NOT NULL" and ends
    // with ";\n". The tables keep every column, but SQLite then keeps no sqlite_sequence and
    // accepts NULL anywhere.
    for (const Schema::Table& t : Schema::tables())
        sql +=
            t.createStatement().remove(QStringLiteral(" AUTOINCREMENT")).remove(QStringLiteral(" NOT NULL")) +
            QStringLiteral(";\n");
    sqlite3* db = nullptr;
    // The file is created with the raw SQLite API rather than through Logbook, so it carries only
    // what the stripped statements give. All tables are created by one sqlite3_exec batch.
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Returns the count the merge reports for `table`, from the first matching TableCount. It returns
// -1 when the result lists no such table, so a QCOMPARE against 0 fails instead of passing for a
// table the merge never reported.
int added(const LogbookMerge::Result& result, const QString& table) {
    for (const LogbookMerge::TableCount& count : result.tables)
        if (count.table == table)
            return count.added;
    return -1;
}

// Sums the added counts over every listed table. A merge of a source already merged is expected to
// give 0.
int totalAdded(const LogbookMerge::Result& result) {
    int total = 0;
    for (const LogbookMerge::TableCount& count : result.tables)
        total += count.added;
    return total;
}

// Another program's write on a logbook, in a process of its own (a lock held by this process is
// not seen as another's): it runs `sql`, then holds its transaction until finish().
class OtherWriter {
public:
    // Two pipes link parent and child. `ready` carries one byte to the parent once the child's sql
    // has run: '1' when sqlite3_exec returned SQLITE_OK, '0' otherwise. `release` carries one byte
    // to the child, telling it to roll back and exit. If a pipe fails, the constructor returns
    // with started_ false and release_ -1, so finish() does nothing.
    OtherWriter(const QString& path, const char* sql) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = fork();
        // The child inherits both pipes. The sql may open a transaction (BEGIN IMMEDIATE, BEGIN
        // EXCLUSIVE) that sqlite3_exec leaves open, and the child keeps it open while blocked on
        // release[0].
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            const char ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            char byte = 0;
            (void)!::read(release[0], &byte, 1);
            // ROLLBACK discards the held write, so the file keeps its committed content for the
            // test's later checks. _exit skips the exit handlers and static destructors copied
            // from the parent.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // The parent closed its copy of ready[1]. A child that dies before writing therefore makes
        // this read return 0, and started_ stays false.
        char ok = 0;
        // Blocks until the child has run its sql. From here on, the child's lock is in place for
        // whatever the test does next.
        started_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
        release_ = release[1];
    }
    // Releases and reaps the child even when a failed QVERIFY returns from the test before
    // finish() is called.
    ~OtherWriter() { finish(); }
    bool started() const { return started_; }
    // Can be called more than once: release_ is reset to -1 after the first call, so the
    // destructor's call returns at once. waitpid makes sure the child has rolled back and closed
    // its connection before the test goes on.
    void finish() {
        if (release_ < 0)
            return;
        (void)!::write(release_, "x", 1);
        ::close(release_);
        release_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool started_ = false;
};

// Lists the files in `dir` whose names contain "-avant-", sorted by name. These are the copies
// made before an import or a merge, as the names checked in datedCopiesOfOneSecondAreAllKept show.
QStringList datedCopies(const QString& dir) {
    return QDir(dir).entryList({"*-avant-*"}, QDir::Files, QDir::Name);
}

} // namespace

class TestLogbookMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void datedCopiesOfOneSecondAreAllKept();
    void mergeIntoALogbookOfAnotherProgram();
    void aSecondMergeAddsNothingWhateverTheShapes();
    void danglingReferencesStayDangling();
    void oneDifferingColumnMakesANewRow_data();
    void oneDifferingColumnMakesANewRow();
    void valuesGoThroughTheImportsRules_data();
    void valuesGoThroughTheImportsRules();
    void aSourceOpenElsewhereIsMerged();
    void aSourceBeingWrittenIsSaidBusy();
    void aSourceWithAWriteCutShortIsRefused();
    void aSourceTableOfAnotherShapeIsNamed();
    void aFailedMergeLeavesNoCopy();
    void aRenamedWeaponIsSaidAndCanBeTakenForTheOther();

private:
    // Built anew in init() before each test function and handed to tearDownThenCheck in cleanup(),
    // so no test sees another's logbook.
    std::unique_ptr<LogbookFixture<>> fixture_;
};

void TestLogbookMerge::initTestCase() {
    // Set once for the whole run. The expected messages are French, with dates such as 01/01/1900.
    useFrenchLocale();
}

void TestLogbookMerge::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
}

void TestLogbookMerge::cleanup() {
    tearDownThenCheck(fixture_);
}

void TestLogbookMerge::datedCopiesOfOneSecondAreAllKept() {
    // Two copies named for the same second: the second never replaces the first.
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 30));
    // Both copies get the same `when`, 14:30:00. The first takes
    // "carnet-avant-import-20240501-143000.db"; the second finds that name taken and gets the "-2"
    // suffix.
    const QString first = makeDatedCopy(fixture_->path, "import", when);
    // The weapon added between the two copies makes their content differ (0 rows, then 1). This
    // proves the second copy did not overwrite the first.
    Fixtures::addArme(fixture_->path, {"SAKO", "TRG 42"});
    const QString second = makeDatedCopy(fixture_->path, "import", when);
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("carnet-avant-import-20240501-143000.db"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("carnet-avant-import-20240501-143000-2.db"));
    QCOMPARE(Fixtures::scalar(first, "SELECT COUNT(*) FROM T_ARMES").toInt(), 0);
    QCOMPARE(Fixtures::scalar(second, "SELECT COUNT(*) FROM T_ARMES").toInt(), 1);

    // Imports and merges one after the other each keep the state before them.
    for (const QString& copy : {first, second})
        QFile::remove(copy);
    // The two copies are removed first, so the count of 3 below holds only the copies of the two
    // imports and the merge.
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    Fixtures::addArme(other, {"CZ", "75"});
    QVERIFY(fixture_->open());
    QStringList copies;
    for (int i = 0; i < 2; ++i) {
        // Each turn imports one CSV line with a different day, 01/02/2024 then 02/02/2024. Each
        // import therefore adds one session, and each writes a copy, named in copyPath, before it
        // changes anything.
        const CsvFile::Table table =
            CsvFile::fromBytes(QStringLiteral("Date;Arme\n0%1/02/2024;SAKO\n").arg(i + 1).toUtf8());
        const ImportPlan plan = ImportPlan::build(table, ImportOptions::guess(table, QLocale()),
                                                  fixture_->logbook.query(), QLocale());
        const ImportWriter::Result imported = ImportWriter::write(fixture_->logbook, plan);
        QVERIFY(imported.written);
        copies << imported.copyPath;
    }
    // The merge's copy comes third. The copies then hold 0, 1 and 2 sessions: the state just
    // before each step.
    const LogbookMerge::Result merged = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY(merged.done);
    copies << merged.copyPath;
    QCOMPARE(datedCopies(fixture_->dir.path()).size(), 3);
    QCOMPARE(Fixtures::scalar(copies.at(0), "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 0);
    QCOMPARE(Fixtures::scalar(copies.at(1), "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 1);
    QCOMPARE(Fixtures::scalar(copies.at(2), "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 2);
}

void TestLogbookMerge::mergeIntoALogbookOfAnotherProgram() {
    // This logbook has no sqlite_sequence: its keys are the row ids.
    const QString here = foreignLogbook(fixture_->dir.path(), "ici.db");
    Fixtures::exec(here, "INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('SAKO', 'TRG 42')");
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    Logbook logbook;
    QVERIFY(logbook.open(here));
    const LogbookMerge::Result result = LogbookMerge::run(logbook, other, false);
    // After the merge, exportAll must match between both files. So the SAKO already here must be
    // recognised as one of `other`'s weapons rather than added beside it.
    QVERIFY2(result.done, qPrintable(result.error));
    QCOMPARE(added(result, "T_ARMES"), 2);
    QCOMPARE(added(result, "T_SESSIONS"), rich.sessions);
    // The program's connection is closed before exportAll and the integrity check read the file.
    logbook.close();
    QCOMPARE(exportAll(here), exportAll(other));
    QCOMPARE(Fixtures::integrityCheck(here), QStringLiteral("ok"));
}

void TestLogbookMerge::aSecondMergeAddsNothingWhateverTheShapes() {
    // Another program's logbook: names stored NULL, a weapon without a model, dates as ISO text,
    // numbers as text.
    const QString other = foreignLogbook(fixture_->dir.path(), "autre.db");
    // The rows cover the shapes to accept: NULL names and models, ISO dates with and without a
    // time, numbers as text ('10', '500', '95.5', '25'), a blob, and sessions with NULL links.
    Fixtures::exec(other, R"sql(
        INSERT INTO T_ARMES (F_idx, F_marque, F_modele) VALUES (1, 'GLOCK', NULL), (2, NULL, NULL);
        INSERT INTO T_MUNITIONS (F_idx, F_fabriquant, F_reference) VALUES (1, NULL, 'Match');
        INSERT INTO T_STANDS (F_idx, F_name) VALUES (1, NULL);
        INSERT INTO T_EPREUVES (F_idx, F_epreuve) VALUES (1, NULL);
        INSERT INTO T_OPTIQUES (F_idx, F_marque) VALUES (1, NULL);
        INSERT INTO T_SESSIONS (F_idx, F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_meteo)
            VALUES (1, '2024-03-05', 1, 1, 1, 1, '10', NULL), (2, '2024-03-06 10:00:00', 2, NULL, NULL, NULL, NULL, 'beau');
        INSERT INTO T_NOTES (F_idx, F_name, F_note, F_date) VALUES (1, NULL, 'note', '2024-01-02'), (2, 'Sans date', NULL, NULL);
        INSERT INTO T_CONTROLES (F_idx, F_idsession, F_controleur) VALUES (1, 1, 'M. Durand');
        INSERT INTO T_AUTORISATIONS (F_idx, F_libelle, F_idarme, F_datedebut, F_datefin)
            VALUES (1, 'Détention', NULL, '2024-01-01', '2028-12-31');
        INSERT INTO T_ACHATS (F_idx, F_date, F_idmunition, F_quantite, F_fournisseur) VALUES (1, '2024-02-01', 1, '500', NULL);
        INSERT INTO T_INVENTAIRES (F_idx, F_date, F_idmunition, F_quantite) VALUES (1, '2024-02-02', 1, 480);
        INSERT INTO T_SCORES (F_idx, F_idsession, F_serie, F_points) VALUES (1, 1, 1, '95.5');
        INSERT INTO T_GROUPEMENTS (F_idx, F_idsession, F_distance, F_taille, F_coups) VALUES (1, 1, '25', 3.5, NULL);
        INSERT INTO T_DOCUMENTS (F_idx, F_idarme, F_idsession, F_genre, F_nom, F_taille, F_contenu)
            VALUES (1, NULL, 2, 'photo', 'a.png', 1, x'00');
        INSERT INTO T_TIREUR (F_cle, F_valeur) VALUES ('nom', NULL);
    )sql");
    QVERIFY(fixture_->open());
    const LogbookMerge::Result first = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(first.done, qPrintable(first.error));
    QCOMPARE(added(first, "T_ARMES"), 2);
    QCOMPARE(added(first, "T_SESSIONS"), 2);
    QCOMPARE(added(first, "T_NOTES"), 2);
    // Converted as this program stores them.
    QCOMPARE(fixture_->stored("SELECT GROUP_CONCAT(F_modele, '|') FROM T_ARMES").toString(),
             QStringLiteral("|"));
    // Both ISO forms, '2024-03-05' and '2024-03-06 10:00:00', end up stored as reals.
    QCOMPARE(fixture_->stored("SELECT COUNT(*) FROM T_SESSIONS WHERE typeof(F_date) = 'real'").toInt(), 2);
    // The text '10' becomes the number 10. The other session's NULL shots are skipped by SUM.
    QCOMPARE(fixture_->stored("SELECT SUM(F_tirs) FROM T_SESSIONS").toInt(), 10);
    QCOMPARE(fixture_->stored("SELECT typeof(F_quantite) FROM T_ACHATS").toString(),
             QStringLiteral("integer"));
    // Adding nothing here means the comparison treats the stored, converted values (empty text,
    // reals) as equal to the source's NULLs and ISO text.
    const LogbookMerge::Result second = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(second.done, qPrintable(second.error));
    QVERIFY2(totalAdded(second) == 0, qPrintable(LogbookMerge::report(second)));
    // And the other way round: what was merged is recognised in the foreign logbook.
    fixture_->logbook.close();
    Logbook back;
    QVERIFY(back.open(other));
    const LogbookMerge::Result reverse = LogbookMerge::run(back, fixture_->path, true);
    QVERIFY2(reverse.done, qPrintable(reverse.error));
    // (but the events every new logbook starts with)
    for (const LogbookMerge::TableCount& count : reverse.tables)
        QVERIFY2(count.added == 0 || count.table == "T_EPREUVES", qPrintable(LogbookMerge::report(reverse)));
}

void TestLogbookMerge::danglingReferencesStayDangling() {
    // Sessions whose ammunition was deleted without their link being cleared (key 99 of the
    // other logbook, key 2 here, a gap no new key will fill).
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    // Both logbooks go through the same steps: a SAKO, then three ammunitions with the middle one
    // ('RWS') deleted. Then a 10-shot session pointing at 99 in `other` and at the deleted key
    // here.
    for (const QString& path : {other, fixture_->path}) {
        const int sako = Fixtures::addArme(path, {"SAKO", "TRG 42"});
        Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'Lapua'"}});
        const int gone = Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'RWS'"}});
        Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'SK'"}});
        Fixtures::exec(path, QStringLiteral("DELETE FROM T_MUNITIONS WHERE F_idx = %1").arg(gone));
        Fixtures::addSession(path, {sako, QDate(2024, 3, 5), 10, path == other ? 99 : gone});
    }
    // Weapon 1 is the SAKO just added. Ammunition 2 is the deleted RWS in `other`, so this 20-shot
    // session also points at nothing.
    Fixtures::addSession(other, {1, QDate(2024, 3, 6), 20, 2});
    QVERIFY(fixture_->open());
    const LogbookMerge::Result first = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(first.done, qPrintable(first.error));
    // `other` has two sessions and only one is added. The 10-shot one matches the one here
    // although its dangling key, 99, differs from the key here.
    QCOMPARE(added(first, "T_SESSIONS"), 1);
    // The reference still names no ammunition; the one to key 2 keeps its key here.
    QCOMPARE(fixture_->stored("SELECT F_idmunition FROM T_SESSIONS WHERE F_tirs = 20").toInt(), 2);
    // A repeated merge must match both dangling sessions the same way and add nothing.
    const LogbookMerge::Result second = LogbookMerge::run(fixture_->logbook, other, false);
    QCOMPARE(added(second, "T_SESSIONS"), 0);
    QCOMPARE(fixture_->count("T_SESSIONS"), 2);
}

void TestLogbookMerge::oneDifferingColumnMakesANewRow_data() {
    // %1: the column; the row changed is the table's last one in the other logbook.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("change");
    // Templates for the change: text appends 'x' and number adds 1. `other` points a foreign key
    // at the smallest key P.F_idx of the referenced table that differs from the current one; IS
    // NOT also moves a NULL link.
    const QString text = "%1 = %1 || 'x'";
    const QString number = "%1 = %1 + 1";
    const QString other = "%1 = (SELECT MIN(P.F_idx) FROM %2 AS P WHERE P.F_idx IS NOT T.%1)";
    // For T_SESSIONS.F_idarme, other.arg("%1", "T_ARMES") keeps %1 and puts T_ARMES for %2. The
    // loop below then fills %1 with F_idarme, giving "F_idarme = (SELECT MIN(P.F_idx) FROM T_ARMES
    // AS P WHERE P.F_idx IS NOT T.F_idarme)".
    const QList<std::tuple<const char*, const char*, QString>> cases{
        {"T_ARMES", "F_marque", text},
        {"T_ARMES", "F_modele", text},
        {"T_MUNITIONS", "F_fabriquant", text},
        {"T_MUNITIONS", "F_reference", text},
        {"T_OPTIQUES", "F_marque", text},
        {"T_OPTIQUES", "F_modele", text},
        {"T_STANDS", "F_name", text},
        {"T_EPREUVES", "F_epreuve", text},
        {"T_SESSIONS", "F_idarme", other.arg("%1", "T_ARMES")},
        {"T_SESSIONS", "F_date", number},
        {"T_SESSIONS", "F_tirs", number},
        {"T_SESSIONS", "F_idmunition", other.arg("%1", "T_MUNITIONS")},
        {"T_NOTES", "F_name", text},
        {"T_NOTES", "F_date", number},
        {"T_CONTROLES", "F_idsession", other.arg("%1", "T_SESSIONS")},
        {"T_AUTORISATIONS", "F_libelle", text},
        {"T_AUTORISATIONS", "F_idarme", other.arg("%1", "T_ARMES")},
        {"T_AUTORISATIONS", "F_datedebut", number},
        {"T_AUTORISATIONS", "F_datefin", number},
        {"T_DOCUMENTS", "F_idarme", other.arg("%1", "T_ARMES")},
        {"T_DOCUMENTS", "F_idsession", other.arg("%1", "T_SESSIONS")},
        {"T_DOCUMENTS", "F_genre", text},
        {"T_DOCUMENTS", "F_nom", text},
        {"T_DOCUMENTS", "F_taille", number},
        {"T_DOCUMENTS", "F_contenu", "%1 = x'010204'"},
        {"T_ACHATS", "F_date", number},
        {"T_ACHATS", "F_idmunition", other.arg("%1", "T_MUNITIONS")},
        {"T_ACHATS", "F_quantite", number},
        {"T_ACHATS", "F_prixtotal", number},
        {"T_ACHATS", "F_fournisseur", "%1 = 'Armurerie'"},
        {"T_ACHATS", "F_lot", "%1 = 'L2'"},
        {"T_INVENTAIRES", "F_date", number},
        {"T_INVENTAIRES", "F_idmunition", other.arg("%1", "T_MUNITIONS")},
        {"T_INVENTAIRES", "F_quantite", number},
        {"T_SEUILS", "F_idmunition", other.arg("%1", "T_MUNITIONS")},
        {"T_FICHES", "F_idarme", other.arg("%1", "T_ARMES")},
        {"T_FORMATS", "F_idepreuve", other.arg("%1", "T_EPREUVES")},
        {"T_SCORES", "F_idsession", other.arg("%1", "T_SESSIONS")},
        {"T_SCORES", "F_serie", number},
        {"T_GROUPEMENTS", "F_idsession", other.arg("%1", "T_SESSIONS")},
        {"T_GROUPEMENTS", "F_distance", number},
        {"T_GROUPEMENTS", "F_taille", number},
        {"T_GROUPEMENTS", "F_coups", number},
        {"T_TIREUR", "F_cle", text},
    };
    // Rows are named "table.column", such as "T_ARMES.F_marque". The change has every %1 replaced
    // by the column name.
    for (const auto& [table, column, change] : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(table, column)))
            << QString::fromLatin1(table) << QString(change).arg(QLatin1String(column));
}

void TestLogbookMerge::oneDifferingColumnMakesANewRow() {
    QFETCH(QString, table);
    QFETCH(QString, change);
    // Two logbooks holding the same rows, one of which then differs in one compared column.
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    for (const QString& path : {fixture_->path, other}) {
        // Both logbooks get the same RichLogbook content, plus one optic and one inventory row.
        // The T_OPTIQUES and T_INVENTAIRES cases then have a row to change in both files.
        const RichLogbook rich(path);
        Fixtures::exec(path, "INSERT INTO T_OPTIQUES (F_marque, F_modele) VALUES ('Schmidt', 'PM II'); "
                             "INSERT INTO T_INVENTAIRES (F_date, F_idmunition, F_quantite) VALUES "
                             "(2460001.5, (SELECT MIN(F_idx) FROM T_MUNITIONS), 480)");
    }
    QVERIFY(fixture_->open());
    // This first merge must add nothing. Any row added after the change then comes from the one
    // changed column alone.
    const LogbookMerge::Result same = LogbookMerge::run(fixture_->logbook, other, true);
    QVERIFY2(same.done && totalAdded(same) == 0, qPrintable(same.error + LogbookMerge::report(same)));

    // `key` is the table's key column from Schema. With key K, a text case on T_ARMES becomes
    // "UPDATE T_ARMES AS T SET F_marque = F_marque || 'x' WHERE K = (SELECT MAX(K) FROM T_ARMES)".
    // The alias T is what the `other` template refers to.
    const QString key = QLatin1String(Schema::table(table.toLatin1().constData()).key());
    Fixtures::exec(
        other,
        QStringLiteral("UPDATE %1 AS T SET %2 WHERE %3 = (SELECT MAX(%3) FROM %1)").arg(table, change, key));
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, true);
    QVERIFY2(result.done, qPrintable(result.error));
    // Exactly one row is added in the changed table. The changed row no longer matches its twin,
    // and every other row still does.
    QCOMPARE(added(result, table), 1);
}

void TestLogbookMerge::valuesGoThroughTheImportsRules_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    // When empty, the report must not contain "illisible" at all.
    QTest::addColumn<QString>("said");   // empty: nothing to say
    // When empty, the session is refused. Otherwise it holds the expected stored value, or "NULL".
    QTest::addColumn<QString>("copied"); // empty: the session is refused
    // A session's day is refused as by the import; a value it can do without is left empty.
    QTest::newRow("not a date") << "F_date"
                                << "'pas une date'"
                                << "1 ligne refusée, une valeur ne pouvant être lue :\n"
                                   "  F_date : date illisible « pas une date »"
                                << "";
    // The report shows the stored -5e300 as « -5.0e+300 », with the limits of 01/01/1900 and
    // 31/12/2999.
    QTest::newRow("far date") << "F_date"
                              << "-5e300"
                              << "1 ligne refusée, une valeur ne pouvant être lue :\n"
                                 "  F_date : date « -5.0e+300 » hors des limites (01/01/1900 au 31/12/2999)"
                              << "";
    // From here on, rows give only the detail line, since the check is report.contains(said).
    QTest::newRow("day before 1900")
        << "F_date"
        << "2415018.5"
        << "  F_date : date « 2415018.5 » hors des limites (01/01/1900 au 31/12/2999)"
        << "";
    QTest::newRow("too many shots") << "F_tirs"
                                    << "1e20"
                                    << "1 ligne reprise, une valeur illisible laissée vide :\n"
                                       "  F_tirs : nombre entier illisible ou hors limites « 1.0e+20 »"
                                    << "NULL";
    QTest::newRow("shots with a fraction") << "F_tirs"
                                           << "2.5"
                                           << "  F_tirs : nombre entier illisible ou hors limites « 2.5 »"
                                           << "NULL";
    QTest::newRow("shots as a word") << "F_tirs"
                                     << "'douze'"
                                     << "  F_tirs : nombre entier illisible ou hors limites « douze »"
                                     << "NULL";
    QTest::newRow("weather as bytes") << "F_meteo"
                                      << "x'00ff'"
                                      << "  F_meteo : données binaires à la place d'un texte"
                                      << "NULL";
    // The ISO text and the day count 45356 must both be stored as the Julian day of 5 March 2024,
    // written with one decimal.
    QTest::newRow("ISO date") << "F_date"
                              << "'2024-03-05'"
                              << "" << QString::number(Fixtures::julianDay(QDate(2024, 3, 5)), 'f', 1);
    QTest::newRow("day count") << "F_date"
                               << "45356"
                               << "" << QString::number(Fixtures::julianDay(QDate(2024, 3, 5)), 'f', 1);
}

void TestLogbookMerge::valuesGoThroughTheImportsRules() {
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    QFETCH(QString, copied);
    // A weapon whose purchase day only a day count of 0 gives, and two sessions, one with a series.
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const int sako = Fixtures::addArme(other, {"SAKO", "TRG 42"});
    // `session` is the key of the session whose column is changed and which gets the score row
    // below.
    const int session = Fixtures::addSession(other, {sako, QDate(2024, 1, 1), 10});
    Fixtures::addSession(other, {sako, QDate(2024, 1, 2), 10});
    // .arg(column, stored) fills %1 and %2, then .arg(session) fills all three %3. F_dateachat
    // takes 2415018.5, the value the "day before 1900" row refuses for a session day, yet the
    // weapon is still expected to be added.
    Fixtures::exec(other,
                   QStringLiteral("UPDATE T_ARMES SET F_dateachat = 2415018.5; UPDATE T_SESSIONS SET %1 = %2 "
                                  "WHERE F_idx = %3; INSERT INTO T_SCORES (F_idsession, F_serie, F_points) "
                                  "VALUES (%3, 1, 90)")
                       .arg(column, stored)
                       .arg(session));
    QVERIFY(fixture_->open());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(result.done, qPrintable(result.error));
    const QString report = LogbookMerge::report(result);
    QCOMPARE(added(result, "T_ARMES"), 1);
    // An empty `said` forbids "illisible" anywhere in the report. Otherwise the report must have
    // the "Séances : " part and the expected line.
    QVERIFY2(said.isEmpty() ? !report.contains("illisible")
                            : report.contains("Séances : ") && report.contains(said),
             qPrintable(report));
    if (copied.isEmpty()) {
        // Refused; the other session comes in, the refused one's series do not, and that is said.
        QCOMPARE(added(result, "T_SESSIONS"), 1);
        // The score row belonged to the refused session, so it is left out and reported under
        // "Séries".
        QCOMPARE(fixture_->count("T_SCORES"), 0);
        QVERIFY2(report.contains("Séries : 1 ligne non reprise, rattachée à une ligne refusée ou absente\n"),
                 qPrintable(report));
        return;
    }
    QCOMPARE(added(result, "T_SESSIONS"), 2);
    // The single T_SCORES row leads back to the session whose column was set, whatever key it took
    // here.
    const QVariant value = fixture_->stored(
        QStringLiteral("SELECT %1 FROM T_SESSIONS WHERE F_idx = (SELECT F_idsession FROM T_SCORES)")
            .arg(column));
    // A NULL is turned into the text "NULL" so it can be compared with `copied`.
    QCOMPARE(value.isNull() ? QStringLiteral("NULL") : value.toString(), copied);
    // What was left empty is the same at the next merge.
    QCOMPARE(totalAdded(LogbookMerge::run(fixture_->logbook, other, true)), 0);
}

void TestLogbookMerge::aSourceOpenElsewhereIsMerged() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // Another copy of the program has it open, and another program is in the middle of a write it
    // has not committed yet.
    Logbook holder;
    // A second connection, through Logbook, holds the source open during the merge.
    QVERIFY(holder.open(other));
    // BEGIN IMMEDIATE takes SQLite's RESERVED lock and keeps the insert uncommitted. Readers are
    // still allowed under that lock, so the merge can proceed.
    OtherWriter writer(other, "BEGIN IMMEDIATE; INSERT INTO T_NOTES (F_name) VALUES ('pas encore')");
    QVERIFY(writer.started());
    // A non-empty rollback journal shows the child's write really is in progress.
    QVERIFY(QFileInfo(other + "-journal").size() > 0);
    QVERIFY(fixture_->open());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    // finish() comes only after run(), so the lock is held for the whole merge.
    writer.finish();
    QVERIFY2(result.done, qPrintable(result.error));
    QCOMPARE(fixture_->count("T_SESSIONS"), rich.sessions);
    // The note inserted by the child was never committed, and T_NOTES must end at 1 without it.
    QCOMPARE(fixture_->count("T_NOTES"), 1);
}

void TestLogbookMerge::aSourceBeingWrittenIsSaidBusy() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // A write that holds the file longer than the merge waits.
    OtherWriter writer(other, "PRAGMA cache_size = 1; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                              "INSERT INTO T_NOTES (F_name, F_note) SELECT 'n', hex(randomblob(300)) FROM n");
    QVERIFY(writer.started());
    QVERIFY(fixture_->open());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    writer.finish();
    // The merge gives up busy. Nothing is merged, and no dated copy is left behind.
    QVERIFY(!result.done);
    QCOMPARE(result.error,
             QStringLiteral("portable.db est en cours d'écriture par un autre programme ; réessayez "
                            "dans un moment."));
    QCOMPARE(fixture_->count("T_SESSIONS"), 0);
    QCOMPARE(datedCopies(fixture_->dir.path()), QStringList());
}

void TestLogbookMerge::aSourceWithAWriteCutShortIsRefused() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // A process that dies in the middle of a write, its journal left beside the file.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(other).constData(), &db);
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 2000; ++i)
            sqlite3_exec(
                db, "INSERT INTO T_NOTES (F_name, F_note) VALUES (hex(randomblob(40)), hex(randomblob(300)))",
                nullptr, nullptr, nullptr);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(QFileInfo(other + "-journal").size() > 0);
    // The journal's bytes are saved to show the refused merge left them untouched.
    const QByteArray journal = Fixtures::fileBytes(other + "-journal");
    // Runs the command-line "fusionner" with the target logbook first and the source second.
    const CliTests::Run run = CliTests::cli({"fusionner", fixture_->path, other});
    // An interrupted write in the source gives exit code 4 and the message checked below.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("portable.db porte une écriture interrompue"), qPrintable(run.err));
    QCOMPARE(Fixtures::fileBytes(other + "-journal"), journal);
    QCOMPARE(datedCopies(fixture_->dir.path()), QStringList());
}

void TestLogbookMerge::aSourceTableOfAnotherShapeIsNamed() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // Drops F_meteo from the source's T_SESSIONS, so that table no longer has the expected
    // columns.
    Fixtures::exec(other, "ALTER TABLE T_SESSIONS DROP COLUMN F_meteo");
    const CliTests::Run run = CliTests::cli({"fusionner", fixture_->path, other});
    // A source table of another shape gives exit code 3. The message names the table and the
    // missing column.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(
                 "portable.db ne peut pas être fusionnée : La table T_SESSIONS de ce carnet n'a pas la "
                 "forme attendue (colonne F_meteo absente)."),
             qPrintable(run.err));
    QCOMPARE(fixture_->count("T_SESSIONS"), 0);
    QCOMPARE(datedCopies(fixture_->dir.path()), QStringList());
}

void TestLogbookMerge::aFailedMergeLeavesNoCopy() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // The trigger on the target aborts the insert of any session with 60 shots. The expected
    // "soixante" in the error shows the source holds such a session.
    Fixtures::exec(fixture_->path, "CREATE TRIGGER refus BEFORE INSERT ON T_SESSIONS WHEN NEW.F_tirs = 60 "
                                   "BEGIN SELECT RAISE(ABORT, 'soixante'); END");
    const CliTests::Run run = CliTests::cli({"fusionner", fixture_->path, other});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("La fusion a échoué, la base de données est inchangée : soixante"),
             qPrintable(run.err));
    // No weapon is left behind although weapons go in during the same merge: the whole merge is
    // undone.
    QCOMPARE(fixture_->count("T_ARMES"), 0);
    QCOMPARE(datedCopies(fixture_->dir.path()), QStringList());
}

void TestLogbookMerge::aRenamedWeaponIsSaidAndCanBeTakenForTheOther() {
    // The same weapon and sessions, the weapon renamed on one side; a note and a weapon of its own.
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    // Here, "17 Gen 5" has sessions on 1 to 3 March with 50 shots. In `other`, "G17 Gen 5" has the
    // same sessions, plus one on 9 March and a CZ with its own session.
    const int glock = Fixtures::addArme(fixture_->path, {"GLOCK", "17 Gen 5"});
    const int renamed = Fixtures::addArme(other, {"GLOCK", "G17 Gen 5"});
    const int cz = Fixtures::addArme(other, {"CZ", "75"});
    for (int day = 1; day <= 3; ++day) {
        Fixtures::addSession(fixture_->path, {glock, QDate(2024, 3, day), 50});
        Fixtures::addSession(other, {renamed, QDate(2024, 3, day), 50});
    }
    Fixtures::addSession(other, {renamed, QDate(2024, 3, 9), 25});
    Fixtures::addSession(other, {cz, QDate(2024, 3, 1), 50});
    Fixtures::exec(other, "INSERT INTO T_NOTES (F_name, F_note) VALUES ('Réglages', 'Hausse +2')");

    // "--simulation" only reports. All 4 sessions of the renamed weapon are to be added, because
    // its name matches no weapon here.
    CliTests::Run run = CliTests::cli({"fusionner", fixture_->path, other, "--simulation"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(
        run.out.contains("GLOCK - G17 Gen 5 : nouvelle arme ; 3 séances comme celles de GLOCK - 17 Gen 5\n"
                         "CZ - 75 : nouvelle arme\n"
                         "Note à ajouter : Réglages\n"
                         "GLOCK - G17 Gen 5 : 4 séances à ajouter\n"
                         "CZ - 75 : 1 séance à ajouter\n"),
        qPrintable(run.out));
    // The report suggests the option text that would take the renamed weapon for the one here.
    QVERIFY2(run.out.contains("--meme-arme « GLOCK - G17 Gen 5=GLOCK - 17 Gen 5 »"), qPrintable(run.out));

    // Exit code 2 when the right side names no weapon of this logbook.
    QCOMPARE(CliTests::cli({"fusionner", fixture_->path, other, "--meme-arme", "Glock G17 Gen5=SIG P226"})
                 .exitCode,
             2);
    // Exit code 2 again when the value has no '=' part.
    QCOMPARE(CliTests::cli({"fusionner", fixture_->path, other, "--meme-arme", "GLOCK - G17 Gen 5"}).exitCode,
             2);
    run =
        CliTests::cli({"fusionner", fixture_->path, other, "--meme-arme", "Glock G17 Gen5=GLOCK - 17 Gen 5"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Two weapons remain: GLOCK and CZ. The GLOCK has its 3 sessions plus the one of 9 March, 4 in
    // all, and the CZ's session brings the total to 5.
    QCOMPARE(fixture_->count("T_ARMES"), 2);
    QCOMPARE(
        fixture_->stored(QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idarme = %1").arg(glock))
            .toInt(),
        4);
    QCOMPARE(fixture_->count("T_SESSIONS"), 5);
}

// QTEST_GUILESS_MAIN builds the test's main() on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLogbookMerge)
#include "tst_logbookmerge.moc"
