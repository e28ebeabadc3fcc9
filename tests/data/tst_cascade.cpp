// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting each kind of row through the program's own delete, in a logbook where every table has
// rows: what hung on the row is gone, the links to it that outlive it are cleared, and nothing
// else has changed.
#include "catalogs/CatalogRecords.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "documents/Documents.h"
#include "notepad/NoteRecord.h"
#include "records/SessionRecord.h"
#include "records/WeaponRecord.h"
#include "register/Authorisation.h"
#include "register/ControlRecord.h"
#include "stock/StockRecords.h"
#include "support/LogbookFixture.h"

#include <QMap>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

// Every row of every table, as "TABLE name" (the name the fixture gave it) -> column -> value.
using Rows = QMap<QString, QMap<QString, QString>>;

} // namespace

// Each data row starts from a logbook where every table has rows, deletes one of them through the
// program's own delete, and compares snapshots of every table taken before and after. Rows are
// compared by the names the fixture gave them, not by their keys.
class TestCascade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, so every deletion starts from the same freshly filled logbook and
    // never sees an earlier row's changes.
    void init();
    void cleanup() { tearDownThenCheck(f_); }

    void deleteTakesWhatHangsOnTheRowAndNothingElse_data();
    void deleteTakesWhatHangsOnTheRowAndNothingElse();

private:
    // Inserts a row and names it, for the expectations and the differences.
    void add(const QString& table, const QString& name, const QList<QPair<QString, QString>>& values) {
        // The two maps go opposite ways: keys_ lets the data rows and k() look a row up by name,
        // and names_ lets snapshot() turn a "TABLE#key" back into that name. A name must therefore
        // be unique across all tables.
        const int key = Fixtures::insert(f_->path, table, values);
        keys_.insert(name, key);
        names_.insert(table + QLatin1Char('#') + QString::number(key), name);
    }
    // Gives the key as text so it can go straight into an SQL literal. A name never added gives
    // "0", because QHash::value falls back to a default-constructed int.
    QString k(const QString& name) const { return QString::number(keys_.value(name)); }
    Rows snapshot() const;

    // Made anew in init() for each data row.
    std::unique_ptr<LogbookFixture<>> f_;
    QHash<QString, int> keys_;
    // Filled both by add() and by the keyed lambda in init(); rows missing from it show up under
    // their raw id in snapshots.
    QHash<QString, QString> names_; // "TABLE#key" -> name
};

