// SPDX-License-Identifier: GPL-3.0-or-later
// The merge's rules for a value brought from another logbook, as SQL functions.
#include "MergeValues.h"

#include "data/DateValue.h"
#include "data/InputRules.h"
#include "data/StoredDate.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

namespace Text {
const QString BadDate = QStringLiteral("date illisible « %1 »");
const QString DateOutOfRange = QStringLiteral("date « %1 » hors des limites (%2 au %3)");
const QString BadWholeNumber = QStringLiteral("nombre entier illisible ou hors limites « %1 »");
const QString BadNumber = QStringLiteral("nombre illisible « %1 »");
const QString Binary = QStringLiteral("données binaires à la place d'un texte");
} // namespace Text

// The days of a session, as the import takes them; any other date only has to be one.
const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(2999, 12, 31);
const QDate kFirstDate(1000, 1, 1);
const QDate kLastDate(9999, 12, 31);

// A kind 'S' is a session's date, which kindOf gives to the F_date columns of T_SESSIONS. Every
// other date kind gets the wider bounds: a day in 1899 is refused as a session's day but taken as
// any other date.
QDate firstDay(char kind) {
    return kind == 'S' ? kFirstDay : kFirstDate;
}
QDate lastDay(char kind) {
    return kind == 'S' ? kLastDay : kLastDate;
}

// The text is read with its byte count, so it need not end at a terminating zero.
QString textOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// What a value is once read as its kind.
struct Read {
    // Empty stands for NULL or blank text. Both functions let it through: valueOf returns NULL and
    // refusalOf gives no reason.
    enum State { Empty, Value, Unreadable, OutOfRange } state = Empty;
    double number = 0; // a date's Julian day, a number
    bool whole = false;
    // Set only when `whole` is true, and then it holds the exact value.
    qint64 integer = 0;
};

// A value that cannot be taken: its state alone counts.
Read failed(Read::State state) {
    Read read;
    read.state = state;
    return read;
}

// A date with no valid day counts as out of range.
bool inRange(const DateValue& date, char kind) {
    const QDate day = date.date();
    return day.isValid() && day >= firstDay(kind) && day <= lastDay(kind);
}

// A number, whether stored as one or written as text, is read as the program's stored day number,
// and any other text must be an ISO date. NULL and blank text are Empty, and a blob is Unreadable.
Read readDate(sqlite3_value* value, char kind) {
    Read read;
    DateValue date;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double stored = sqlite3_value_double(value);
        // Infinities, NaN and magnitudes over 1e9 are refused as OutOfRange before any conversion
        // is tried.
        if (!std::isfinite(stored) || std::fabs(stored) > 1e9)
            return failed(Read::OutOfRange);
        date = DateValue::fromStoredNumber(stored);
        break;
    }
    case SQLITE_TEXT: {
        const QString text = trimBlanks(textOf(value));
        if (text.isEmpty())
            return read;
        bool isNumber = false;
        const double stored = text.toDouble(&isNumber);
        // Text that parses as a number goes the same way as that number, so '45000' reads like the
        // real 45000.
        if (isNumber) {
            if (!std::isfinite(stored) || std::fabs(stored) > 1e9)
                return failed(Read::OutOfRange);
            date = DateValue::fromStoredNumber(stored);
        } else {
            bool ok = false;
            date = DateValue::fromIsoText(text, &ok);
            if (!ok)
                return failed(Read::Unreadable);
        }
        break;
    }
    case SQLITE_NULL:
        return read;
    default:
        return failed(Read::Unreadable);
    }
    if (!inRange(date, kind))
        return failed(Read::OutOfRange);
    read.state = Read::Value;
    // Every readable date ends up as its Julian day, whatever form it was stored in.
    read.number = date.julian();
    return read;
}

