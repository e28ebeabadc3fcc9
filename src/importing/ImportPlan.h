// SPDX-License-Identifier: GPL-3.0-or-later
// An import worked out before anything is written: each line converted, its problems named, the
// weapons and catalog entries matched or to create, the sessions that look like stored ones.
#pragma once

#include "CsvFile.h"
#include "ImportFields.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Query;

// How the lines are read; guessed from the file, changed by the user.
struct ImportOptions {
    ImportFields::Mapping mapping;
    ImportFields::DateOrder dateOrder = ImportFields::DateOrder::DayMonthYear;
    QChar decimalPoint = QLatin1Char(',');
    bool keepDuplicates = false; // sessions like stored ones are added anyway
    // The weapon of every line, for a file with no weapon column (the export of one weapon's
    // view): a name matched, or created, as a weapon column's would be. Empty: the column's.
    QString weapon;

    // Why the options cannot be used (no date column, no weapon...); empty when they can.
    QString problem() const;

    // The options a file suggests: the mapping from its titles, the date order and decimal
    // separator from its first lines.
    static ImportOptions guess(const CsvFile::Table& table, const QLocale& locale);
    // The same over a mapping of the user's.
    static ImportOptions guess(const CsvFile::Table& table, const QLocale& locale,
                               const ImportFields::Mapping& mapping);
};

// One session as a line gives it, names still as written.
struct ImportedSession {
    QDate date;
    QString weapon;
    QString range;
    QString event;
    QString ammunition;
    int shots = 0;
    bool moderator = false;
    bool copper = false;
    bool carbon = false;
    bool moderatorCleaning = false;
    QString weather;
    QString temperature;
    QString wind;
    QString result;
};

// One line of the file once read.
struct ImportLine {
    int line = 0;
    ImportedSession session;
    QStringList problems; // empty: the line can go in
    bool duplicate = false;
    bool refused() const { return !problems.isEmpty(); }
};

// Reads one record with the options; each problem is named on the line.
ImportLine convertLine(const CsvFile::Record& record, const ImportOptions& options, const QLocale& locale);

class ImportPlan {
public:
    enum Kind { Weapon = 0, Range, Event, Ammunition, KindCount };
    // A name the lines use, matched to a stored entry (key above 0) or to be created.
    struct Entry {
        Kind kind = Weapon;
        QString name;         // as first written in the file
        int key = -1;         // the stored entry; -1 when it is to be created
        int lines = 0;        // lines that name it
        bool accepted = true; // for an entry to create: the user lets it be created
    };

    // Converts every line and matches it against the logbook: reads only.
    static ImportPlan build(const CsvFile::Table& table, const ImportOptions& options, Query& query,
                            const QLocale& locale);

    const std::vector<ImportLine>& lines() const { return lines_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Indexes into entries() of those to create.
    std::vector<int> toCreate() const;
    // The user's answer for an entry to create; lines that name a refused one are refused.
    void setAccepted(int entry, bool accepted);
    void setKeepDuplicates(bool keep);

    // The entry a line names for a kind, or -1 when it names none.
    int entryOf(const ImportLine& line, Kind kind) const;
    // True when the line goes in as it stands (not refused, not a skipped duplicate).
    bool goesIn(const ImportLine& line) const;
    // The reasons a line stays out, its own problems first.
    QStringList reasons(const ImportLine& line) const;

    struct Summary {
        int added = 0;
        int duplicates = 0; // like stored sessions (added too when keepDuplicates)
        int refused = 0;
        int toCreate[KindCount] = {0, 0, 0, 0};
    };
    Summary summary() const;
    // What the user is warned of before the counts: titles below the first line, no shots
    // column, an order of the dates that is a guess. Empty when there is nothing to say.
    QString warnings() const;
    // The simulation, as the wizard and the command line say it: the warnings, counts, then each
    // refused line with its reasons (the first `maxListed` of them).
    QString report(int maxListed = 200) const;

    static QString kindTitle(Kind kind, bool plural);
    // The key a name of that kind is matched by: NameKey's, the dash between make and model let go.
    static QString entryKey(Kind kind, const QString& name);

private:
    std::vector<ImportLine> lines_;
    std::vector<Entry> entries_;
    // Per line, the entry of each kind (-1: none).
    std::vector<std::array<int, KindCount>> refs_;
    bool keepDuplicates_ = false;
    int titleLine_ = 0; // the titles' line of the file; 0 without titles
    bool hasTitles_ = true;
    bool shotsMapped_ = true;
    ImportFields::DateOrder dateOrder_ = ImportFields::DateOrder::DayMonthYear;
    // A date that the other of day-month and month-day would read as another day, when no date
    // settles which is meant (a day above 12): its text and the day it is read as.
    QString uncertainDate_;
    QDate uncertainDay_;
};
