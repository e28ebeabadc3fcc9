// SPDX-License-Identifier: GPL-3.0-or-later
// RowRead: the row of a key found, and the columns of a result row read into a record's members.
#pragma once

#include "Database.h"
#include "DateValue.h"

#include <QDate>
#include <QString>

#include <optional>

namespace RowRead {

// Runs `sql` with `key` bound to `:name`; true when it found a row, which the caller then reads
// from `query`. The caller holds the ReadGuard.
inline bool openByKey(Query& query, const QString& sql, const char* name, int key) {
    query.setSql(sql);
    query.bindInt(name, key);
    query.open();
    return !query.eof();
}

// One column into a member, read as the member's type says. An empty column reads as an invalid
// date, or as nothing for an optional member.
inline void readAt(const Query& query, int column, int& value) {
    value = query.intAt(column);
}
inline void readAt(const Query& query, int column, qint64& value) {
    value = query.int64At(column);
}
inline void readAt(const Query& query, int column, double& value) {
    value = query.doubleAt(column);
}
inline void readAt(const Query& query, int column, QString& value) {
    value = query.textAt(column);
}
inline void readAt(const Query& query, int column, DateValue& value) {
    value = query.dateAt(column);
}
inline void readAt(const Query& query, int column, QDate& value) {
    value = query.isNullAt(column) ? QDate() : query.dateAt(column).date();
}
template <class T> void readAt(const Query& query, int column, std::optional<T>& value) {
    if (query.isNullAt(column)) {
        value.reset();
        return;
    }
    T read{};
    readAt(query, column, read);
    value = read;
}

// The current row's columns, from the first, into `members` in their order; the members not
// named keep their defaults.
template <class Row, class... Types> Row columns(const Query& query, Types Row::*... members) {
    Row row;
    int column = 0;
    (readAt(query, column++, row.*members), ...);
    return row;
}

} // namespace RowRead
