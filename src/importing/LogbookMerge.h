// SPDX-License-Identifier: GPL-3.0-or-later
// Merging another logbook into the open one: what the other holds and this one does not is
// added, in one transaction after a dated copy; the other logbook is only read.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Logbook;

namespace LogbookMerge {

// What the merge did (or would do) to one table.
struct TableCount {
    QString table;
    QString title; // "Armes", "Séances"...
    int added = 0;
    int present = 0;     // rows of the other logbook this one already holds
    int refused = 0;     // rows of the other logbook not copied: a value of theirs cannot be read
    QStringList reasons; // why, for the first few of them ("F_tirs : nombre entier illisible…")
    int orphans = 0;     // rows not copied: the row they hang on was refused, or is not there
    int emptied = 0;     // rows copied with a value that cannot be read left empty
    QStringList emptiedReasons;
};

// A weapon of the other logbook that the merge would add as a new one.
struct NewWeapon {
    int otherKey = 0;
    QString name;     // "make - model", as the weapons' list shows it
    int sessions = 0; // its sessions added with it
    // This logbook's weapon most of whose sessions those repeat (the same day, shots and
    // ammunition): the same weapon, renamed on one side. 0 and empty when there is none.
    int likeKey = 0;
    QString like;
    int likeSessions = 0;
};

// What the merge adds, in words: new weapons, notes, and the sessions added to each weapon.
struct Detail {
    std::vector<NewWeapon> weapons;
    QStringList notes;
    std::vector<std::pair<QString, int>> sessionsByWeapon; // this logbook's name of the weapon
};

struct Result {
    bool done = false; // written, or for a simulation worked out to the end
    QString error;     // why nothing was written
    QString copyPath;  // the dated copy made before the write
    std::vector<TableCount> tables;
    Detail detail;
};

// A weapon of the other logbook the user takes for one of this logbook (keys of each).
struct WeaponMatch {
    int other = 0;
    int here = 0;
};
using WeaponMatches = std::vector<WeaponMatch>;

// Why a logbook is refused, for the exit code of the command line.
enum class Refusal {
    None,
    NotALogbook, // not a logbook, or one with a table of another shape
    Unreadable,  // a write cut short, a write going on, no right to read it
};

// Why `otherPath` cannot be merged into the open logbook, or nothing: the same file, not a
// logbook, a table of another shape, a logbook whose last write was cut short or that another
// program is writing. A logbook merely open in another program is not refused: it is read as
// its last committed write left it.
QString refusal(Logbook& logbook, const QString& otherPath, Refusal* kind = nullptr);

// Merges `otherPath` into the open logbook. With `simulation`, works everything out then rolls
// it back: nothing is written, no copy is made. Each weapon of `matches` is taken for the one of
// this logbook it names, whatever their names: its sessions are then matched against that one's.
Result run(Logbook& logbook, const QString& otherPath, bool simulation, const WeaponMatches& matches = {});

// The keys of weapons given by their names as the lists show them ("make - model", compared
// without case, accents or blanks): the other logbook's first, this one's second. Empty, with
// `error` naming the name found nowhere, when one cannot be found.
WeaponMatches weaponsByName(Logbook& logbook, const QString& otherPath,
                            const std::vector<std::pair<QString, QString>>& names, QString* error);

// The counts, one line per table, as the dialog and the command line say them.
QString report(const Result& result);
// What would be added, in words, as the simulation of the command line says it: a line a new
// weapon (weaponLine), a note, the sessions of a weapon (sessionsLine).
QString detailReport(const Result& result);
// "GLOCK - G17 Gen 5 : nouvelle arme ; 63 séances comme celles de GLOCK - 17 Gen 5"
QString weaponLine(const NewWeapon& weapon);
// "SAKO - TRG 42 : 4 séances à ajouter"
QString sessionsLine(const QString& weapon, int count);

// This logbook's weapons, key and name as the lists show them, in the order of their names.
std::vector<std::pair<int, QString>> weaponNames(Logbook& logbook);

} // namespace LogbookMerge
