// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of the program ends its read whatever happens to it: made to fail halfway on a
// logbook another program has changed, it leaves no statement open and the file free to write.
#include "catalogs/CatalogModel.h"
#include "catalogs/CatalogRecords.h"
#include "data/CatalogLists.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "notepad/NoteRecord.h"
#include "notepad/NotesModel.h"
#include "records/SessionRecord.h"
#include "records/WeaponRecord.h"
#include "register/Authorisation.h"
#include "register/ControlRecord.h"
#include "register/ControlledSession.h"
#include "register/RegisterLoaders.h"
#include "register/RegisterRules.h"
#include "register/ShooterFile.h"
#include "reports/MonthlyFigures.h"
#include "support/Fixtures.h"
#include "support/LogbookFixture.h"

#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

const QDate kToday(2026, 3, 1);

// The rows of the fixture each reader is pointed at.
struct Keys {
    int weapon = 0;
    int session = 0;
    int ammunition = 0;
    int note = 0;
};

// How another program has changed the table a reader reads.
enum class Damage {
    // A view stands in its place whose rows cannot be computed (an integer overflow): the reader
    // fails while the statement steps.
    Overflow,
    // A view stands in its place without one column, for a reader that reads its columns by name
    // once the statement is open: it fails with a row in hand.
    MissingColumn,
    // The table's first page is overwritten on disk, for the readers that take a table replaced
    // by a view for a table that is not there yet: the statement fails on that page.
    DamagedPage,
};

struct Reader {
    const char* name;
    const char* table;
    Damage damage;
    const char* column; // the column a MissingColumn view leaves out
    std::function<void(Logbook&, const Keys&)> read;
};

const std::vector<Reader>& readers() {
    using MonthlyFigures::Scope;
    static const std::vector<Reader> all{
        {"weapons list", "T_ARMES", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) { LogbookViews(l).loadWeapons(); }},
        {"sessions view", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) {
             LogbookViews(l).loadSessions(k.weapon, Periods::All, true, kToday);
         }},
        {"sessions of a period", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) {
             LogbookViews(l).loadSessions(k.weapon, Periods::CurrentYear, false, kToday);
         }},
        {"weapon totals", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) { LogbookViews(l).loadWeaponStatistics(k.weapon); }},
        {"maintenance counts", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) { LogbookViews(l).loadMaintenance(k.weapon, 10, 10, 10); }},
        {"weapon record", "T_ARMES", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) { WeaponRecord::read(l.query(), k.weapon); }},
        {"session record", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) { SessionRecord::read(l.query(), k.session); }},
        {"note", "T_NOTES", Damage::MissingColumn, "F_epingle",
         [](Logbook& l, const Keys& k) { NoteRecord::read(l.query(), k.note); }},
        {"note text", "T_NOTES", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) { NoteRecord::readText(l.query(), k.note); }},
        {"notes list", "T_NOTES", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) { NotesModel().load(l.query()); }},
        {"catalog entry", "T_MUNITIONS", Damage::MissingColumn, "F_prixunitaire",
         [](Logbook& l, const Keys& k) { AmmunitionRecord::read(l.query(), k.ammunition); }},
        {"catalog window list", "T_MUNITIONS", Damage::MissingColumn, "F_reference",
         [](Logbook& l, const Keys&) {
             AmmunitionModel(AmmunitionTraits::columns())
                 .load(l.query(), Catalogs::ammunition().listStatement);
         }},
        {"editor's catalog list", "T_MUNITIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) { CatalogLists::read(l.query(), CatalogLists::Ammunition); }},
        {"session's control", "T_CONTROLES", Damage::DamagedPage, nullptr,
         [](Logbook& l, const Keys& k) { ControlRecord::read(l.query(), k.session); }},
        {"controlled sessions", "T_CONTROLES", Damage::DamagedPage, nullptr,
         [](Logbook& l, const Keys&) { ControlledSessions::read(l.query()); }},
        {"first-application check", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) {
             RegisterLoaders::firstApplication(l.query(), kToday, RegisterRules());
         }},
        {"shooter's file", "T_TIREUR", Damage::DamagedPage, nullptr,
         [](Logbook& l, const Keys&) { ShooterFile::read(l.query()); }},
        {"authorisations", "T_AUTORISATIONS", Damage::DamagedPage, nullptr,
         [](Logbook& l, const Keys&) { Authorisation::readAll(l.query()); }},
        {"charts' weapons", "T_ARMES", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) { MonthlyFigures::loadWeapons(l.query()); }},
        {"charts' months", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys&) {
             MonthlyFigures::loadMonths(l.query(), Scope{0, Periods::All, kToday});
         }},
        {"charts' cleanings", "T_SESSIONS", Damage::Overflow, nullptr,
         [](Logbook& l, const Keys& k) {
             MonthlyFigures::loadCleaning(l.query(), Scope{k.weapon, Periods::TwelveMonths, kToday});
         }},
    };
    return all;
}

