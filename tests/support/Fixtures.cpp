#include "Fixtures.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

namespace Fixtures {

namespace {
struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("fixture: cannot open " + path.toStdString());
        sqlite3_busy_timeout(handle, 5000);
    }
    ~Db() { sqlite3_close(handle); }
};
} // namespace

QString templatePath() {
    return QStringLiteral(CARNETIR_TEMPLATE_DB);
}

QString newLogbook(const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    QFile::remove(path);
    if (!QFile::copy(templatePath(), path))
        throw std::runtime_error("fixture: cannot copy the template to " + path.toStdString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return path;
}

void exec(const QString& path, const QString& sql) {
    Db db(path);
    char* err = nullptr;
    if (sqlite3_exec(db.handle, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("fixture: " + message);
    }
}

QVariant scalar(const QString& path, const QString& sql) {
    Db db(path);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(db.handle));
    QVariant value;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: value = qlonglong(sqlite3_column_int64(stmt, 0)); break;
        case SQLITE_FLOAT: value = sqlite3_column_double(stmt, 0); break;
        case SQLITE_NULL: value = QVariant(QMetaType(QMetaType::QString)); break;
        default:
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                      sqlite3_column_bytes(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    return value;
}

QString integrityCheck(const QString& path) {
    return scalar(path, QStringLiteral("PRAGMA integrity_check")).toString();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("fixture: cannot write " + path.toStdString());
}

} // namespace Fixtures