// For a whole number ('I'), an SQLite integer is kept exactly, while a float or a text must hold a
// whole value within 32 bits. A non-finite value, a blob or text that does not parse is
// Unreadable, and NULL and blank text are Empty.
Read readNumber(sqlite3_value* value, bool whole) {
    Read read;
    double number = 0;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        number = double(sqlite3_value_int64(value));
        if (whole) {
            read.integer = sqlite3_value_int64(value);
            read.whole = true;
        }
        break;
    case SQLITE_FLOAT:
        number = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT: {
        const QString text = trimBlanks(textOf(value));
        if (text.isEmpty())
            return read;
        bool ok = false;
        number = text.toDouble(&ok);
        if (!ok)
            return failed(Read::Unreadable);
        break;
    }
    case SQLITE_NULL:
        return read;
    default:
        return failed(Read::Unreadable);
    }
    // This catches both float values and texts such as 'inf' that parse to a non-finite number.
    if (!std::isfinite(number))
        return failed(Read::Unreadable);
    if (whole && !read.whole) {
        // A whole number stored as a decimal or as text: the program reads 32 bits.
        if (number != std::trunc(number) || std::fabs(number) > 2147483647.0)
            return failed(Read::Unreadable);
        // For example, 12.0 or '12' become the integer 12, while 12.5 has already been refused.
        read.integer = qint64(number);
        read.whole = true;
    }
    // An SQLite integer beyond 32 bits, such as 3000000000, is refused here, since it bypassed the
    // check above.
    if (whole &&
        (read.integer > std::numeric_limits<int>::max() || read.integer < std::numeric_limits<int>::min()))
        return failed(Read::Unreadable);
    read.state = Read::Value;
    read.number = number;
    return read;
}

// Text over 40 characters is cut to 39 plus an ellipsis, so a value quoted in a reason never
// exceeds 40 characters.
QString shown(sqlite3_value* value) {
    QString text = textOf(value);
    if (text.size() > 40)
        text = text.left(39) + QChar(0x2026);
    return text;
}

