// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a value of another logbook goes through before it is compared or copied: a date read
// whichever way it is stored, a number that must be one, a text that must be text.
#pragma once

#include "data/Schema.h"

#include <QString>

struct sqlite3;

namespace MergeValues {

// What a column holds, as the SQL functions below take it: 'S' a session's day (1900 to 2999, as
// the import takes it), 'D' another date, 'I' a whole number, 'R' a decimal number, 'T' a text,
// 'B' a file's bytes.
char kindOf(const Schema::Table& table, const Schema::Column& column);

// Adds to the connection:
//  - ValueFunction(kind, value): the value as this program stores it (a date as its Julian day,
//    a number read from its text, a number written as text in a text column), NULL when it is
//    empty or cannot be read as its kind;
//  - RefusalFunction(kind, value): why a value that is there cannot be read as its kind, as the
//    merge's report says it; NULL when it can, or when it is empty.
inline constexpr char ValueFunction[] = "fus_valeur";
inline constexpr char RefusalFunction[] = "fus_refus";
void addFunctions(sqlite3* db);

// The SQL of ValueFunction and RefusalFunction over `value`, the functions called only for a
// value not already stored as this program stores it (most of them are).
QString readSql(char kind, const QString& value);
QString refusalSql(char kind, const QString& value);

} // namespace MergeValues
