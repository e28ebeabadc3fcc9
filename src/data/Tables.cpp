// SPDX-License-Identifier: GPL-3.0-or-later
// Looking for a feature's tables, checking their shape, and creating them.
#include "Tables.h"

#include "Database.h"
#include "ReadGuard.h"

namespace {

namespace Text {
const QString WrongShape = QStringLiteral("La table %1 de ce carnet n'a pas la forme attendue (%2).");
const QString IsView = QStringLiteral("c'est une vue et non une table");
const QString MissingColumn = QStringLiteral("colonne %1 absente");
const QString MissingColumns = QStringLiteral("colonnes %1 absentes");
} // namespace Text

// What the logbook holds under a table's name: its kind ("table", "view", empty when nothing)
// and, for a table, the names of its columns.
struct Found {
    QString type;
    QStringList columns;
};

// Two reads behind one ReadGuard. The first finds what lies under the name, matched without letter
// case. The second, for a table only, reads its columns using the name as stored. Example: asking
// for "t_documents" when the logbook holds "T_DOCUMENTS" finds it and reads the columns of
// "T_DOCUMENTS".
Found lookFor(Query& query, const char* table) {
    Found found;
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name = :name COLLATE NOCASE"));
    query.bindText("name", QString::fromLatin1(table));
    query.open();
    if (query.eof())
        return found;
    found.type = query.textAt(0);
    const QString stored = query.textAt(1);
    query.close();
    // A view, or nothing at all, has no columns worth reading; its kind alone decides.
    if (found.type != QLatin1String("table"))
        return found;
    query.setSql(QStringLiteral("SELECT name FROM pragma_table_info(:name)"));
    query.bindText("name", stored);
    for (query.open(); !query.eof(); query.next())
        found.columns << query.textAt(0);
    return found;
}

// Empty both when nothing is under the name and when every described column is there; a view is a
// fault whatever its columns. Column names are compared without letter case. Example: described
// columns A and B both absent gives "colonnes A, B absentes".
QString faultOf(const Found& found, const Schema::Table& table) {
    if (found.type.isEmpty())
        return QString();
    if (found.type != QLatin1String("table"))
        return Text::IsView;
    QStringList missing;
    for (const Schema::Column& c : table.columns)
        if (!found.columns.contains(QLatin1String(c.name), Qt::CaseInsensitive))
            missing << QLatin1String(c.name);
    if (missing.isEmpty())
        return QString();
    return missing.size() == 1 ? Text::MissingColumn.arg(missing.first())
                               : Text::MissingColumns.arg(missing.join(QStringLiteral(", ")));
}

} // namespace

namespace Tables {

bool exists(Query& query, const char* table) {
    const Found found = lookFor(query, table);
    // Only tables the schema describes are checked for shape; for any other name the answer is
    // only whether a table is there.
    if (const Schema::Table* described = Schema::find(QLatin1String(table))) {
        const QString fault = faultOf(found, *described);
        if (!fault.isEmpty())
            throw DbError(Text::WrongShape.arg(QLatin1String(described->name), fault));
    }
    // For a name the schema does not describe, a view stands in no way and counts as absent.
    return found.type == QLatin1String("table");
}

bool existAll(Query& query, Schema::Feature feature) {
    // Stops at the first missing table; a table of the wrong shape throws from exists() before
    // that.
    for (const Schema::Table& t : Schema::tables())
        if (t.feature == feature && !exists(query, t.name))
            return false;
    return true;
}

void create(Query& query, Schema::Feature feature) {
    for (const Schema::Table& t : Schema::tables()) {
        // (a table of another shape under the name stops the write with its message)
        if (t.feature != feature || exists(query, t.name))
            continue;
        query.setSql(t.createStatement());
        query.exec();
    }
}

QString shapeFault(Query& query, const Schema::Table& table) {
    // Same lookup and checks as exists(), but the fault comes back as the message text instead of
    // being thrown.
    const QString fault = faultOf(lookFor(query, table.name), table);
    return fault.isEmpty() ? QString() : Text::WrongShape.arg(QLatin1String(table.name), fault);
}

} // namespace Tables
