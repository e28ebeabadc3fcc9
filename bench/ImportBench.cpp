// SPDX-License-Identifier: GPL-3.0-or-later
// Importing sessions from CSV and merging a logbook into a large one, against bare SQLite.
#include "ImportBench.h"

#include "data/Backup.h"
#include "data/Logbook.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/LogbookMerge.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Prints one figure as ours, bare and their ratio. The ratio is 0 when the bare time is not
// positive, so it never divides by zero: ours 120 and bare 40 give 3.00.
void line(const char* name, double ours, double bare) {
    std::printf("%s: ours %.2f ms, bare %.2f ms, ratio %.2f\n", name, ours, bare,
                bare > 0 ? ours / bare : 0.0);
}

// With --profile: each statement of the merge that takes 50 ms or more, with its time.
int profile(unsigned, void*, void* statement, void* nanoseconds) {
    // As an SQLITE_TRACE_PROFILE callback, the fourth argument points to the statement's run time
    // as a sqlite3_int64 in nanoseconds. For example, 73 000 000 ns becomes 73.0 ms, which passes
    // the 50 ms threshold.
    const double ms = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
    if (ms >= 50) {
        // The expanded text has the bound values put in place of the parameters. It can come back
        // null, so "?" is printed then. It must be released with sqlite3_free.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        // simplified() folds runs of whitespace into single spaces, so a statement written over
        // several lines prints on one.
        std::fprintf(stderr, "  %8.1f ms  %s\n", ms, sql ? QByteArray(sql).simplified().constData() : "?");
        sqlite3_free(sql);
    }
    return 0;
}

} // namespace