void TestCascade::init() {
    f_ = std::make_unique<LogbookFixture<>>();
    keys_.clear();
    names_.clear();
    // Two of each catalogue row, so a deletion can be seen to take one of them and leave its twin
    // untouched.
    add("T_ARMES", "W1", {{"F_marque", "'Sako'"}, {"F_modele", "'TRG 42'"}});
    add("T_ARMES", "W2", {{"F_marque", "'CZ'"}, {"F_modele", "'75'"}});
    add("T_MUNITIONS", "A1", {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}});
    add("T_MUNITIONS", "A2", {{"F_fabriquant", "'Lapua'"}, {"F_reference", "'Scenar'"}});
    add("T_OPTIQUES", "O1", {{"F_marque", "'Zeiss'"}});
    add("T_OPTIQUES", "O2", {{"F_marque", "'Schmidt'"}});
    add("T_STANDS", "R1", {{"F_name", "'Club'"}});
    add("T_STANDS", "R2", {{"F_name", "'Camp'"}});
    add("T_EPREUVES", "E1", {{"F_epreuve", "'10 m'"}});
    add("T_EPREUVES", "E2", {{"F_epreuve", "'25 m'"}});
    const auto session = [&](const char* name, const char* w, const char* a, const char* o, const char* r,
                             const char* e) {
        add("T_SESSIONS", name,
            {{"F_date", "2460700.5"},
             {"F_idarme", k(w)},
             {"F_idmunition", k(a)},
             {"F_idoptique", k(o)},
             {"F_idstand", k(r)},
             {"F_idepreuve", k(e)},
             {"F_tirs", "20"}});
    };
    // The sessions cross every pairing. Each weapon has two sessions, and each ammunition, optic,
    // range and event is used by two sessions with different weapons. For example, A1 is used by
    // S1 (W1) and S3 (W2), so deleting A1 reaches two sessions, and deleting W1 reaches S1 and S2.
    session("S1", "W1", "A1", "O1", "R1", "E1");
    session("S2", "W1", "A2", "O2", "R2", "E2");
    session("S3", "W2", "A1", "O2", "R2", "E2");
    session("S4", "W2", "A2", "O1", "R1", "E1");
    add("T_NOTES", "N1", {{"F_name", "'Note'"}});
    add("T_NOTES", "N2", {{"F_name", "'Autre'"}});
    // Only S1 and S3 get a control. Deleting S3 has a control to take, and the "control" row
    // removes S1's.
    add("T_CONTROLES", "C1", {{"F_idsession", k("S1")}, {"F_controleur", "'M. Martin'"}});
    add("T_CONTROLES", "C3", {{"F_idsession", k("S3")}, {"F_controleur", "'Mme Petit'"}});
    // Au1 and Au2 point at a weapon and Au0 at none. Deleting W1 must keep Au1 and only clear its
    // link.
    add("T_AUTORISATIONS", "Au1",
        {{"F_libelle", "'Sako'"}, {"F_idarme", k("W1")}, {"F_datedebut", "1"}, {"F_datefin", "2"}});
    add("T_AUTORISATIONS", "Au2",
        {{"F_libelle", "'CZ'"}, {"F_idarme", k("W2")}, {"F_datedebut", "1"}, {"F_datefin", "2"}});
    add("T_AUTORISATIONS", "Au0", {{"F_libelle", "'Club'"}, {"F_datedebut", "1"}, {"F_datefin", "2"}});
    // A document hangs either on a weapon or on a session, with -1 in the other column. Deleting
    // W1 therefore also takes DS1, through session S1.
    const auto document = [&](const char* name, const QString& weapon, const QString& session) {
        add("T_DOCUMENTS", name,
            {{"F_idarme", weapon},
             {"F_idsession", session},
             {"F_genre", "'autre'"},
             {"F_nom", QStringLiteral("'%1'").arg(QLatin1String(name))},
             {"F_taille", "1"},
             {"F_contenu", "x'41'"}});
    };
    document("DW1", k("W1"), "-1");
    document("DW2", k("W2"), "-1");
    document("DS1", "-1", k("S1"));
    document("DS3", "-1", k("S3"));
    // A1 has two purchases and A2 has one, so deleting A1 must take both of its purchases and
    // leave P2.
    add("T_ACHATS", "P1a", {{"F_date", "1"}, {"F_idmunition", k("A1")}, {"F_quantite", "50"}});
    add("T_ACHATS", "P1b", {{"F_date", "2"}, {"F_idmunition", k("A1")}, {"F_quantite", "100"}});
    add("T_ACHATS", "P2", {{"F_date", "1"}, {"F_idmunition", k("A2")}, {"F_quantite", "50"}});
    add("T_INVENTAIRES", "I1", {{"F_date", "3"}, {"F_idmunition", k("A1")}, {"F_quantite", "120"}});
    add("T_INVENTAIRES", "I2", {{"F_date", "3"}, {"F_idmunition", k("A2")}, {"F_quantite", "40"}});
    // Tables keyed by what they hang on: named by that key.
    const auto keyed = [&](const QString& table, const QString& name,
                           const QList<QPair<QString, QString>>& values) {
        // Builds the INSERT from the column/literal pairs in the order given, for tables with no
        // key of their own that add() could report.
        QStringList columns, literals;
        for (const auto& v : values) {
            columns << v.first;
            literals << v.second;
        }
        Fixtures::exec(f_->path,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QLatin1Char(',')), literals.join(QLatin1Char(','))));
        // The row is named after its first value, so the first pair must be the column the table
        // is keyed by (the ammunition, weapon or event it hangs on).
        names_.insert(table + QLatin1Char('#') + values.first().second, name);
    };
    keyed("T_SEUILS", "T1", {{"F_idmunition", k("A1")}, {"F_seuil", "100"}});
    keyed("T_SEUILS", "T2", {{"F_idmunition", k("A2")}, {"F_seuil", "100"}});
    keyed("T_FICHES", "F1", {{"F_idarme", k("W1")}, {"F_numserie", "'A1'"}});
    keyed("T_FICHES", "F2", {{"F_idarme", k("W2")}, {"F_numserie", "'B2'"}});
    keyed("T_FORMATS", "Fm1", {{"F_idepreuve", k("E1")}, {"F_series", "6"}, {"F_coups", "10"}});
    keyed("T_FORMATS", "Fm2", {{"F_idepreuve", k("E2")}, {"F_series", "4"}, {"F_coups", "5"}});
    keyed("T_TIREUR", "licence", {{"F_cle", "'licence'"}, {"F_valeur", "'123'"}});
    // Scores sit on S1 (two of them) and on S3, and groupings on S2 and S3. These two tables hold
    // what the weapon and session deletions must take with the session.
    add("T_SCORES", "Sc1a", {{"F_idsession", k("S1")}, {"F_serie", "1"}, {"F_points", "95"}});
    add("T_SCORES", "Sc1b", {{"F_idsession", k("S1")}, {"F_serie", "2"}, {"F_points", "96"}});
    add("T_SCORES", "Sc3", {{"F_idsession", k("S3")}, {"F_serie", "1"}, {"F_points", "90"}});
    add("T_GROUPEMENTS", "G2", {{"F_idsession", k("S2")}, {"F_distance", "100"}, {"F_taille", "12"}});
    add("T_GROUPEMENTS", "G3", {{"F_idsession", k("S3")}, {"F_distance", "100"}, {"F_taille", "15"}});
}

