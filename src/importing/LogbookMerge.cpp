// SPDX-License-Identifier: GPL-3.0-or-later
// The merge: the other logbook attached read-only to the open one's connection, each table's rows
// matched, the missing ones copied with their references turned into this logbook's keys.
#include "LogbookMerge.h"

#include "ImportWriter.h"
#include "MergeDetail.h"
#include "MergeTables.h"
#include "MergeValues.h"
#include "NameKey.h"
#include "data/Backup.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "data/SafeFiles.h"
#include "data/SessionLikeness.h"
#include "data/Tables.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

namespace Text {
const QString SameFile = QStringLiteral("La base de données à fusionner est la base ouverte elle-même.");
const QString NotALogbook = QStringLiteral("%1 n'est pas une base de données Carnetir.");
const QString Interrupted = QStringLiteral(
    "%1 porte une écriture interrompue : ouvrez-la d'abord dans Carnetir, qui la remettra en état.");
const QString Busy =
    QStringLiteral("%1 est en cours d'écriture par un autre programme ; réessayez dans un moment.");
const QString OtherShape = QStringLiteral("%1 ne peut pas être fusionnée : %2");
const QString NoSuchWeapon = QStringLiteral("aucune arme « %1 » dans %2.");
const QString NoSuchWeaponHere = QStringLiteral("aucune arme « %1 » dans la base ouverte.");
const QString NoUri =
    QStringLiteral("cette version de SQLite ne sait pas ouvrir une base en lecture seule à côté "
                   "d'une autre");
const QString NotReadOnly = QStringLiteral("l'autre base n'a pas pu être ouverte en lecture seule");
const QString CopyFailed = QStringLiteral(
    "La copie datée de la base de données n'a pas pu être faite (%1) : rien n'a été fusionné.");
const QString Failed = QStringLiteral("La fusion a échoué, la base de données est inchangée : %1");
const QString Line = QStringLiteral("%1 : %2 ajouté(s), %3 déjà présent(s)\n");
const QString Refused = QStringLiteral("%1 : %2 %3, une valeur ne pouvant être lue :\n");
const QString RefusedOne = QStringLiteral("ligne refusée");
const QString RefusedMany = QStringLiteral("lignes refusées");
const QString Reason = QStringLiteral("  %1\n");
const QString Missing = QStringLiteral("%1 : valeur manquante");
} // namespace Text

// Thrown at the end of a simulation, so the write rolls everything back.
class SimulationOver : public DbError {
public:
    SimulationOver() : DbError(QString()) {}
};

const QString kSchemaOther = QStringLiteral("autre");
// How many refused rows a table's report names.
constexpr int kReasonsShown = 5;

