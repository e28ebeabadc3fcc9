// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterTables: the three tables of the controlled-session register, and when they exist.
#pragma once

class Query;

// T_CONTROLES, T_TIREUR and T_AUTORISATIONS. New logbooks have them from the template; an older
// logbook gets them from the first write of the register, inside that write's transaction, so
// opening or reading a logbook never changes it.
namespace RegisterTables {

// True when the logbook holds the table (case-insensitive name). One read; closes its result.
bool exists(Query& query, const char* table);

// Creates the three tables that are missing. Runs inside the caller's write, so the tables come
// with the write's rows or not at all.
void create(Query& query);

} // namespace RegisterTables
