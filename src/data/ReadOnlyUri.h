// SPDX-License-Identifier: GPL-3.0-or-later
// ReadOnlyUri: how a logbook is opened only for reading without leaving anything beside it.
#pragma once

#include <QString>

namespace ReadOnlyUri {

// The URI that opens `path` only for reading and leaves nothing beside it: for a connection of
// ours, a copy's source and a logbook attached to one (opened with SQLITE_OPEN_URI).
QString of(const QString& path);
// True when such an open reads the file as it stands, without SQLite's locks: a file in
// write-ahead-log mode that no connection has open (no log beside it).
bool readsAsItStands(const QString& path);

} // namespace ReadOnlyUri
