// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DateValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVector>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// An error of the database layer; message() is SQLite's own text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Shares one QString among the equal texts of a column: the names of ranges, events and
// ammunition repeat on every session, and a long view then holds each of them once.
class TextPool {
public:
    QString get(const char* utf8, int size);

private:
    QHash<QByteArray, QString> texts_;
};

// The one connection to the open logbook.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file for reading and writing (read-only when the file is write-protected),
    // or only for reading when `readOnly`: then no statement can change the file. Never creates a
    // file. Throws DbError.
    void open(const QString& path, bool readOnly = false);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& fileName() const { return fileName_; }

    // Runs a statement text directly on the connection. Throws DbError.
    void execDirect(const QString& sql);
    // True while the connection is inside a transaction (BEGIN run, not yet ended).
    bool inTransaction() const;
    QString errorMessage() const;
    sqlite3* handle() const { return db_; }

    static constexpr int BusyTimeoutMs = 5000;

private:
    sqlite3* db_ = nullptr;
    QString fileName_;
};

// The connection's one transaction. Its active flag is the connection's own state, so it stays
// right whatever ended or began a transaction (a direct statement, SQLite rolling back by itself
// after an I/O error).
class Transaction {
public:
    explicit Transaction(Connection& connection) : connection_(connection) {}
    bool active() const { return connection_.inTransaction(); }
    // BEGIN; when the connection is already inside a transaction, that one counts as started.
    void start();
    void commit();
    void rollback();
    // Ends the transaction if active, rolling back what is not committed.
    void end();

private:
    Connection& connection_;
};

// The one statement object through which every read and write runs.
// Usage: setSql(), bind...(), then open() for a read (step with eof()/next()) or exec() for a write.
class Query {
public:
    explicit Query(Connection& connection) : connection_(connection) {}
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Prepares the text; :name parameters are bound by name. Closes any previous statement.
    void setSql(const QString& sql);
    void bindInt(const char* name, int value);
    void bindDouble(const char* name, double value);
    void bindText(const char* name, const QString& value);
    // Text already in UTF-8, copied as it is; a null view binds NULL. For long series of writes
    // whose values were read as UTF-8.
    void bindUtf8(const char* name, QByteArrayView value);
    void bindDate(const char* name, DateValue value);
    void bindNull(const char* name);
    void bindBlob(const char* name, const QByteArray& value);

    // Runs a read and positions on its first row. Outside a write, the read holds the file only
    // until close().
    void open();
    bool eof() const { return eof_; }
    void next();
    // Runs a statement that returns no rows, inside the write's transaction when one is active,
    // else as a transaction of its own.
    void exec();
    // The key (row id) of the row the last INSERT on this connection wrote. Read it right after
    // that insert, inside the same write: any later insert, a score's or a control's, moves it,
    // and a failed insert leaves the key of the one before.
    int lastInsertedKey() const;
    // Rewinds a statement that has run, keeping its text, so it can be bound and run again: a
    // long series of like writes prepares its statement once.
    void reset();
    // Releases the statement; safe to call at any time.
    void close();
    bool isActive() const { return stmt_ != nullptr; }

    // Index of a result column by its name (case-insensitive); throws when there is none.
    int column(const char* name) const;
    // Column values of the current row. NULL reads as 0, 0.0, an empty text or date 0.
    int intAt(int column) const;
    double doubleAt(int column) const;
    QString textAt(int column) const;
    QString textAt(int column, TextPool& pool) const;
    // The column's text as SQLite holds it (UTF-8), without a copy: valid until the next step or
    // close. Empty for NULL. For lists that keep thousands of texts and show a few.
    QByteArrayView utf8At(int column) const;
    DateValue dateAt(int column) const;
    QByteArray blobAt(int column) const;
    qint64 int64At(int column) const;
    bool isNullAt(int column) const;

    int fieldInt(const char* name) const { return intAt(column(name)); }
    double fieldDouble(const char* name) const { return doubleAt(column(name)); }
    QString fieldText(const char* name) const { return textAt(column(name)); }
    DateValue fieldDate(const char* name) const { return dateAt(column(name)); }

private:
    int parameter(const char* name) const;
    void requireStatement() const;
    bool onRow(int column) const;
    void step();
    [[noreturn]] void fail() const;

    Connection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
    bool eof_ = true;
    QVector<QByteArray> columnNames_; // lower case

    // The statement's parameters as they were first bound: a long series of writes binds the
    // same names, in the same order, thousands of times, and SQLite looks each name up through
    // the whole list. A name is found again by its address, checked against the copy kept of it.
    struct BoundParameter {
        const char* address;
        QByteArray name;
        int index;
    };
    mutable QVector<BoundParameter> parameters_;
    mutable qsizetype nextParameter_ = 0; // where the one bound next is likely to be
};
