// SPDX-License-Identifier: GPL-3.0-or-later
// Deletes that follow the description's references.
#include "Cascade.h"

#include "Database.h"
#include "Formats.h"
#include "ReadGuard.h"
#include "Schema.h"
#include "Tables.h"

#include <QStringList>

namespace {

// What the confirmations say goes with a row.
namespace Text {
// Between the warning and the question, for a weapon with controlled sessions.
const QString WeaponControl = QStringLiteral("Sa séance contrôlée sera retirée du carnet de tir.\r\n");
const QString WeaponControls =
    QStringLiteral("Ses %1 séances contrôlées seront retirées du carnet de tir.\r\n");
// After the controlled sessions, for a weapon whose sessions fired ammunition of the catalog: their
// shots leave the stock with them.
const QString WeaponStockOne = QStringLiteral("Le stock de %1 augmentera %2 tirée avec elle.\r\n");
const QString WeaponStockMany = QStringLiteral("Le stock de %1 augmentera %2 tirées avec elle.\r\n");
const QString WeaponStocks = QStringLiteral("Le stock des munitions tirées avec elle augmentera : %1.\r\n");
const QString StockRiseOne = QStringLiteral("de la cartouche");
const QString StockRiseMany = QStringLiteral("des %1 cartouches");
const QString StockRiseItemOne = QStringLiteral("%1 de %2 cartouche");
const QString StockRiseItemMany = QStringLiteral("%1 de %2 cartouches");
const QString StockRiseOthers = QStringLiteral("et %1 autres munitions");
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

// The ammunition of the catalog that the weapon's sessions fired and that today's stock still
// counts (the sessions after its last count), with their shots, most shots first.
struct Fired {
    QString name;
    qint64 shots = 0;
};

std::vector<Fired> firedByWeapon(Query& query, int key) {
    const bool counts = Tables::exists(query, "T_INVENTAIRES");
    // A count holds at the end of its day: what the stock counts after it falls from the next midnight.
    const QString counted = counts
                                ? QStringLiteral("AND s.F_date >= COALESCE((SELECT CAST(MAX(c.F_date) + 0.5 "
                                                 "AS INTEGER) + 0.5 FROM T_INVENTAIRES c WHERE "
                                                 "c.F_idmunition = m.F_idx), s.F_date)")
                                : QString();
    std::vector<Fired> fired;
    ReadGuard read{query};
    query.setSql(
        QStringLiteral("SELECT TRIM(COALESCE(m.F_fabriquant, '') || ' ' || COALESCE(m.F_reference, '')), "
                       "SUM(s.F_tirs) AS shots FROM T_SESSIONS s JOIN T_MUNITIONS m "
                       "ON m.F_idx = s.F_idmunition WHERE s.F_idarme = :key AND s.F_tirs > 0 %1 "
                       "GROUP BY m.F_idx HAVING shots > 0 ORDER BY shots DESC, m.F_idx")
            .arg(counted));
    query.bindInt("key", key);
    query.open();
    for (; !query.eof(); query.next())
        fired.push_back({query.textAt(0), query.int64At(1)});
    return fired;
}

QString weaponStockSentence(Query& query, int key) {
    const std::vector<Fired> fired = firedByWeapon(query, key);
    if (fired.empty())
        return QString();
    if (fired.size() == 1) {
        const Fired& f = fired.front();
        const QString rise =
            f.shots == 1 ? Text::StockRiseOne : Text::StockRiseMany.arg(QString::number(f.shots));
        return (f.shots == 1 ? Text::WeaponStockOne : Text::WeaponStockMany).arg(f.name, rise);
    }
    // A few names, then how many more: the box stays readable.
    constexpr size_t Named = 5;
    QStringList items;
    for (size_t i = 0; i < fired.size() && i < Named; ++i)
        items << Formats::plural(fired[i].shots, Text::StockRiseItemOne, Text::StockRiseItemMany)
                     .arg(fired[i].name, QString::number(fired[i].shots));
    if (fired.size() == Named + 1)
        items << Formats::plural(fired[Named].shots, Text::StockRiseItemOne, Text::StockRiseItemMany)
                     .arg(fired[Named].name, QString::number(fired[Named].shots));
    else if (fired.size() > Named + 1)
        items << Text::StockRiseOthers.arg(fired.size() - Named);
    return Text::WeaponStocks.arg(items.join(QStringLiteral(", ")));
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
        const QString controlled = controls == 0   ? QString()
                                   : controls == 1 ? Text::WeaponControl
                                                   : Text::WeaponControls.arg(controls);
        return controlled + weaponStockSentence(query, key);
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