// This is the SQL function registered as ValueFunction. Its first argument is the kind letter and
// its second the value, and it returns the value as this program stores it, or NULL when the value
// is empty or unreadable. A NULL kind is taken as 'B'.
void valueOf(sqlite3_context* context, int, sqlite3_value** values) {
    const char kind = char(sqlite3_value_text(values[0]) ? sqlite3_value_text(values[0])[0] : 'B');
    sqlite3_value* value = values[1];
    switch (kind) {
    case 'D':
    case 'S': {
        const Read read = readDate(value, kind);
        if (read.state == Read::Value)
            sqlite3_result_double(context, read.number);
        else
            sqlite3_result_null(context);
        return;
    }
    case 'I':
    case 'R': {
        // A real column keeps an SQLite integer as an integer. Only a float, or a number read from
        // text, is returned as a double.
        const Read read = readNumber(value, kind == 'I');
        if (read.state != Read::Value)
            sqlite3_result_null(context);
        else if (read.whole)
            sqlite3_result_int64(context, read.integer);
        else if (sqlite3_value_type(value) == SQLITE_INTEGER)
            sqlite3_result_int64(context, sqlite3_value_int64(value));
        else
            sqlite3_result_double(context, read.number);
        return;
    }
    case 'T':
        // For text columns, a blob or NULL becomes NULL, and a number is kept as the text SQLite
        // writes for it.
        switch (sqlite3_value_type(value)) {
        case SQLITE_BLOB:
        case SQLITE_NULL:
            sqlite3_result_null(context);
            return;
        default: {
            // A number in a text column is kept as the text SQLite writes for it.
            const QByteArray text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                  sqlite3_value_bytes(value));
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    // The kind 'B' and any unknown letter pass the value through unchanged.
    default:
        sqlite3_result_value(context, value);
        return;
    }
}

// This is the SQL function registered as RefusalFunction. It uses the same readers as valueOf and
// returns the reason a value cannot be taken, or NULL when the value is readable or empty.
void refusalOf(sqlite3_context* context, int, sqlite3_value** values) {
    const char kind = char(sqlite3_value_text(values[0]) ? sqlite3_value_text(values[0])[0] : 'B');
    sqlite3_value* value = values[1];
    QString reason;
    switch (kind) {
    case 'D':
    case 'S': {
        const Read read = readDate(value, kind);
        if (read.state == Read::Unreadable)
            reason =
                sqlite3_value_type(value) == SQLITE_BLOB ? Text::Binary : Text::BadDate.arg(shown(value));
        else if (read.state == Read::OutOfRange)
            reason =
                Text::DateOutOfRange.arg(shown(value), firstDay(kind).toString(QStringLiteral("dd/MM/yyyy")),
                                         lastDay(kind).toString(QStringLiteral("dd/MM/yyyy")));
        break;
    }
    case 'I':
    case 'R':
        // readNumber never reports OutOfRange, so only Unreadable gives a reason here.
        if (readNumber(value, kind == 'I').state == Read::Unreadable)
            reason = sqlite3_value_type(value) == SQLITE_BLOB ? Text::Binary
                     : kind == 'I'                            ? Text::BadWholeNumber.arg(shown(value))
                                                              : Text::BadNumber.arg(shown(value));
        break;
    case 'T':
        if (sqlite3_value_type(value) == SQLITE_BLOB)
            reason = Text::Binary;
        break;
    default:
        break;
    }
    if (reason.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray text = reason.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before `text` goes out of scope.
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace MergeValues {

// Types are compared on the upper-cased declared type. A REAL column whose name begins with
// F_date, case ignored, is a date: 'S' in T_SESSIONS and 'D' elsewhere. Any type other than BLOB,
// REAL or INTEGER gives 'T'.
char kindOf(const Schema::Table& table, const Schema::Column& column) {
    const QByteArray type = QByteArray(column.type).toUpper();
    if (type == "BLOB")
        return 'B';
    if (type == "REAL" && qstrnicmp(column.name, "F_date", 6) == 0)
        return qstricmp(table.name, "T_SESSIONS") == 0 ? 'S' : 'D';
    if (type == "REAL")
        return 'R';
    if (type == "INTEGER")
        return 'I';
    return 'T';
}

// A condition over `value` true when it is already what ValueFunction would give.
QString storedAsIs(char kind, const QString& value) {
    // The Julian day is written with one decimal so the SQL compares it as a real.
    const auto julian = [](const QDate& day) {
        return QString::number(DateValue::fromDate(day).julian(), 'f', 1);
    };
    switch (kind) {
    case 'S':
    case 'D':
        // The upper bound is the start of the day after the last one, so any time on the last day
        // still passes.
        return QStringLiteral("typeof(%1) = 'real' AND %1 >= %2 AND %1 < %3")
            .arg(value, julian(firstDay(kind)), julian(lastDay(kind).addDays(1)));
    case 'I':
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647").arg(value);
    case 'R':
        return QStringLiteral("typeof(%1) IN ('integer', 'real') AND abs(%1) <= 1.7976931348623157e308")
            .arg(value);
    case 'T':
        return QStringLiteral("typeof(%1) = 'text'").arg(value);
    default:
        return QStringLiteral("1");
    }
}

// Values already stored as the program writes them skip the function call. For 'I', an integer 5
// stays as it is, while the text '5' goes through ValueFunction('I', ...). Blobs are returned as
// they are.
QString readSql(char kind, const QString& value) {
    if (kind == 'B')
        return value;
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3('%4', %2) END)")
        .arg(storedAsIs(kind, value), value, QLatin1String(ValueFunction), QChar::fromLatin1(kind));
}

// This gives NULL for a value already stored correctly or NULL, and otherwise the function's
// reason, which may itself be NULL.
QString refusalSql(char kind, const QString& value) {
    return QStringLiteral("(CASE WHEN %1 OR %2 IS NULL THEN NULL ELSE %3('%4', %2) END)")
        .arg(storedAsIs(kind, value), value, QLatin1String(RefusalFunction), QChar::fromLatin1(kind));
}

void addFunctions(sqlite3* db) {
    // SQLITE_DIRECTONLY makes both functions callable only from top-level SQL, not from triggers,
    // views or the schema. Both must be registered on a connection before SQL built by readSql or
    // refusalSql runs on it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(db, ValueFunction, 2, flags, nullptr, &valueOf, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, RefusalFunction, 2, flags, nullptr, &refusalOf, nullptr, nullptr, nullptr);
}

} // namespace MergeValues
