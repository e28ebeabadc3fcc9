// SPDX-License-Identifier: GPL-3.0-or-later
// The tables a merge goes through, in order, and how each one's rows are recognised: all of it
// read from the logbook's description (Schema).
#pragma once

#include "data/Schema.h"

#include <QString>

#include <vector>

namespace MergeTables {

// A column that holds the key of another table's row.
struct Reference {
    QString column;
    QString parent;
    QString parentKey;
    bool required; // the row hangs on it: a row whose parent is not there is not copied
};

// A column copied from the other logbook, and the rule its value goes through (MergeValues).
struct Column {
    QString name;
    char kind;
    bool notNull;
    QString defaultValue; // as SQL; empty for none
};

// One value the match compares through an indexed copy of the stored rows: `stored` over the
// alias E, `other` over the alias O, where {column} stands for the other's reference column once
// its key is turned into this logbook's. A reference that names no row (empty, -1, or a row
// deleted) is compared as -1 on both sides.
struct Lookup {
    QString stored;
    QString other;
};

// One table of the merge. A row of the other logbook is "already there" when a stored row E
// matches the other's row O: either by `name`, an expression over the alias %1 compared with
// case, accents and blanks ignored (and `sameAs` as well when given), or by `sameAs` alone,
// an SQL condition over E and O in which {column} stands for the other's reference column once
// its key is turned into this logbook's; or, for a table whose own indexes do not serve the
// match, by `lookup`: the stored rows' values are copied into an indexed temporary table first,
// so that each row is found without reading the whole table.
struct Table {
    QString table;
    QString title;
    QString key; // the row's own key, empty when it has none (rows matched, never referred to)
    std::vector<Reference> references;
    std::vector<Column> columns; // the described columns, but the key
    QString name;
    QString sameAs;
    Schema::Feature feature; // the table is made, in a logbook that lacks it, by its feature's
    std::vector<Lookup> lookup;
};

// The tables in the order they are merged: a table comes after those its references point to.
const std::vector<Table>& all();

} // namespace MergeTables
