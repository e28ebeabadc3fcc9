// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "ReadOnlyUri.h"
#include "StoredDate.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <limits>

QString TextPool::get(const char* utf8, int size) {
    if (size <= 0)
        return QString();
    // The lookup key borrows the bytes; only a new text is copied into the pool.
    const QByteArray key = QByteArray::fromRawData(utf8, size);
    const auto it = texts_.constFind(key);
    if (it != texts_.constEnd())
        return it.value();
    const QString text = QString::fromUtf8(utf8, size);
    texts_.insert(QByteArray(utf8, size), text);
    return text;
}

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

// ---------------------------------------------------------------------------------------------
// Connection

Connection::~Connection() {
    close();
}

void Connection::open(const QString& path, bool readOnly) {
    close();
    sqlite3* db = nullptr;
    const QByteArray native =
        readOnly ? ReadOnlyUri::of(path).toUtf8() : QFileInfo(path).absoluteFilePath().toUtf8();
    // One thread uses the connection: SQLite's own locking of each call is not needed.
    const int rc = sqlite3_open_v2(
        native.constData(), &db,
        (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
        nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // A logbook may come from anywhere: the code stored in its schema (triggers, views, default
    // values) may not call functions unsafe for that place, the file's own structures can only
    // be changed through ordinary statements, and a damaged page is recognised as soon as it is
    // read rather than half used.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    db_ = db;
    fileName_ = path;
}

void Connection::close() {
    if (!db_)
        return;
    // Closing first lets SQLite disconnect the virtual tables (a full-text index), which finalize
    // the statements they prepared themselves; finalizing those here would free them twice. What
    // is left then are statements still prepared by us, which would keep the file open: they are
    // finalized before closing again.
    if (sqlite3_close(db_) != SQLITE_OK) {
        while (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr))
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    db_ = nullptr;
    fileName_.clear();
}

void Connection::execDirect(const QString& sql) {
    if (!db_)
        throw DbError(QStringLiteral("Base de données non connectée"));
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = err ? QString::fromUtf8(err) : errorMessage();
        sqlite3_free(err);
        throw DbError(message);
    }
}

bool Connection::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

QString Connection::errorMessage() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

// ---------------------------------------------------------------------------------------------
// Transaction

void Transaction::start() {
    if (!connection_.inTransaction())
        connection_.execDirect(QStringLiteral("BEGIN"));
}

void Transaction::commit() {
    if (connection_.inTransaction())
        connection_.execDirect(QStringLiteral("COMMIT"));
    else
        throw DbError(QStringLiteral("cannot commit - no transaction is active"));
}

void Transaction::rollback() {
    if (connection_.inTransaction())
        connection_.execDirect(QStringLiteral("ROLLBACK"));
}

void Transaction::end() {
    rollback();
}

// ---------------------------------------------------------------------------------------------
// Query

Query::~Query() {
    close();
}

void Query::fail() const {
    throw DbError(connection_.errorMessage());
}

void Query::requireStatement() const {
    if (!stmt_)
        throw DbError(QStringLiteral("Aucune requête préparée"));
}

void Query::setSql(const QString& sql) {
    close();
    if (!connection_.isOpen())
        throw DbError(QStringLiteral("Base de données non connectée"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(connection_.handle(), text.constData(), int(text.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        stmt_ = nullptr;
        fail();
    }
    if (!stmt_)
        throw DbError(QStringLiteral("Requête vide"));
}

int Query::parameter(const char* name) const {
    requireStatement();
    // In bind order the one after the last found comes next: most names are found at once.
    const qsizetype known = parameters_.size();
    for (qsizetype k = 0; k < known; ++k) {
        const qsizetype at = (nextParameter_ + k) % known;
        const BoundParameter& bound = parameters_[at];
        if (bound.address == name && std::strcmp(bound.name.constData(), name) == 0) {
            nextParameter_ = at + 1 < known ? at + 1 : 0;
            return bound.index;
        }
    }
    // ":name" spelled on the stack.
    const size_t length = std::strlen(name);
    QVarLengthArray<char, 64> full(qsizetype(length) + 2);
    full[0] = ':';
    std::memcpy(full.data() + 1, name, length + 1);
    const int index = sqlite3_bind_parameter_index(stmt_, full.constData());
    if (index == 0)
        throw DbError(QStringLiteral("Paramètre inconnu : :%1").arg(QString::fromUtf8(name)));
    parameters_.append({name, QByteArray(name), index});
    nextParameter_ = 0;
    return index;
}

void Query::bindInt(const char* name, int value) {
    if (sqlite3_bind_int(stmt_, parameter(name), value) != SQLITE_OK)
        fail();
}

void Query::bindDouble(const char* name, double value) {
    if (sqlite3_bind_double(stmt_, parameter(name), value) != SQLITE_OK)
        fail();
}

void Query::bindText(const char* name, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(stmt_, parameter(name), utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void Query::bindUtf8(const char* name, QByteArrayView value) {
    if (sqlite3_bind_text(stmt_, parameter(name), value.data(), int(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void Query::bindNull(const char* name) {
    if (sqlite3_bind_null(stmt_, parameter(name)) != SQLITE_OK)
        fail();
}

void Query::bindBlob(const char* name, const QByteArray& value) {
    // An empty array is still a blob, never NULL: a stored document of no bytes stays a document.
    if (sqlite3_bind_blob64(stmt_, parameter(name), value.constData() ? value.constData() : "",
                            sqlite3_uint64(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

void Query::bindDate(const char* name, DateValue value) {
    bindDouble(name, value.julian());
}

void Query::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
    } else if (rc == SQLITE_DONE) {
        eof_ = true;
    } else {
        eof_ = true;
        const QString message = connection_.errorMessage();
        sqlite3_reset(stmt_);
        throw DbError(message);
    }
}

void Query::open() {
    requireStatement();
    // Outside a write, a read runs in SQLite's own transaction, which ends when the statement is
    // closed: nothing is held between two commands, and the next read sees the file as it is.
    columnNames_.clear();
    step();
    // The names are taken once the statement has run: SQLite prepares it again on that first
    // step when another program changed the tables since, and `SELECT *` may then have other
    // columns than before.
    const int count = sqlite3_column_count(stmt_);
    columnNames_.reserve(count);
    for (int i = 0; i < count; ++i)
        columnNames_.append(QByteArray(sqlite3_column_name(stmt_, i)).toLower());
}

void Query::next() {
    requireStatement();
    if (!eof_)
        step();
}

void Query::exec() {
    requireStatement();
    columnNames_.clear();
    do {
        step();
    } while (!eof_);
}

int Query::lastInsertedKey() const {
    return int(sqlite3_last_insert_rowid(connection_.handle()));
}

void Query::reset() {
    requireStatement();
    sqlite3_reset(stmt_);
    eof_ = true;
}

void Query::close() {
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    eof_ = true;
    columnNames_.clear();
    parameters_.clear();
    nextParameter_ = 0;
}

int Query::column(const char* name) const {
    const QByteArray wanted = QByteArray(name).toLower();
    const int index = int(columnNames_.indexOf(wanted));
    if (index < 0)
        throw DbError(QStringLiteral("Champ introuvable : %1").arg(QString::fromUtf8(name)));
    return index;
}

bool Query::onRow(int column) const {
    return stmt_ && !eof_ && column >= 0 && column < columnNames_.size();
}

int Query::intAt(int column) const {
    if (!onRow(column))
        return 0;
    const sqlite3_int64 v = sqlite3_column_int64(stmt_, column);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

double Query::doubleAt(int column) const {
    if (!onRow(column))
        return 0.0;
    return sqlite3_column_double(stmt_, column);
}

QString Query::textAt(int column) const {
    if (!onRow(column))
        return QString();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

QString Query::textAt(int column, TextPool& pool) const {
    if (!onRow(column))
        return QString();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? pool.get(text, sqlite3_column_bytes(stmt_, column)) : QString();
}

QByteArrayView Query::utf8At(int column) const {
    if (!onRow(column))
        return QByteArrayView();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

DateValue Query::dateAt(int column) const {
    if (!onRow(column))
        return DateValue();
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return DateValue::fromStoredNumber(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT:
        // A date column declared TEXT by another program keeps our numbers as their text.
        return dateFromStoredText(textAt(column));
    default:
        return DateValue();
    }
}

QByteArray Query::blobAt(int column) const {
    if (!onRow(column))
        return QByteArray();
    const void* data = sqlite3_column_blob(stmt_, column);
    return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column))
                : QByteArray();
}

qint64 Query::int64At(int column) const {
    return onRow(column) ? qint64(sqlite3_column_int64(stmt_, column)) : 0;
}

bool Query::isNullAt(int column) const {
    if (!onRow(column))
        return true;
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
