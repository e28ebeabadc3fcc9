// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an import: a dated copy of the logbook first (data/Backup, which also puts it back to
// undo the import), then every session in one transaction.
#pragma once

#include <QString>

#include <functional>

class Connection;
class ImportPlan;
class Logbook;

namespace ImportWriter {

struct Result {
    bool written = false;
    int added = 0;    // sessions written
    int created = 0;  // weapons and catalog entries created
    QString copyPath; // the dated copy, made before the write; empty when it could not be
    QString error;    // why nothing was written
};

// Told now and then how many of the sessions to write are written, and how many there are.
using Progress = std::function<void(int written, int total)>;

// Makes the dated copy (makeDatedCopy), then writes the plan's entries to create and its
// sessions in one transaction: all of them or, on any failure, none. The logbook must be open for
// writing. `progress`, when given, is told as the sessions go in.
Result write(Logbook& logbook, const ImportPlan& plan, const Progress& progress = {});

// While it lives, the connection keeps up to 64 MB of the file's pages in memory rather than
// SQLite's 2 MB: a write of tens of thousands of rows updates every index of the sessions at
// scattered places, which a small cache reads and writes back again and again. The cache's size
// is put back after.
class LargeCache {
public:
    explicit LargeCache(Connection& connection);
    ~LargeCache();
    LargeCache(const LargeCache&) = delete;
    LargeCache& operator=(const LargeCache&) = delete;

private:
    Connection& connection_;
    long long previous_;
};

} // namespace ImportWriter
