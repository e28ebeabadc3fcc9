// SPDX-License-Identifier: GPL-3.0-or-later
// Logbooks made by code for the tests: copies of the template, and rows written straight into them.
#include "Fixtures.h"

#include "data/DateValue.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

namespace Fixtures {

namespace {
// Owns one SQLite connection to an existing file, opened read-write but without
// SQLITE_OPEN_CREATE, so a wrong path fails here instead of making an empty database; the
// destructor closes it when exec or scalar throws as well as on return.
struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("fixture: cannot open " + path.toStdString());
        // Waits up to 5000 ms for a lock held by another connection on the same file before a
        // statement fails with SQLITE_BUSY.
        sqlite3_busy_timeout(handle, 5000);
    }
    ~Db() { sqlite3_close(handle); }
};
} // namespace

// The path is fixed at build time by the CARNETIR_TEMPLATE_DB macro.
QString templatePath() {
    return QStringLiteral(CARNETIR_TEMPLATE_DB);
}

QString newLogbook(const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    // QFile::copy does not overwrite an existing file, so an earlier logbook of the same name is
    // removed first.
    QFile::remove(path);
    if (!QFile::copy(templatePath(), path))
        throw std::runtime_error("fixture: cannot copy the template to " + path.toStdString());
    // The copy keeps the template's permissions; setting owner read and write makes the logbook
    // writable whatever those were.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return path;
}

// Opens its own connection and closes it on return, so the statements are committed before the
// program or the next helper reads the file; sqlite3_exec runs every statement in the text, in
// order.
void exec(const QString& path, const QString& sql) {
    Db db(path);
    char* err = nullptr;
    if (sqlite3_exec(db.handle, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite may give no message, hence the "?" fallback; the message is copied before it is
        // freed.
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("fixture: " + message);
    }
}

// sqlite3_prepare_v2 compiles only the first statement of the text; only column 0 of the first row
// is read, and a step that errors is treated like no row.
QVariant scalar(const QString& path, const QString& sql) {
    Db db(path);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(db.handle));
    QVariant value;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            value = qlonglong(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(stmt, 0);
            break;
        // A SQL NULL becomes a null QString variant: toString() is empty and isNull() is true,
        // which keeps it apart from the invalid variant returned when there is no row.
        case SQLITE_NULL:
            value = QVariant(QMetaType(QMetaType::QString));
            break;
        // Text and blobs are read as UTF-8 with their byte count, so embedded zero bytes do not
        // cut them short.
        default:
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                      sqlite3_column_bytes(stmt, 0));
        }
    }
    // The statement is finalized before the connection closes, because sqlite3_close refuses to
    // close while a statement is still open.
    sqlite3_finalize(stmt);
    return value;
}

// SQLite answers "ok" in the first row when the file is sound, or the first problem found
// otherwise.
QString integrityCheck(const QString& path) {
    return scalar(path, QStringLiteral("PRAGMA integrity_check")).toString();
}

// An unreadable file gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write fails the fixture too, not only a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("fixture: cannot write " + path.toStdString());
}

double julianDay(const QDate& date) {
    return DateValue::fromDate(date).julian();
}

} // namespace Fixtures

namespace Fixtures {

namespace {
// Quotes a text as a SQL string literal by doubling its quotes: l'arme becomes 'l''arme'.
QString literal(const QString& text) {
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}
// Days since 1899-12-30 plus 2415018.5, that midnight's Julian day: 2000-01-01 is 36526 days
// later, giving "2451544.5".
QString julian(const QDate& date) {
    return QString::number(QDate(1899, 12, 30).daysTo(date) + 2415018.5, 'f', 1);
}
} // namespace

// Values, the table and the column names are pasted into the SQL as they are, so callers quote
// texts with literal(); the key returned is the table's largest F_idx, which is the new row's key
// only when keys grow with each insert.
int insert(const QString& path, const QString& table, const QList<QPair<QString, QString>>& values) {
    QStringList columns;
    QStringList literals;
    for (const auto& v : values) {
        columns << v.first;
        literals << v.second;
    }
    exec(path, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(", "), literals.join(", ")));
    return scalar(path, QStringLiteral("SELECT MAX(F_idx) FROM ") + table).toInt();
}

int addArme(const QString& path, const Arme& a) {
    return insert(path, "T_ARMES",
                  {{"F_marque", literal(a.marque)},
                   {"F_modele", literal(a.modele)},
                   {"F_rang", literal(a.rang)},
                   {"F_maxtirdecuivrant", QString::number(a.maxDecuivrant)},
                   {"F_maxtirdecarbonant", QString::number(a.maxDecarbonant)},
                   {"F_maxtirmoderateur", QString::number(a.maxModerateur)},
                   {"F_color", QString::number(a.color)}});
}

// Flags are stored as 0 or 1 and the date as a Julian day; the ids are written as given, -1
// included.
int addSession(const QString& path, const Session& s) {
    return insert(path, "T_SESSIONS",
                  {{"F_idarme", QString::number(s.arme)},
                   {"F_date", julian(s.date)},
                   {"F_tirs", QString::number(s.tirs)},
                   {"F_idmunition", QString::number(s.munition)},
                   {"F_idstand", QString::number(s.stand)},
                   {"F_idepreuve", QString::number(s.epreuve)},
                   {"F_idoptique", QString::number(s.optique)},
                   {"F_mds", QString::number(int(s.mds))},
                   {"F_decuivrant", QString::number(int(s.decuivrant))},
                   {"F_decarbonnant", QString::number(int(s.decarbonnant))},
                   {"F_cleanemds", QString::number(int(s.cleanemds))},
                   {"F_meteo", literal(s.meteo)},
                   {"F_temperature", literal(s.temperature)},
                   {"F_vent", literal(s.vent)},
                   {"F_resultat", literal(s.resultat)}});
}

} // namespace Fixtures