namespace ImportBench {

void run(const QString& folder, const QString& importCsv, const QString& logbook, int runs, bool traced) {
    // Gives a writable copy of the template under `name`, with any file of that name removed
    // first. It also removes the copies named from its stem, e.g. "import-ours-avant-*" for
    // "import-ours.db", so none are left from a previous run.
    const auto freshLogbook = [&](const QString& name) {
        const QString path = QDir(folder).filePath(name);
        QFile::remove(path);
        QFile::copy(QStringLiteral(CARNETIR_TEMPLATE_DB), path);
        // Owner read and write are set so the copy can be opened for writing even when the
        // template file is read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        for (const QString& copy : QDir(folder).entryList({name.section('.', 0, 0) + "-avant-*"}))
            QFile::remove(QDir(folder).filePath(copy));
        return path;
    };
    // The same sessions as the bare loop gets them: every column's value, decoded once outside the
    // timing (taken from a first import, so both write the very same rows and indexes).
    struct BareRow {
        // The date column, read as a double.
        double date;
        // F_idarme through F_cleanemds, in the order of the SELECT below.
        int numbers[10];
        // F_meteo through F_resultat. Each QByteArray owns its bytes, so they can be bound with
        // SQLITE_STATIC while bareRows lives.
        QByteArray texts[4];
    };
    // This is filled once, before any timing, and replayed unchanged by every bare run.
    std::vector<BareRow> bareRows;
    {
        // The program's own import writes a first logbook. Its rows are then read back, so the
        // bare loop inserts exactly the values the program wrote.
        const QString first = freshLogbook("import-first.db");
        Logbook target;
        target.open(first);
        const CsvFile::Table table = CsvFile::read(importCsv);
        ImportWriter::write(target, ImportPlan::build(table, ImportOptions::guess(table, QLocale()),
                                                      target.query(), QLocale()));
        target.close();
        sqlite3* db = nullptr;
        sqlite3_open_v2(first.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds, "
                           "F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds, F_meteo, F_temperature, "
                           "F_vent, F_resultat FROM T_SESSIONS ORDER BY F_idx",
                           -1, &select, nullptr);
        // ORDER BY F_idx replays the rows in the order they were inserted.
        while (sqlite3_step(select) == SQLITE_ROW) {
            BareRow row{sqlite3_column_double(select, 0), {}, {}};
            for (int c = 0; c < 10; ++c)
                row.numbers[c] = sqlite3_column_int(select, 1 + c);
            for (int c = 0; c < 4; ++c)
                row.texts[c] = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(select, 11 + c)),
                                          sqlite3_column_bytes(select, 11 + c));
            bareRows.push_back(row);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    std::vector<double> oursTimes, bareTimes;
    int imported = 0;
    // Every run starts both paths on fresh copies of the template, so neither writes into rows an
    // earlier run left.
    for (int i = 0; i < runs; ++i) {
        const QString oursPath = freshLogbook("import-ours.db");
        const QString barePath = freshLogbook("import-bare.db");
        Logbook target;
        target.open(oursPath);
        // One timer spans the four phases, and the readings are cumulative, so each phase is a
        // difference. For example, read 12, guessed 15, planned 40 and total 90 give guess 3, plan
        // 25 and write 50.
        QElapsedTimer timer;
        timer.start();
        const CsvFile::Table table = CsvFile::read(importCsv);
        const double read = timer.nsecsElapsed() / 1e6;
        const ImportOptions options = ImportOptions::guess(table, QLocale());
        const double guessed = timer.nsecsElapsed() / 1e6;
        const ImportPlan plan = ImportPlan::build(table, options, target.query(), QLocale());
        const double planned = timer.nsecsElapsed() / 1e6;
        const ImportWriter::Result result = ImportWriter::write(target, plan);
        oursTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (traced) {
            QElapsedTimer copyTimer;
            copyTimer.start();
            // Timed apart and not counted in oursTimes: backing up a freshly emptied logbook shows
            // what one copy costs on its own.
            backupDatabase(freshLogbook("import-copy.db"), QDir(folder).filePath("import-copy-2.db"));
            std::fprintf(stderr, "  (a dated copy of an empty logbook: %.0f ms)\n",
                         copyTimer.nsecsElapsed() / 1e6);
            QFile::remove(QDir(folder).filePath("import-copy-2.db"));
        }
        if (traced)
            std::fprintf(stderr, "  import: read %.0f ms, guess %.0f ms, plan %.0f ms, write %.0f ms\n", read,
                         guessed - read, planned - guessed, oursTimes.back() - planned);
        // Only the last run's count is kept for the printed line.
        imported = result.added;
        target.close();

        sqlite3* db = nullptr;
        sqlite3_open_v2(barePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The bare timing starts after opening and covers BEGIN through COMMIT, so every insert
        // shares one commit.
        timer.restart();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, "
            "F_tirs, F_mds, F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds, F_meteo, "
            "F_temperature, F_vent, F_resultat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        for (const BareRow& row : bareRows) {
            sqlite3_bind_double(insert, 1, row.date);
            for (int c = 0; c < 10; ++c)
                sqlite3_bind_int(insert, 2 + c, row.numbers[c]);
            for (int c = 0; c < 4; ++c)
                sqlite3_bind_text(insert, 12 + c, row.texts[c].constData(), int(row.texts[c].size()),
                                  SQLITE_STATIC);
            sqlite3_step(insert);
            // Reset lets the same prepared statement step again. Every parameter is bound afresh
            // for the next row.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        bareTimes.push_back(timer.nsecsElapsed() / 1e6);
        sqlite3_close(db);
    }
    // The median is the element at size/2 of the sorted times: index 3 of 7 runs, or the upper
    // middle for an even count. It needs at least one run.
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    std::printf("# import: %d sessions written\n", imported);
    line("CSV import (50000 sessions)", oursTimes[oursTimes.size() / 2], bareTimes[bareTimes.size() / 2]);

    // This merges the last run's imported logbook. Adding 1000 to every F_tirs makes each of its
    // sessions differ from those already in the target, so the merge adds them.
    const QString other = QDir(folder).filePath("import-ours.db");
    sqlite3* db = nullptr;
    sqlite3_open_v2(other.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "UPDATE T_SESSIONS SET F_tirs = F_tirs + 1000", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::vector<double> mergeTimes;
    int added = 0;
    // There are at most three merges, each into a fresh backup of `logbook`.
    for (int i = 0; i < std::min(runs, 3); ++i) {
        const QString into = QDir(folder).filePath("merge-into.db");
        QFile::remove(into);
        backupDatabase(logbook, into);
        Logbook target;
        target.open(into);
        if (traced)
            sqlite3_trace_v2(target.connection().handle(), SQLITE_TRACE_PROFILE, &profile, nullptr);
        QElapsedTimer timer;
        timer.start();
        const LogbookMerge::Result result = LogbookMerge::run(target, other, false);
        mergeTimes.push_back(timer.nsecsElapsed() / 1e6);
        // Only the sessions table's count is reported as added.
        for (const LogbookMerge::TableCount& count : result.tables)
            if (count.table == QLatin1String("T_SESSIONS"))
                added = count.added;
        if (!result.done)
            std::fprintf(stderr, "merge: %s\n", qPrintable(result.error));
        target.close();
        // The copy the merge made of the target is removed, so repeated runs leave none behind.
        QFile::remove(result.copyPath);
    }
    std::sort(mergeTimes.begin(), mergeTimes.end());
    std::printf("Merge (%d sessions into 200000): ours %.2f ms\n", added, mergeTimes[mergeTimes.size() / 2]);
}

} // namespace ImportBench
