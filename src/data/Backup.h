// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Consistent copies of a logbook, whoever else has it open and whatever its journal mode: a copy
// to another file, the dated copy made before a change that can be undone, and that copy put back.

#include <QDateTime>
#include <QString>

class Connection;

// Copies the SQLite database `source` to `destination` through SQLite's online backup API: the
// copy is written to a temporary file beside the destination, synced, then renamed over it, so
// the destination is either the complete copy or what it was before. Rows still in a write-ahead
// log are copied too. `source` is only read. On failure, `error` (when given) holds the reason.
bool backupDatabase(const QString& source, const QString& destination, QString* error = nullptr);

// The dated copy's path beside the logbook: "carnet-avant-import-20240501-143000.db" (`what` is
// "import" or "fusion"); a number is added when that name is taken.
QString datedCopyPath(const QString& logbookPath, const QString& what, const QDateTime& when);

// Makes the dated copy of the logbook at `logbookPath` through backupDatabase(), named for now
// (or `when`). The name is reserved before the copy is written, so two copies of the same second
// get two names, whichever program makes them. Its path, or empty with the reason in `error`
// (when given); a failed copy leaves no file of that name.
QString makeDatedCopy(const QString& logbookPath, const QString& what, QString* error = nullptr);
QString makeDatedCopy(const QString& logbookPath, const QString& what, const QDateTime& when,
                      QString* error = nullptr);

// Puts the copy back in place of the open logbook, through the backup API on the logbook's own
// connection: the logbook becomes the copy as a whole or stays as it is.
bool restoreDatabase(Connection& connection, const QString& copyPath, QString* error = nullptr);

// True while a program holds a write transaction on the SQLite file at `path` (SQLite's reserved
// lock): a journal beside it then belongs to that write, and is no write cut short.
bool isBeingWritten(const QString& path);
