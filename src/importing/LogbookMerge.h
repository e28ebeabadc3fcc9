// SPDX-License-Identifier: GPL-3.0-or-later
// Merging another logbook into the open one: what the other holds and this one does not is
// added, in one transaction after a dated copy; the other logbook is only read.
#pragma once

#include <QString>

#include <vector>

class Logbook;

namespace LogbookMerge {

// What the merge did (or would do) to one table.
struct TableCount {
    QString table;
    QString title; // "Armes", "Séances"...
    int added = 0;
    int present = 0; // rows of the other logbook this one already holds
};

struct Result {
    bool done = false; // written, or for a simulation worked out to the end
    QString error;     // why nothing was written
    QString copyPath;  // the dated copy made before the write
    std::vector<TableCount> tables;
};

// Why `otherPath` cannot be merged into the open logbook, or nothing: the same file, not a
// logbook, a logbook whose last write was cut short.
QString refusal(Logbook& logbook, const QString& otherPath);

// Merges `otherPath` into the open logbook. With `simulation`, works everything out then rolls
// it back: nothing is written, no copy is made.
Result run(Logbook& logbook, const QString& otherPath, bool simulation);

// The counts, one line per table, as the dialog and the command line say them.
QString report(const Result& result);

} // namespace LogbookMerge
