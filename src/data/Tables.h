// SPDX-License-Identifier: GPL-3.0-or-later
// Tables that a feature adds to a logbook: looking for them, creating them with its first write.
#pragma once

class Query;

namespace Tables {

// True when the logbook holds the table (name compared without letter case). One read; closes
// its result. Never creates anything, so readers ask it before touching a table that an older
// logbook may not have.
bool exists(Query& query, const char* table);

// Runs each CREATE TABLE IF NOT EXISTS text of a feature. Call it inside the feature's write, so
// the tables come with the write's rows or not at all.
void create(Query& query, const char* const* statements, int count);

template <int N> void create(Query& query, const char* const (&statements)[N]) {
    create(query, statements, N);
}

} // namespace Tables
