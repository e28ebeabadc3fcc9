// SPDX-License-Identifier: GPL-3.0-or-later
// One table of a merge: the other's rows read by their columns' rules, matched against the stored
// ones, the missing ones copied with their references turned into this logbook's keys.
#include "MergeStep.h"

#include "MergeValues.h"
#include "data/ReadGuard.h"
#include "data/Tables.h"

#include <QHash>

#include <algorithm>

namespace {

namespace Text {
const QString Missing = QStringLiteral("%1 : valeur manquante");
} // namespace Text

const QString kSchemaOther = QStringLiteral("autre");
// How many refused rows a table's report names.
constexpr int kReasonsShown = 5;

QString quoted(QString name) {
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Tables::exists for the attached logbook, whose schema table is its own.
bool otherHas(Query& query, const char* table) {
    ReadGuard read{query};
    query.setSql(QStringLiteral(
        "SELECT COUNT(*) FROM autre.sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"));
    query.bindText("t", QString::fromLatin1(table));
    query.open();
    return query.intAt(0) > 0;
}

QStringList columnsOf(Query& query, const QString& schema, const char* table) {
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT name FROM pragma_table_info(:t, :s) ORDER BY cid"));
    query.bindText("t", QString::fromLatin1(table));
    query.bindText("s", schema);
    QStringList names;
    for (query.open(); !query.eof(); query.next())
        names << query.textAt(0);
    return names;
}

// A string as an SQL literal.
QString sqlText(QString text) {
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool hasSequence(Query& query) {
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'"));
    query.open();
    return query.intAt(0) > 0;
}

int scalar(Query& query, const QString& sql) {
    ReadGuard read{query};
    query.setSql(sql);
    query.open();
    return query.intAt(0);
}

// The highest key a table of this logbook holds (0 for none).
QString highestKey(const QString& table, const QString& key) {
    return QStringLiteral("COALESCE((SELECT MAX(%1) FROM main.%2), 0)").arg(quoted(key), quoted(table));
}

} // namespace

namespace MergeStep {

void runSql(Query& query, const QString& sql) {
    query.setSql(sql);
    query.exec();
}

LogbookMerge::TableCount mergeTable(Query& query, const MergeTables::Table& t, QSet<QString>& mapped,
                                    QStringList& temporary, const LogbookMerge::WeaponMatches& matches) {
    const QString& table = t.table;
    const QByteArray tableName = table.toLatin1();
    LogbookMerge::TableCount count;
    count.table = table;
    count.title = t.title;
    if (!otherHas(query, tableName.constData()))
        return count;
    if (!Tables::exists(query, tableName.constData())) {
        // Made only when there is something to put in it.
        if (t.feature == Schema::Feature::Base ||
            scalar(query, QStringLiteral("SELECT COUNT(*) FROM autre.%1").arg(quoted(table))) == 0)
            return count;
        Tables::create(query, t.feature);
    }
    const QStringList ours = columnsOf(query, QStringLiteral("main"), tableName.constData());
    const QStringList theirs = columnsOf(query, kSchemaOther, tableName.constData());
    const QString& key = t.key;
    QStringList columns;
    for (const QString& column : ours)
        if (column.compare(key, Qt::CaseInsensitive) != 0 && theirs.contains(column, Qt::CaseInsensitive))
            columns << column;

    // The other's value of each column as this program stores it, references turned into this
    // logbook's keys; and why a row cannot be copied, when one of its values cannot be read.
    QString joins;
    QStringList filters{QStringLiteral("1")};
    QHash<QString, QString> value;
    QStringList refusals;
    for (const QString& column : columns)
        value.insert(column.toLower(), QStringLiteral("O.") + quoted(column));
    QStringList emptied; // why a value is left empty (or to its default) in a row copied all the same
    for (const MergeTables::Column& c : t.columns) {
        const bool isReference = std::any_of(t.references.begin(), t.references.end(), [&](const auto& r) {
            return r.column.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        if (isReference || !columns.contains(c.name, Qt::CaseInsensitive))
            continue;
        const QString other = QStringLiteral("O.") + quoted(c.name);
        if (c.kind == 'B') {
            if (c.notNull)
                refusals << QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END")
                                .arg(other, sqlText(Text::Missing.arg(c.name)));
            continue;
        }
        const QString read = MergeValues::readSql(c.kind, other);
        value.insert(c.name.toLower(), c.notNull && !c.defaultValue.isEmpty()
                                           ? QStringLiteral("COALESCE(%1, %2)").arg(read, c.defaultValue)
                                           : read);
        const QString reason =
            QStringLiteral("%1 || ' : ' || %2").arg(sqlText(c.name), MergeValues::refusalSql(c.kind, other));
        // A value the row cannot do without refuses the row; any other is left empty.
        if (c.notNull && c.defaultValue.isEmpty())
            refusals << reason
                     << QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END")
                            .arg(read, sqlText(Text::Missing.arg(c.name)));
        else
            emptied << reason;
    }
    // {column} in the match: the other's reference, turned into this logbook's key, -1 when it
    // names no row.
    QHash<QString, QString> comparedRef;
    for (const MergeTables::Reference& ref : t.references) {
        const QString& column = ref.column;
        if (!columns.contains(column, Qt::CaseInsensitive)) {
            comparedRef.insert(column.toLower(), QStringLiteral("-1"));
            continue;
        }
        const QString map = QStringLiteral("M_") + column;
        const QString other = QStringLiteral("O.") + quoted(column);
        const bool notNull =
            std::any_of(t.columns.begin(), t.columns.end(), [&](const MergeTables::Column& c) {
                return c.notNull && c.name.compare(column, Qt::CaseInsensitive) == 0;
            });
        // A key that names no row of the other logbook stays a key that names no row: it is
        // copied as it is when it names no row here either and no key given from now on can be
        // it; otherwise it becomes -1, "none".
        const QString dangling =
            QStringLiteral("(CASE WHEN %1 <= %2 AND NOT EXISTS (SELECT 1 FROM main.%3 AS P WHERE P.%4 = %1) "
                           "THEN %1 ELSE -1 END)")
                .arg(other, highestKey(ref.parent, ref.parentKey), quoted(ref.parent), quoted(ref.parentKey));
        const QString empty = notNull ? QStringLiteral("-1") : other;
        if (mapped.contains(ref.parent)) {
            joins += QStringLiteral(" LEFT JOIN temp.%1 AS %2 ON %2.autre = %3")
                         .arg(quoted(QStringLiteral("fus_") + ref.parent), map, other);
            value.insert(
                column.toLower(),
                QStringLiteral("(CASE WHEN %1 IS NULL OR %1 < 1 THEN %4 WHEN %2.ici IS NOT NULL THEN "
                               "%2.ici ELSE %3 END)")
                    .arg(other, map, dangling, empty));
            comparedRef.insert(column.toLower(), QStringLiteral("COALESCE(%1.ici, -1)").arg(map));
            if (ref.required)
                // (the + keeps the other's table read in order, not through an index on the column)
                filters << QStringLiteral("(+%1 >= 1 AND %2.ici IS NOT NULL)").arg(other, map);
        } else {
            value.insert(column.toLower(),
                         QStringLiteral("(CASE WHEN %1 IS NULL OR %1 < 1 THEN %3 ELSE %2 END)")
                             .arg(other, dangling, empty));
            comparedRef.insert(column.toLower(), QStringLiteral("-1"));
            if (ref.required)
                filters << QStringLiteral("0");
        }
    }
    const auto mappedIn = [&](QString sql) {
        for (const MergeTables::Reference& ref : t.references)
            sql.replace(QLatin1Char('{') + ref.column + QLatin1Char('}'),
                        comparedRef.value(ref.column.toLower()));
        return sql;
    };
    const QString sameAs = mappedIn(t.sameAs);
    // The rows that hang on a row here and cannot be read are refused, and said.
    const QString refusal = refusals.isEmpty()
                                ? QStringLiteral("NULL")
                                : QStringLiteral("COALESCE(%1, NULL)").arg(refusals.join(QLatin1Char(',')));
    {
        const QString refused =
            QStringLiteral("FROM autre.%1 AS O%2 WHERE %3 AND %4 IS NOT NULL")
                .arg(quoted(table), joins, filters.join(QStringLiteral(" AND ")), refusal);
        count.refused = scalar(query, QStringLiteral("SELECT COUNT(*) ") + refused);
        if (count.refused > 0) {
            ReadGuard read{query};
            query.setSql(QStringLiteral("SELECT %1 %2 LIMIT %3").arg(refusal, refused).arg(kReasonsShown));
            for (query.open(); !query.eof(); query.next())
                count.reasons << query.textAt(0);
        }
    }
    filters << QStringLiteral("%1 IS NULL").arg(refusal);
    if (!emptied.isEmpty()) {
        const QString first = QStringLiteral("COALESCE(%1, NULL)").arg(emptied.join(QLatin1Char(',')));
        const QString left = QStringLiteral("FROM autre.%1 AS O%2 WHERE %3 AND %4 IS NOT NULL")
                                 .arg(quoted(table), joins, filters.join(QStringLiteral(" AND ")), first);
        count.emptied = scalar(query, QStringLiteral("SELECT COUNT(*) ") + left);
        if (count.emptied > 0) {
            ReadGuard read{query};
            query.setSql(QStringLiteral("SELECT %1 %2 LIMIT %3").arg(first, left).arg(kReasonsShown));
            for (query.open(); !query.eof(); query.next())
                count.emptiedReasons << query.textAt(0);
        }
    }
    const QString where = filters.join(QStringLiteral(" AND "));
    QStringList values;
    for (const QString& column : columns)
        values << value.value(column.toLower());
    QStringList names;
    for (const QString& column : columns)
        names << quoted(column);

    if (key.isEmpty()) {
        const int total = scalar(
            query,
            QStringLiteral("SELECT COUNT(*) FROM autre.%1 AS O%2 WHERE %3").arg(quoted(table), joins, where));
        runSql(query,
               QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM autre.%1 AS O%4 WHERE %5 AND NOT "
                              "EXISTS (SELECT 1 FROM main.%1 AS E WHERE %6)")
                   .arg(quoted(table), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), joins,
                        where, sameAs));
        count.added = scalar(query, QStringLiteral("SELECT changes()"));
        count.present = total - count.added;
        count.orphans = scalar(query, QStringLiteral("SELECT COUNT(*) FROM autre.%1").arg(quoted(table))) -
                        total - count.refused;
        return count;
    }

    // The stored row each of the other's rows matches, if any.
    QString match;
    if (!t.name.isEmpty()) {
        const QString keys = quoted(QStringLiteral("fus_cles_") + table);
        temporary << keys;
        runSql(query, QStringLiteral("CREATE TEMP TABLE %1 (idx INTEGER, cle TEXT)").arg(keys));
        runSql(query,
               QStringLiteral("INSERT INTO temp.%1 (idx, cle) SELECT E.%2, cle_nom(%3) FROM main.%4 AS E")
                   .arg(keys, quoted(key), t.name.arg(QStringLiteral("E")), quoted(table)));
        runSql(query, QStringLiteral("CREATE INDEX temp.%1 ON %2 (cle)")
                          .arg(quoted(QStringLiteral("ix_") + table), keys));
        match = QStringLiteral(
                    "SELECT MIN(K.idx) FROM temp.%1 AS K JOIN main.%2 AS E ON E.%3 = K.idx WHERE K.cle = "
                    "cle_nom(%4)%5")
                    .arg(keys, quoted(table), quoted(key), t.name.arg(QStringLiteral("O")),
                         sameAs.isEmpty() ? QString() : QStringLiteral(" AND ") + sameAs);
    } else if (!t.lookup.empty()) {
        // The table's own indexes do not serve the match: its rows are looked up through an
        // indexed copy of the columns the match compares.
        const QString keys = quoted(QStringLiteral("fus_cles_") + table);
        temporary << keys;
        QStringList copied, compared;
        for (int i = 0; i < int(t.lookup.size()); ++i) {
            copied << t.lookup[size_t(i)].stored;
            compared << QStringLiteral("K.c%1 IS %2").arg(i).arg(mappedIn(t.lookup[size_t(i)].other));
        }
        QStringList slots;
        for (int i = 0; i < copied.size(); ++i)
            slots << QStringLiteral("c%1").arg(i);
        runSql(
            query,
            QStringLiteral("CREATE TEMP TABLE %1 (idx INTEGER, %2)").arg(keys, slots.join(QLatin1Char(','))));
        runSql(query, QStringLiteral("INSERT INTO temp.%1 SELECT E.%2, %3 FROM main.%4 AS E")
                          .arg(keys, quoted(key), copied.join(QLatin1Char(',')), quoted(table)));
        runSql(query, QStringLiteral("CREATE INDEX temp.%1 ON %2 (%3)")
                          .arg(quoted(QStringLiteral("ix_") + table), keys, slots.join(QLatin1Char(','))));
        match =
            QStringLiteral("SELECT MIN(K.idx) FROM temp.%1 AS K JOIN main.%2 AS E ON E.%3 = K.idx WHERE %4 "
                           "AND %5")
                .arg(keys, quoted(table), quoted(key), compared.join(QStringLiteral(" AND ")), sameAs);
    } else {
        match = QStringLiteral("SELECT MIN(E.%1) FROM main.%2 AS E WHERE %3")
                    .arg(quoted(key), quoted(table), sameAs);
    }
    const QString map = quoted(QStringLiteral("fus_") + table);
    temporary << map;
    runSql(query, QStringLiteral("CREATE TEMP TABLE %1 (autre INTEGER PRIMARY KEY, ici INTEGER, "
                                 "nouvelle INTEGER NOT NULL DEFAULT 0)")
                      .arg(map));
    runSql(query,
           QStringLiteral("INSERT INTO temp.%1 (autre, ici) SELECT O.%2, (%3) FROM autre.%4 AS O%5 WHERE %6")
               .arg(map, quoted(key), match, quoted(table), joins, where));
    // The weapons the user takes for one of this logbook's.
    if (table == QLatin1String("T_ARMES")) {
        for (const LogbookMerge::WeaponMatch& m : matches) {
            query.setSql(
                QStringLiteral("UPDATE temp.%1 SET ici = :ici WHERE autre = :autre AND EXISTS (SELECT 1 "
                               "FROM main.T_ARMES WHERE F_idx = :ici)")
                    .arg(map));
            query.bindInt("ici", m.here);
            query.bindInt("autre", m.other);
            query.exec();
        }
    }
    // New rows get the keys after every key this table has given, in the other's order.
    // (numbered through a table of their own, whose index the update looks them up by).
    const QString numbers = quoted(QStringLiteral("fus_n_") + table);
    temporary << numbers;
    runSql(query,
           QStringLiteral("CREATE TEMP TABLE %1 (n INTEGER PRIMARY KEY, autre INTEGER UNIQUE)").arg(numbers));
    runSql(query,
           QStringLiteral(
               "INSERT INTO temp.%1 (autre) SELECT autre FROM temp.%2 WHERE ici IS NULL ORDER BY autre")
               .arg(numbers, map));
    // (a logbook written by another program may have no sqlite_sequence: its keys are the row ids)
    const QString given =
        hasSequence(query)
            ? QStringLiteral("COALESCE((SELECT seq FROM main.sqlite_sequence WHERE name = :t), 0)")
            : QStringLiteral("0");
    query.setSql(QStringLiteral(R"sql(
        UPDATE temp.%3 SET ici = (SELECT MAX(COALESCE((SELECT MAX(%1) FROM main.%2), 0), %5))
                                 + (SELECT N.n FROM temp.%4 AS N WHERE N.autre = temp.%3.autre),
                           nouvelle = 1
        WHERE ici IS NULL
    )sql")
                     .arg(quoted(key), quoted(table), map, numbers, given));
    if (given != QLatin1String("0"))
        query.bindText("t", table);
    query.exec();
    runSql(query, QStringLiteral(
                      "INSERT INTO main.%1 (%2, %3) SELECT F.ici, %4 FROM temp.%5 AS F JOIN autre.%1 AS O "
                      "ON O.%2 = F.autre%6 WHERE F.nouvelle = 1 ORDER BY F.ici")
                      .arg(quoted(table), quoted(key), names.join(QLatin1Char(',')),
                           values.join(QLatin1Char(',')), map, joins));
    count.added = scalar(query, QStringLiteral("SELECT COALESCE(SUM(nouvelle), 0) FROM temp.%1").arg(map));
    const int considered = scalar(query, QStringLiteral("SELECT COUNT(*) FROM temp.%1").arg(map));
    count.present = considered - count.added;
    count.orphans = scalar(query, QStringLiteral("SELECT COUNT(*) FROM autre.%1").arg(quoted(table))) -
                    considered - count.refused;
    mapped.insert(table);
    return count;
}

} // namespace MergeStep
