// SPDX-License-Identifier: GPL-3.0-or-later
// Deletes that follow the description's references.
#include "Cascade.h"

#include "Database.h"
#include "ReadGuard.h"
#include "Schema.h"
#include "Tables.h"

namespace {

// What the confirmations say goes with a row.
namespace Text {
// Between the warning and the question, for a weapon with controlled sessions.
const QString WeaponControl = QStringLiteral("Sa séance contrôlée sera retirée du carnet de tir.\r\n");
const QString WeaponControls =
    QStringLiteral("Ses %1 séances contrôlées seront retirées du carnet de tir.\r\n");
// Before the question, for a session that has scores, groups or target pictures.
const QString SessionScores =
    QStringLiteral("Ses scores, groupements et photos de cibles seront supprimés avec elle.\r\n");
// After the question, for an ammunition whose stock is kept.
const QString AmmunitionStock = QStringLiteral(
    "\r\nSes achats, ses comptages de stock et son seuil d'alerte seront supprimés avec elle.");
} // namespace Text

// The rows of `table` chosen by `where` (an SQL condition with the one parameter :key), and, in
// turn, those of every table that hangs on them.
template <class Visit>
void walk(Query& query, const Schema::Table& table, const QString& where, const Visit& visit) {
    for (const Schema::Dependent& d : Schema::dependentsOf(table)) {
        if (!Tables::exists(query, d.table->name))
            continue;
        const QString reached = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                                    .arg(QLatin1String(d.reference->column), QLatin1String(table.key()),
                                         QLatin1String(table.name), where);
        if (d.reference->onDelete == Schema::OnDelete::Cascade)
            walk(query, *d.table, reached, visit);
        visit(*d.table, reached, d.reference);
    }
}

QString keyIs(const Schema::Table& table) {
    return QLatin1String(table.key()) + QStringLiteral(" = :key");
}

int count(Query& query, const Schema::Table& table, const QString& where, int key) {
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table.name), where));
    query.bindInt("key", key);
    query.open();
    return query.eof() ? 0 : query.intAt(0);
}

} // namespace

namespace Cascade {

std::vector<Reach> reach(Query& query, const char* table, int key) {
    std::vector<Reach> found;
    const Schema::Table& described = Schema::table(table);
    walk(query, described, keyIs(described),
         [&](const Schema::Table& t, const QString& where, const Schema::Reference* link) {
             const int rows = count(query, t, where, key);
             if (rows == 0)
                 return;
             const bool cleared = link->onDelete == Schema::OnDelete::Clear;
             for (Reach& r : found)
                 if (r.table == QLatin1String(t.name) && r.cleared == cleared) {
                     r.rows += rows;
                     return;
                 }
             found.push_back({QLatin1String(t.name), rows, cleared});
         });
    return found;
}

int reached(Query& query, const char* table, int key, const char* dependent) {
    int rows = 0;
    for (const Reach& r : reach(query, table, key))
        if (r.table == QLatin1String(dependent))
            rows += r.rows;
    return rows;
}

QString sentence(Query& query, const char* table, int key) {
    const std::vector<Reach> reaches = reach(query, table, key);
    const auto rows = [&](std::initializer_list<const char*> tables) {
        int n = 0;
        for (const Reach& r : reaches)
            for (const char* t : tables)
                if (!r.cleared && r.table == QLatin1String(t))
                    n += r.rows;
        return n;
    };
    const QLatin1String name(table);
    if (name == QLatin1String("T_ARMES")) {
        const int controls = rows({"T_CONTROLES"});
        return controls == 0   ? QString()
               : controls == 1 ? Text::WeaponControl
                               : Text::WeaponControls.arg(controls);
    }
    if (name == QLatin1String("T_SESSIONS"))
        return rows({"T_SCORES", "T_GROUPEMENTS", "T_DOCUMENTS"}) > 0 ? Text::SessionScores : QString();
    if (name == QLatin1String("T_MUNITIONS"))
        return rows({"T_ACHATS", "T_INVENTAIRES", "T_SEUILS"}) > 0 ? Text::AmmunitionStock : QString();
    return QString();
}

void remove(Query& query, const char* table, int key) {
    const Schema::Table& described = Schema::table(table);
    // The rows that hang on others go first, while the rows they hang on still say whose they are.
    walk(query, described, keyIs(described),
         [&](const Schema::Table& t, const QString& where, const Schema::Reference* link) {
             if (link->onDelete == Schema::OnDelete::Cascade)
                 query.setSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(t.name), where));
             else
                 query.setSql(QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3")
                                  .arg(QLatin1String(t.name), QLatin1String(link->column), where));
             query.bindInt("key", key);
             query.exec();
         });
    query.setSql(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(described.name), keyIs(described)));
    query.bindInt("key", key);
    query.exec();
}

} // namespace Cascade