// Reads the file through its own read-only SQLite connection, independent of the program's
// connection, and returns every row of every table.
Rows TestCascade::snapshot() const {
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(f_->path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    // The underscore is escaped because LIKE treats a bare "_" as any one character. Only tables
    // whose names begin with "T_" are taken.
    sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'T\\_%' ESCAPE '\\'", -1, &st,
        nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
        const Schema::Table* described = Schema::find(table);
        sqlite3_prepare_v2(
            db, QStringLiteral("SELECT %1, * FROM %2").arg(QLatin1String(described->key()), table).toUtf8(),
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString id = table + QLatin1Char('#') +
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // Rows the fixture did not add (the template's events) keep their key as name.
            const QString name = table + QLatin1Char(' ') + names_.value(id, id);
            // Starts at 1 so the extra key copy is not stored. The key column itself still comes
            // through "*" and is compared like any other column.
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                rows[name][QString::fromUtf8(sqlite3_column_name(st, c))] =
                    text ? QString::fromUtf8(text) : QStringLiteral("NULL");
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// Each row names a deletion kind, the fixture name of the row whose key is deleted, and the
// complete list of differences expected afterwards.
void TestCascade::deleteTakesWhatHangsOnTheRowAndNothingElse_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("row");
    // "TABLE name" for a row gone, "TABLE name column" for a link set to -1.
    QTest::addColumn<QStringList>("changes");
    // Deleting W1 takes its sessions S1 and S2 and everything hanging on them (C1, Sc1a, Sc1b, G2,
    // DS1), plus its own document and file. Its authorisation survives with only the weapon link
    // cleared.
    QTest::newRow("weapon") << "weapon"
                            << "W1"
                            << QStringList{"T_ARMES W1",
                                           "T_SESSIONS S1",
                                           "T_SESSIONS S2",
                                           "T_CONTROLES C1",
                                           "T_SCORES Sc1a",
                                           "T_SCORES Sc1b",
                                           "T_GROUPEMENTS G2",
                                           "T_DOCUMENTS DW1",
                                           "T_DOCUMENTS DS1",
                                           "T_FICHES F1",
                                           "T_AUTORISATIONS Au1 F_idarme"};
    QTest::newRow("session") << "session"
                             << "S3"
                             << QStringList{"T_SESSIONS S3", "T_CONTROLES C3", "T_SCORES Sc3",
                                            "T_GROUPEMENTS G3", "T_DOCUMENTS DS3"};
    // Purchases, inventories and thresholds go with the ammunition. Sessions outlive it, and only
    // their F_idmunition becomes -1.
    QTest::newRow("ammunition") << "ammunition"
                                << "A1"
                                << QStringList{"T_MUNITIONS A1",
                                               "T_ACHATS P1a",
                                               "T_ACHATS P1b",
                                               "T_INVENTAIRES I1",
                                               "T_SEUILS T1",
                                               "T_SESSIONS S1 F_idmunition",
                                               "T_SESSIONS S3 F_idmunition"};
    QTest::newRow("event") << "event"
                           << "E1"
                           << QStringList{"T_EPREUVES E1", "T_FORMATS Fm1", "T_SESSIONS S1 F_idepreuve",
                                          "T_SESSIONS S4 F_idepreuve"};
    // Optics and ranges own nothing, so the only other changes are the session links set to -1.
    QTest::newRow("optic") << "optic"
                           << "O2"
                           << QStringList{"T_OPTIQUES O2", "T_SESSIONS S2 F_idoptique",
                                          "T_SESSIONS S3 F_idoptique"};
    QTest::newRow("range") << "range"
                           << "R1"
                           << QStringList{"T_STANDS R1", "T_SESSIONS S1 F_idstand",
                                          "T_SESSIONS S4 F_idstand"};
    // The key given here is session S1's, and the expected result is C1 gone.
    // ControlRecord::remove is therefore called with the session's key, not the control's.
    QTest::newRow("control") << "control"
                             << "S1" << QStringList{"T_CONTROLES C1"};
    // Rows that nothing hangs on: only the row itself may disappear.
    QTest::newRow("authorisation") << "authorisation"
                                   << "Au2" << QStringList{"T_AUTORISATIONS Au2"};
    QTest::newRow("purchase") << "purchase"
                              << "P1b" << QStringList{"T_ACHATS P1b"};
    QTest::newRow("document") << "document"
                              << "DW2" << QStringList{"T_DOCUMENTS DW2"};
    QTest::newRow("note") << "note"
                          << "N1" << QStringList{"T_NOTES N1"};
}

void TestCascade::deleteTakesWhatHangsOnTheRowAndNothingElse() {
    QFETCH(QString, kind);
    QFETCH(QString, row);
    QFETCH(QStringList, changes);
    // The key the fixture stored for this row's name, passed to whichever delete the kind selects.
    const int key = keys_.value(row);
    const QHash<QString, std::function<void(Query&)>> deletes{
        {"weapon", [&](Query& q) { WeaponRecord::remove(q, key); }},
        {"session", [&](Query& q) { SessionRecord::remove(q, key); }},
        {"ammunition", [&](Query& q) { removeCatalogEntry(q, Catalogs::ammunition(), key); }},
        {"event", [&](Query& q) { removeCatalogEntry(q, Catalogs::events(), key); }},
        {"optic", [&](Query& q) { removeCatalogEntry(q, Catalogs::optics(), key); }},
        {"range", [&](Query& q) { removeCatalogEntry(q, Catalogs::ranges(), key); }},
        {"control", [&](Query& q) { ControlRecord::remove(q, key); }},
        {"authorisation", [&](Query& q) { Authorisation::remove(q, key); }},
        {"purchase", [&](Query& q) { Purchase::remove(q, key); }},
        {"document", [&](Query& q) { Documents::remove(q, key); }},
        {"note", [&](Query& q) { NoteRecord::remove(q, key); }},
    };
    // Taken while the program's connection is closed. The logbook is also closed before the second
    // snapshot, so both snapshots read the file with no program connection open.
    const Rows before = snapshot();
    QVERIFY(f_->open());
    // The chosen delete runs inside the logbook's own write of kind Delete, the same path the
    // program uses.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(), deletes.value(kind)));
    f_->logbook.close();
    const Rows after = snapshot();

    // Turns the two snapshots into the same text form as the expectations. A vanished row gives
    // "TABLE name". A column now -1 gives "TABLE name column". Any other new value adds "=value",
    // so it can never match an expectation and shows up in the failure. For example, deleting A1
    // turns S1's F_idmunition into -1, which gives "T_SESSIONS S1 F_idmunition".
    QStringList found;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!after.contains(it.key())) {
            found << it.key();
            continue;
        }
        const QMap<QString, QString>& now = after[it.key()];
        for (auto c = it.value().begin(); c != it.value().end(); ++c)
            if (now.value(c.key()) != c.value())
                found << it.key() + QLatin1Char(' ') + c.key() +
                             (now.value(c.key()) == "-1" ? QString()
                                                         : QStringLiteral("=") + now.value(c.key()));
    }
    // Any row that appears only after the deletion is reported with "new" in front, which no
    // expectation contains.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            found << QStringLiteral("new ") + it.key();
    // Both lists are sorted because the snapshot map and the data rows list their entries in
    // different orders.
    found.sort();
    changes.sort();
    QCOMPARE(found, changes);
}

QTEST_GUILESS_MAIN(TestCascade)
#include "tst_cascade.moc"
