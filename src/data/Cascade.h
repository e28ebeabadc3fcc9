// SPDX-License-Identifier: GPL-3.0-or-later
// Cascade: deleting a row with what hangs on it, as the logbook's description says, and counting
// beforehand what would go with it.
#pragma once

#include <QString>

#include <vector>

class Query;

namespace Cascade {

// What deleting one row reaches in one table: the rows that would go with it (or, for a link
// that is cleared, the rows that would lose it).
struct Reach {
    QString table;
    int rows = 0;
    bool cleared = false; // the rows stay, their link becomes -1
};

// Every table a delete of `table`'s row `key` reaches, with the rows it reaches there (tables
// the logbook does not have, and those where nothing is reached, are left out). One read per
// table; changes nothing.
std::vector<Reach> reach(Query& query, const char* table, int key);
// The rows of `dependent` that a delete of `table`'s row `key` would take or unlink.
int reached(Query& query, const char* table, int key, const char* dependent);

// The sentence a delete's confirmation adds to say what goes with the row, in the question's own
// place: the controlled sessions of a weapon and the stock its sessions drew on, the scores, groups
// and pictures of a session, the stock of an ammunition. Empty when nothing of the kind goes with it.
QString sentence(Query& query, const char* table, int key);

// Inside the caller's write: deletes the row, the rows that hang on it (and on those, and so on),
// and sets to -1 the links to it of the rows that outlive it. Tables the logbook does not have
// are left alone: nothing is created.
void remove(Query& query, const char* table, int key);

} // namespace Cascade
