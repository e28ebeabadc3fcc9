// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark lines of bringing sessions in: a CSV import and a merge of two logbooks.
#pragma once

class QString;

namespace ImportBench {

// Prints "NAME: ours X ms, bare Y ms, ratio R" for importing `importCsv` into an empty logbook
// (dated copy included) against a bare loop of prepared inserts of the same rows in one
// transaction; then the time of merging a logbook of those sessions, their shots changed so
// that none is already there, into a copy of `logbook`. With `traced`, each statement of the
// merge that takes 50 ms or more is written on standard error. Works in `folder`.
void run(const QString& folder, const QString& importCsv, const QString& logbook, int runs, bool traced);

} // namespace ImportBench
