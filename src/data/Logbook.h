// SPDX-License-Identifier: GPL-3.0-or-later
// Logbook: the open logbook file, its one connection, transaction and query, and how writes run.
#pragma once

#include "Database.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Owns the one connection, its transaction and the one query through which every statement of
// the program runs, and the conventions by which writes are run and their errors reported. What the
// main window shows of it lives in LogbookViews.
class Logbook : public QObject {
    Q_OBJECT
public:
    explicit Logbook(QObject* parent = nullptr);
    ~Logbook() override;

    Connection& connection() { return connection_; }
    Transaction& transaction() { return transaction_; }
    Query& query() { return query_; }

    // Why the last open() failed.
    enum class OpenFailure {
        None,
        NotALogbook,   // missing, not a regular file, not an SQLite database, truncated, tables missing
        InUse,         // another copy of the program holds it
        KeysNotRowIds, // an F_idx that is not the row id: new rows could never be found again
    };

    // Opens an existing logbook. Never creates a file: a path that is missing, not a regular file,
    // not an SQLite database, truncated, or an SQLite database without the logbook's tables gives
    // false and leaves the disk as it was. No transaction is left open: each read and each write
    // holds the file only while it runs, so other programs may use it between two commands.
    // The logbook is held by this program until close(): a second copy of the program cannot open
    // it (the hold is a lock on the open file, gone with the process, nothing left beside it).
    bool open(const QString& path);
    // Opens an existing logbook only for reading, for tools that look at a logbook without
    // changing it: SQLite refuses every write, and the file is not held, so the program may
    // have it open at the same time. The same files are refused as by open().
    bool openReadOnly(const QString& path);
    OpenFailure openFailure() const { return openFailure_; }
    // Closes the query, ends any transaction (rolling back what is not committed), closes the file.
    void close();
    bool isOpen() const { return connection_.isOpen(); }
    // The file of the open logbook (empty when none is open).
    QString path() const { return isOpen() ? connection_.fileName() : QString(); }

    // Ends any open transaction, then runs VACUUM.
    bool compact();

    // The five statement patterns. A write runs `statements` (one or more setSql/bind/exec on
    // query_) inside one transaction and commits; on error it rolls back and shows
    // errorPrefix followed by SQLite's message in a plain box, then returns false.
    enum class WriteKind {
        Insert, // rolls back any open transaction, then starts one
        Update, // starts a transaction when none is active
        Delete, // same as Update; the caller has already asked for confirmation
        Batch,  // same as Update; an error is rolled back and rethrown (all or nothing)
    };
    using Statements = std::function<void(Query&)>;
    bool write(WriteKind kind, const QString& errorPrefix, const Statements& statements);

    // The seven tables every logbook holds, those of the description's base (Schema): a file
    // without them is not a logbook. The features' tables may come later.
    static const QStringList& baseTableNames();

Q_SIGNALS:
    // A write was committed: windows showing what the logbook holds read it again.
    void written();

private:
    bool hasLogbookTables();
    bool keysAreRowIds();
    bool openFile(const QString& path, bool readOnly);
    bool hold(const QString& path);
    void release();

    int holdFd_ = -1;
    OpenFailure openFailure_ = OpenFailure::None;

    Connection connection_;
    Transaction transaction_{connection_};
    Query query_{connection_};
};
