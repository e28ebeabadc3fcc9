// SPDX-License-Identifier: GPL-3.0-or-later
// The tables a merge goes through, in order, and how each one's rows are recognised.
#pragma once

#include <vector>

class Query;

namespace MergeTables {

// A column that holds the key of another table's row.
struct Reference {
    const char* column;
    const char* parent;
    bool required; // the row hangs on it: a row whose parent is not there is not copied
};

// One table of the merge. A row of the other logbook is "already there" when a stored row E
// matches the other's row O: either by `name`, an expression over the alias %1 compared with
// case, accents and blanks ignored (and `sameAs` as well when given), or by `sameAs` alone,
// an SQL condition over E and O in which {column} stands for the other's reference column once
// its key is turned into this logbook's.
struct Table {
    const char* table;
    const char* title;
    const char* key; // the row's own key, nullptr when it has none (rows matched, never referred to)
    std::vector<Reference> references;
    const char* name;
    const char* sameAs;
    void (*create)(Query&); // makes the table in a logbook that lacks it; nullptr: always there
    // Columns the match compares (with IS, references turned into this logbook's keys) when no
    // index of the table serves it: they are copied into an indexed temporary table first, so
    // that each row is found without reading the whole table. Empty when an index serves.
    std::vector<const char*> lookup;
};

// The tables in the order they are merged: a table comes after those its references point to.
// A table that hangs on a weapon, a session or an ammunition is one more row here.
const std::vector<Table>& all();

} // namespace MergeTables
