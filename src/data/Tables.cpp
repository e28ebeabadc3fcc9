// SPDX-License-Identifier: GPL-3.0-or-later
// Looking for a feature's tables and creating them.
#include "Tables.h"

#include "Database.h"
#include "ReadGuard.h"

namespace Tables {

bool exists(Query& query, const char* table) {
    ReadGuard read{query};
    query.setSql(QStringLiteral(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"));
    query.bindText("name", QString::fromLatin1(table));
    query.open();
    return !query.eof() && query.intAt(0) > 0;
}

void create(Query& query, const char* const* statements, int count) {
    for (int i = 0; i < count; ++i) {
        query.setSql(QString::fromLatin1(statements[i]));
        query.exec();
    }
}

} // namespace Tables
