// SPDX-License-Identifier: GPL-3.0-or-later
// The rule by which two sessions are the same one, in C++ and as an SQL function.
#include "SessionLikeness.h"

#include "StoredDate.h"

#include <sqlite3.h>

#include <QString>

namespace {

// Body of the SQL day function: a numeric argument is read through DateValue::fromStoredNumber, a
// text one through dateFromStoredText, and any other type (NULL, BLOB) gives NULL, so a session so
// stored matches no day.
void dayOfValue(sqlite3_context* context, int, sqlite3_value** values) {
    DateValue date;
    switch (sqlite3_value_type(values[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        date = DateValue::fromStoredNumber(sqlite3_value_double(values[0]));
        break;
    case SQLITE_TEXT:
        // The length from sqlite3_value_bytes, taken after sqlite3_value_text, bounds the
        // conversion, so it does not depend on a terminating zero.
        date = dateFromStoredText(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_value_text(values[0])), sqlite3_value_bytes(values[0])));
        break;
    default:
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, SessionLikeness::day(date));
}

} // namespace

namespace SessionLikeness {

qint64 day(const DateValue& date) {
    return date.date().toJulianDay();
}

// Fields joined by '|' so that weapon 1 with day 23 cannot equal weapon 12 with day 3; weapon 3,
// day 2460000, 50 shots, no ammunition gives "3|2460000|50|-1".
QByteArray key(int weapon, const DateValue& date, int shots, int ammunition) {
    QByteArray k;
    k.reserve(32);
    k.append(QByteArray::number(weapon)).append('|').append(QByteArray::number(day(date))).append('|');
    k.append(QByteArray::number(shots)).append('|').append(QByteArray::number(ammunition));
    return k;
}

void addDayFunction(sqlite3* db) {
    // One argument, deterministic so SQLite may fold repeated calls; SQLITE_DIRECTONLY keeps it
    // out of triggers and views stored in the logbook.
    sqlite3_create_function_v2(db, DayFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, &dayOfValue, nullptr, nullptr, nullptr);
}

} // namespace SessionLikeness
