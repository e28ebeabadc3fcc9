// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Consistent copies of a logbook, whoever else has it open and whatever its journal mode.

#include <QString>

// Copies the SQLite database `source` to `destination` through SQLite's online backup API: the
// copy is written to a temporary file beside the destination, synced, then renamed over it, so
// the destination is either the complete copy or what it was before. Rows still in a write-ahead
// log are copied too. `source` is only read. On failure, `error` (when given) holds the reason.
bool backupDatabase(const QString& source, const QString& destination, QString* error = nullptr);
