// SPDX-License-Identifier: GPL-3.0-or-later
// Tables that a feature adds to a logbook: looking for them, creating them with its first write.
#pragma once

#include "Schema.h"

#include <QString>

class Query;

// New logbooks have every table from the template; an older logbook gets a feature's tables from
// that feature's first write, inside that write's transaction, so opening or reading a logbook
// never changes it. Readers ask before touching a table an older logbook may not have.
namespace Tables {

// True when the logbook holds the table (name compared without letter case). A table of that
// name that is not the one described (a view in its place, a column missing: a logbook written
// by another program) throws a DbError whose message names it. One read; closes its result.
// Never creates anything.
bool exists(Query& query, const char* table);

// True when the logbook holds every table of the feature (same checks as exists()).
bool existAll(Query& query, Schema::Feature feature);

// Creates the feature's tables that are missing, as described. Call it inside the feature's
// write, so the tables come with the write's rows or not at all.
void create(Query& query, Schema::Feature feature);

// What is wrong with the shape of a table the logbook holds, as the message says it; empty when
// it has the described columns (or is not there at all).
QString shapeFault(Query& query, const Schema::Table& table);

} // namespace Tables