// What another program does to the table: the table renamed and a view put in its place, which
// the program reads as it would read the table, or the table's first page overwritten.
void damage(const QString& path, const QString& table, Damage how, const char* column) {
    if (how == Damage::DamagedPage) {
        const qint64 pageSize = Fixtures::scalar(path, QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 root =
            Fixtures::scalar(
                path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
                .toLongLong();
        QByteArray bytes = Fixtures::fileBytes(path);
        bytes[(root - 1) * pageSize] = char(0x7f); // not a page type
        // A new change counter, so that the program's connection drops the pages it keeps.
        for (int offset : {24, 92})
            bytes[offset + 3] = char(bytes[offset + 3] + 1);
        Fixtures::writeFile(path, bytes);
        return;
    }
    const QString kept = table + QStringLiteral("_avant");
    QString view;
    if (how == Damage::MissingColumn) {
        const QString columns =
            Fixtures::scalar(path, QStringLiteral("SELECT group_concat(name) FROM "
                                                  "pragma_table_info('%1') WHERE name <> '%2'")
                                       .arg(table, QLatin1String(column)))
                .toString();
        view = QStringLiteral("SELECT %1 FROM %2").arg(columns, kept);
    } else {
        // abs() of the smallest integer overflows: an error raised while the statement steps.
        view = QStringLiteral("SELECT * FROM %1 WHERE abs(rowid * 0 - 9223372036854775807 - 1) IS NOT NULL")
                   .arg(kept);
    }
    Fixtures::exec(path, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, kept));
    Fixtures::exec(path, QStringLiteral("CREATE VIEW %1 AS %2").arg(table, view));
}

// Another program takes the file for writing, without waiting: it must find it free.
int writeFromAnotherProgram(const QString& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO T_STANDS (F_name) VALUES ('AUTRE'); COMMIT;",
                          nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

} // namespace

class TestReads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aFailedReadLeavesTheFileFree_data();
    void aFailedReadLeavesTheFileFree();

private:
    std::unique_ptr<LogbookFixture<>> fixture_;
    Logbook* logbook_ = nullptr;
    QString path_;
    Keys keys_;
};

void TestReads::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    logbook_ = &fixture_->logbook;
    path_ = fixture_->path;
    // One row at least in every table read, so that each reader reaches the rows it fails on.
    keys_.weapon = Fixtures::addArme(path_, {});
    keys_.ammunition =
        Fixtures::insert(path_, "T_MUNITIONS", {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}});
    Fixtures::addSession(path_, {keys_.weapon, QDate(2026, 1, 10), 20, keys_.ammunition});
    keys_.session = Fixtures::addSession(path_, {keys_.weapon, QDate(2026, 2, 1), 30, keys_.ammunition});
    keys_.note = Fixtures::insert(path_, "T_NOTES", {{"F_name", "'Note'"}, {"F_note", "'texte'"}});
    Fixtures::insert(path_, "T_CONTROLES",
                     {{"F_idsession", QString::number(keys_.session)}, {"F_controleur", "'M. Martin'"}});
    Fixtures::exec(path_, "INSERT INTO T_TIREUR (F_cle, F_valeur) VALUES ('nom', 'DUPONT')");
    Fixtures::insert(
        path_, "T_AUTORISATIONS",
        {{"F_libelle", "'Détention'"}, {"F_datedebut", "2460000.5"}, {"F_datefin", "2462000.5"}});
}

void TestReads::cleanup() {
    logbook_ = nullptr;
    tearDownThenCheck(fixture_);
}

void TestReads::aFailedReadLeavesTheFileFree_data() {
    QTest::addColumn<int>("reader");
    for (size_t i = 0; i < readers().size(); ++i)
        QTest::newRow(readers()[i].name) << int(i);
}

void TestReads::aFailedReadLeavesTheFileFree() {
    QFETCH(int, reader);
    const Reader& r = readers()[size_t(reader)];
    QVERIFY(logbook_->open(path_));
    r.read(*logbook_, keys_); // reads the logbook as it was, and ends that read too
    QCOMPARE(writeFromAnotherProgram(path_), SQLITE_OK);
    damage(path_, QLatin1String(r.table), r.damage, r.column);

    QVERIFY_THROWS_EXCEPTION(DbError, r.read(*logbook_, keys_));
    QVERIFY(!logbook_->query().isActive());
    QCOMPARE(sqlite3_next_stmt(logbook_->connection().handle(), nullptr), nullptr);
    QVERIFY(!logbook_->connection().inTransaction());
    QCOMPARE(writeFromAnotherProgram(path_), SQLITE_OK);
}

QTEST_MAIN(TestReads)
#include "tst_reads.moc"
