// SPDX-License-Identifier: GPL-3.0-or-later
// The merge's table of tables, read from the description.
#include "MergeTables.h"

#include "MergeValues.h"
#include "data/SessionLikeness.h"

namespace {

// A value as it is compared: read by its column's rule, an empty one taken as the column's
// default (a text's default being the empty text), so that NULL, '' and a number stored as text
// are the same as what this program writes.
QString compared(const Schema::Table& t, const Schema::Column& c, const QString& alias) {
    const char kind = MergeValues::kindOf(t, c);
    const QString sql = MergeValues::readSql(kind, alias + QLatin1Char('.') + QLatin1String(c.name));
    if (kind == 'B')
        return sql;
    const QString empty = c.defaultValue ? QLatin1String(c.defaultValue)
                          : kind == 'T'  ? QStringLiteral("''")
                                         : QString();
    return empty.isEmpty() ? sql : QStringLiteral("COALESCE(%1, %2)").arg(sql, empty);
}

// A stored reference as it is compared: the key when it names a row, -1 otherwise.
QString storedReference(const Schema::Reference& r) {
    const Schema::Table& parent = Schema::table(r.table);
    return QStringLiteral(
               "(CASE WHEN EXISTS (SELECT 1 FROM main.%1 AS P WHERE P.%2 = E.%3) THEN E.%3 ELSE -1 END)")
        .arg(QLatin1String(parent.name), QLatin1String(parent.key()), QLatin1String(r.column));
}

// The other's value of a compared column, over the alias O; a reference stands for the other's
// key once turned into this logbook's.
QString otherValue(const Schema::Table& t, const char* column) {
    return t.reference(column) ? QStringLiteral("{%1}").arg(QLatin1String(column))
                               : compared(t, *t.column(QLatin1String(column)), QStringLiteral("O"));
}

// The stored value of a compared column, over the alias E. A table whose identity has an index
// compares its stored values as they are, so the index serves.
QString storedValue(const Schema::Table& t, const char* column, bool indexed) {
    if (const Schema::Reference* r = t.reference(column))
        return r->mayBeEmpty ? storedReference(*r) : QStringLiteral("E.") + QLatin1String(column);
    if (indexed)
        return QStringLiteral("E.") + QLatin1String(column);
    return compared(t, *t.column(QLatin1String(column)), QStringLiteral("E"));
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
        m.references.push_back({QLatin1String(r.column), QLatin1String(r.table),
                                QLatin1String(Schema::table(r.table).key()), !r.mayBeEmpty});
    for (const Schema::Column& c : t.columns)
        if (!(t.autoincrement && qstricmp(c.name, t.key()) == 0))
            m.columns.push_back({QLatin1String(c.name), MergeValues::kindOf(t, c), c.notNull,
                                 c.defaultValue ? QLatin1String(c.defaultValue) : QString()});
    // A name stored empty (NULL) is the empty name.
    QStringList name;
    for (const char* c : t.nameColumns)
        name << QStringLiteral("COALESCE(%1.") + QLatin1String(c) + QStringLiteral(", '')");
    m.name = name.join(QStringLiteral(" || ' - ' || "));

    if (m.table == QLatin1String("T_SESSIONS")) {
        // SessionLikeness: the same weapon, day, shots and ammunition. The day is worked out
        // from each stored value, so the stored rows are looked up through an indexed copy.
        const QString day = QLatin1String(SessionLikeness::DayFunction) + QStringLiteral("(%1.F_date)");
        m.lookup = {{QStringLiteral("E.F_idarme"), QStringLiteral("{F_idarme}")},
                    {day.arg(QLatin1Char('E')), day.arg(QLatin1Char('O'))},
                    {storedValue(t, "F_tirs", false), otherValue(t, "F_tirs")},
                    {storedValue(t, "F_idmunition", false), QStringLiteral("{F_idmunition}")}};
        m.sameAs = QStringLiteral("1");
        return m;
    }
    const bool indexed = identityHasIndex(t);
    QStringList same;
    for (const char* c : t.sameColumns) {
        const Schema::Reference* r = t.reference(c);
        // A reference that must be there is compared with =, as a key; anything else with IS,
        // so that two empty values are the same.
        same << QStringLiteral("%1 %2 %3")
                    .arg(storedValue(t, c, indexed),
                         r && !r->mayBeEmpty ? QStringLiteral("=") : QStringLiteral("IS"), otherValue(t, c));
    }
    m.sameAs = same.join(QStringLiteral(" AND "));
    if (!m.key.isEmpty() && m.name.isEmpty() && !indexed) {
        for (const char* c : t.sameColumns)
            if (qstricmp(t.column(QLatin1String(c))->type, "BLOB") != 0)
                m.lookup.push_back({storedValue(t, c, false), otherValue(t, c)});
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
