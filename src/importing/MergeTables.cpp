// SPDX-License-Identifier: GPL-3.0-or-later
// The merge's table of tables, read from the description.
#include "MergeTables.h"

#include "data/SessionLikeness.h"

namespace {

// A reference column stands for the other's key once turned into this logbook's.
QString otherValue(const Schema::Table& t, const char* column) {
    return t.reference(column) ? QStringLiteral("{%1}").arg(QLatin1String(column))
                               : QStringLiteral("O.") + QLatin1String(column);
}

bool identityHasIndex(const Schema::Table& t) {
    for (const Schema::Column& c : t.columns)
        if (c.unique && t.sameColumns.size() == 1 && qstricmp(c.name, t.sameColumns.front()) == 0)
            return true;
    return !t.uniqueTogether.empty() && t.uniqueTogether.size() == t.sameColumns.size();
}

MergeTables::Table mergeTable(const Schema::Table& t) {
    MergeTables::Table m;
    m.table = QLatin1String(t.name);
    m.title = QString::fromUtf8(t.title);
    m.feature = t.feature;
    // Rows that other rows point at by their key are mapped; the others are matched only.
    if (t.autoincrement)
        m.key = QLatin1String(t.key());
    for (const Schema::Reference& r : t.references)
        m.references.push_back({QLatin1String(r.column), QLatin1String(r.table), !r.mayBeEmpty});
    QStringList name;
    for (const char* c : t.nameColumns)
        name << QStringLiteral("%1.") + QLatin1String(c);
    m.name = name.join(QStringLiteral(" || ' - ' || "));

    if (m.table == QLatin1String("T_SESSIONS")) {
        // SessionLikeness: the same weapon, day, shots and ammunition. The day is worked out
        // from each stored value, so the stored rows are looked up through an indexed copy.
        const QString day = QLatin1String(SessionLikeness::DayFunction) + QStringLiteral("(%1.F_date)");
        m.lookup = {{QStringLiteral("E.F_idarme"), QStringLiteral("{F_idarme}")},
                    {day.arg(QLatin1Char('E')), day.arg(QLatin1Char('O'))},
                    {QStringLiteral("E.F_tirs"), QStringLiteral("O.F_tirs")},
                    {QStringLiteral("E.F_idmunition"), QStringLiteral("{F_idmunition}")}};
        m.sameAs = QStringLiteral("1");
        return m;
    }
    QStringList same;
    for (const char* c : t.sameColumns) {
        const Schema::Reference* r = t.reference(c);
        // A reference that must be there is compared with =, as a key; anything else with IS,
        // so that two empty values are the same.
        same << QStringLiteral("E.%1 %2 %3")
                    .arg(QLatin1String(c), r && !r->mayBeEmpty ? QStringLiteral("=") : QStringLiteral("IS"),
                         otherValue(t, c));
    }
    m.sameAs = same.join(QStringLiteral(" AND "));
    if (!m.key.isEmpty() && m.name.isEmpty() && !identityHasIndex(t)) {
        for (const char* c : t.sameColumns)
            if (qstricmp(t.column(QLatin1String(c))->type, "BLOB") != 0)
                m.lookup.push_back({QStringLiteral("E.") + QLatin1String(c), otherValue(t, c)});
    }
    return m;
}

} // namespace

namespace MergeTables {

const std::vector<Table>& all() {
    static const std::vector<Table> tables = [] {
        std::vector<Table> list;
        for (const Schema::Table& t : Schema::tables())
            list.push_back(mergeTable(t));
        return list;
    }();
    return tables;
}

} // namespace MergeTables
