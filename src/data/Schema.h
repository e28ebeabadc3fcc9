// SPDX-License-Identifier: GPL-3.0-or-later
// Schema: every table of a logbook described once: its columns, the rows of other tables it points
// at and what deleting them does, and the columns by which a row is known in another logbook.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Schema {

// The part of the program a table belongs to. The base tables are in every logbook; the others
// come with the template, and an older logbook gets them from the feature's first write.
enum class Feature { Base, Register, Documents, Stock, WeaponFile, Scores };

struct Column {
    const char* name;
    const char* type; // as declared: INTEGER, REAL, TEXT, VARCHAR(60), BLOB...
    bool notNull = false;
    const char* defaultValue = nullptr; // the declared default, as SQL; nullptr for none
    bool unique = false;
};

// What deleting the row pointed at does to the rows that point at it.
enum class OnDelete {
    Cascade, // they are deleted with it
    Clear,   // their link becomes -1 ("none")
};

// A column holding the key of another table's row.
struct Reference {
    const char* column;
    const char* table; // the table pointed at, by its key
    OnDelete onDelete;
    bool mayBeEmpty; // -1 (or NULL) stands for "none"; otherwise the row hangs on the one it names
};

struct Table {
    const char* name;
    const char* title; // what the table holds, as the merge's report says it
    Feature feature;
    bool autoincrement;                      // the key is the row id, given by SQLite and never given again
    std::vector<Column> columns;             // the first one is the primary key
    std::vector<const char*> uniqueTogether; // a UNIQUE constraint over these columns
    std::vector<Reference> references;
    // How a row of another logbook (or of a spreadsheet) is recognised as one already stored:
    // the same name (these columns joined by " - ", compared without case, accents or blanks),
    // and the same values in `sameColumns` (references compared once turned into this logbook's
    // keys). T_SESSIONS has its own rule, SessionLikeness.
    std::vector<const char*> nameColumns;
    std::vector<const char*> sameColumns;

    // The primary key's column.
    const char* key() const { return columns.front().name; }
    const Column* column(const QString& name) const;
    const Reference* reference(const char* column) const;
    // The table's CREATE TABLE IF NOT EXISTS statement.
    QString createStatement() const;
};

// Every table, a table after those its references point to (the order in which a merge copies).
const std::vector<Table>& tables();
// The table of that name (letter case ignored), nullptr when the logbook has no such table.
const Table* find(const QString& name);
// A table this program knows; calling it with another name is a programming error.
const Table& table(const char* name);
// The names of the tables of one feature, in the order above.
QStringList namesOf(Feature feature);

// The rows that point at `table`'s rows, table by table: what a delete reaches.
struct Dependent {
    const Table* table;
    const Reference* reference;
};
std::vector<Dependent> dependentsOf(const Table& table);

} // namespace Schema