QString quoted(QString name) {
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The key of a name, for SQL: NULL stays NULL.
void nameKey(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const QByteArray key = NameKey::of(QString::fromUtf8(text, sqlite3_value_bytes(values[0]))).toUtf8();
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// A weapon's name, "make - model", reduced as the merge and the import match it.
QString weaponKey(const QString& name) {
    const NameKey::Parts parts = NameKey::split(name);
    return NameKey::of(parts.first + parts.second);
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

void runSql(Query& query, const QString& sql) {
    query.setSql(sql);
    query.exec();
}

// The highest key a table of this logbook holds (0 for none).
QString highestKey(const QString& table, const QString& key) {
    return QStringLiteral("COALESCE((SELECT MAX(%1) FROM main.%2), 0)").arg(quoted(key), quoted(table));
}

// Merges one table; `mapped` holds the tables whose keys have a map (temp.fus_<table>).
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
    for (const MergeTables::Column& c : t.columns) {
        if (!columns.contains(c.name, Qt::CaseInsensitive))
            continue;
        const QString other = QStringLiteral("O.") + quoted(c.name);
        if (c.kind == 'B') {
            if (c.notNull)
                refusals << QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END")
                                .arg(other, sqlText(Text::Missing.arg(c.name)));
            continue;
        }
        const QString read =
            QStringLiteral("%1('%2', %3)")
                .arg(QLatin1String(MergeValues::ValueFunction), QChar::fromLatin1(c.kind), other);
        value.insert(c.name.toLower(), c.notNull && !c.defaultValue.isEmpty()
                                           ? QStringLiteral("COALESCE(%1, %2)").arg(read, c.defaultValue)
                                           : read);
        refusals << QStringLiteral("%1 || ' : ' || %2('%3', %4)")
                        .arg(sqlText(c.name), QLatin1String(MergeValues::RefusalFunction),
                             QChar::fromLatin1(c.kind), other);
        if (c.notNull && c.defaultValue.isEmpty())
            refusals << QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END")
                            .arg(read, sqlText(Text::Missing.arg(c.name)));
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
    count.present = scalar(query, QStringLiteral("SELECT COUNT(*) FROM temp.%1").arg(map)) - count.added;
    mapped.insert(table);
    return count;
}

} // namespace

namespace LogbookMerge {

QString refusal(Logbook& logbook, const QString& otherPath, Refusal* kind) {
    const auto refused = [&](Refusal why, const QString& message) {
        if (kind)
            *kind = why;
        return message;
    };
    if (kind)
        *kind = Refusal::None;
    const QString path = logbook.connection().fileName();
    const QString name = QFileInfo(otherPath).fileName();
    if (QFileInfo(otherPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath() ||
        isSameFile(otherPath, path))
        return refused(Refusal::NotALogbook, Text::SameFile);
    // A journal is a write cut short only when no program is writing: another program's write
    // going on leaves the last committed state readable.
    const auto interrupted = [&] {
        return QFileInfo(otherPath + QStringLiteral("-journal")).size() > 0 && !isBeingWritten(otherPath);
    };
    if (interrupted())
        return refused(Refusal::Unreadable, Text::Interrupted.arg(name));
    Logbook other;
    if (!other.openReadOnly(otherPath)) {
        if (isBeingWritten(otherPath))
            return refused(Refusal::Unreadable, Text::Busy.arg(name));
        if (interrupted())
            return refused(Refusal::Unreadable, Text::Interrupted.arg(name));
        return refused(Refusal::NotALogbook, Text::NotALogbook.arg(name));
    }
    // A table of another shape is named now, before anything is copied.
    try {
        for (const Schema::Table& table : Schema::tables())
            if (const QString fault = Tables::shapeFault(other.query(), table); !fault.isEmpty())
                return refused(Refusal::NotALogbook, Text::OtherShape.arg(name, fault));
    } catch (const DbError&) {
        return refused(Refusal::Unreadable, Text::Busy.arg(name));
    }
    return QString();
}

Result run(Logbook& logbook, const QString& otherPath, bool simulation, const WeaponMatches& matches) {
    Result result;
    if (const QString refused = refusal(logbook, otherPath); !refused.isEmpty()) {
        result.error = refused;
        return result;
    }
    if (!sqlite3_compileoption_used("USE_URI")) {
        result.error = Text::Failed.arg(Text::NoUri);
        return result;
    }
    if (!simulation) {
        QString error;
        result.copyPath = makeDatedCopy(logbook.connection().fileName(), QStringLiteral("fusion"), &error);
        if (result.copyPath.isEmpty()) {
            result.error = Text::CopyFailed.arg(error);
            return result;
        }
    }

    sqlite3* handle = logbook.connection().handle();
    sqlite3_create_function_v2(handle, "cle_nom", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, &nameKey, nullptr, nullptr, nullptr);
    SessionLikeness::addDayFunction(handle);
    MergeValues::addFunctions(handle);
    Query attach(logbook.connection());
    try {
        if (logbook.transaction().active())
            logbook.transaction().rollback();
        attach.setSql(QStringLiteral("ATTACH DATABASE :uri AS autre"));
        attach.bindText("uri", QStringLiteral("file:") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(
                                       QFileInfo(otherPath).absoluteFilePath(), QByteArrayLiteral("/"))) +
                                   QStringLiteral("?mode=ro"));
        attach.exec();
        attach.close();
        if (sqlite3_db_readonly(handle, "autre") != 1)
            throw DbError(Text::NotReadOnly);
        const ImportWriter::LargeCache cache(logbook.connection());
        logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
            QSet<QString> mapped;
            QStringList temporary;
            for (const MergeTables::Table& table : MergeTables::all())
                result.tables.push_back(mergeTable(query, table, mapped, temporary, matches));
            result.detail = MergeDetail::read(query, mapped);
            for (const QString& name : temporary)
                runSql(query, QStringLiteral("DROP TABLE temp.%1").arg(name));
            if (simulation)
                throw SimulationOver();
        });
        result.done = true;
    } catch (const SimulationOver&) {
        result.done = true;
    } catch (const DbError& e) {
        // Another program's write that outlasted the wait is said as such.
        result.error = isBeingWritten(otherPath) ? Text::Busy.arg(QFileInfo(otherPath).fileName())
                                                 : Text::Failed.arg(e.message());
        result.tables.clear();
        // Nothing was merged: the copy of the logbook as it still is would only be in the way.
        if (!result.copyPath.isEmpty()) {
            QFile::remove(result.copyPath);
            result.copyPath.clear();
        }
    }
    try {
        attach.setSql(QStringLiteral("DETACH DATABASE autre"));
        attach.exec();
    } catch (const DbError&) {
        // Not attached: nothing to undo.
    }
    attach.close();
    return result;
}

WeaponMatches weaponsByName(Logbook& logbook, const QString& otherPath,
                            const std::vector<std::pair<QString, QString>>& names, QString* error) {
    // Every weapon by the key of its name, the first of two alike winning.
    const auto keysOf = [](Query& query) {
        QHash<QString, int> keys;
        ReadGuard read{query};
        query.setSql(
            QStringLiteral("SELECT F_idx, COALESCE(F_marque, ''), COALESCE(F_modele, '') FROM T_ARMES "
                           "ORDER BY F_idx"));
        for (query.open(); !query.eof(); query.next()) {
            const QString key = weaponKey(query.textAt(1) + QStringLiteral(" - ") + query.textAt(2));
            if (!keys.contains(key))
                keys.insert(key, query.intAt(0));
        }
        return keys;
    };
    Logbook other;
    if (!other.openReadOnly(otherPath)) {
        if (error)
            *error = Text::NotALogbook.arg(QFileInfo(otherPath).fileName());
        return {};
    }
    const QHash<QString, int> theirs = keysOf(other.query());
    const QHash<QString, int> ours = keysOf(logbook.query());
    WeaponMatches matches;
    for (const auto& [otherName, hereName] : names) {
        const int otherKey = theirs.value(weaponKey(otherName));
        const int hereKey = ours.value(weaponKey(hereName));
        if (otherKey == 0 || hereKey == 0) {
            if (error)
                *error = otherKey == 0 ? Text::NoSuchWeapon.arg(otherName, QFileInfo(otherPath).fileName())
                                       : Text::NoSuchWeaponHere.arg(hereName);
            return {};
        }
        matches.push_back({otherKey, hereKey});
    }
    return matches;
}

QString detailReport(const Result& result) {
    return MergeDetail::report(result.detail);
}

QString report(const Result& result) {
    QString text;
    for (const TableCount& count : result.tables) {
        if (count.added > 0 || count.present > 0)
            text += Text::Line.arg(count.title).arg(count.added).arg(count.present);
        if (count.refused > 0) {
            text += Text::Refused.arg(count.title)
                        .arg(count.refused)
                        .arg(Formats::plural(count.refused, Text::RefusedOne, Text::RefusedMany));
            for (const QString& reason : count.reasons)
                text += Text::Reason.arg(reason);
        }
    }
    return text;
}

} // namespace LogbookMerge
