// SPDX-License-Identifier: GPL-3.0-or-later
// The figures the charts show, read from a logbook with one grouped statement per set: shots,
// sessions and ammunition cost per month, and a weapon's shots since each cleaning along time.
#pragma once

#include "data/DateValue.h"

#include <QDate>
#include <QString>

#include <vector>

class Query;

namespace MonthlyFigures {

// Which sessions a chart counts: those of one weapon (or all when weaponId <= 0) over the period
// of the main window's list, ending on `today`.
struct Scope {
    int weaponId = 0;
    int periodIndex = 0;
    QDate today;
};

// One weapon of the logbook, as the charts name and colour it.
struct Weapon {
    int id = 0;
    QString name;
    int color = 0; // the stored colour number (read it with intToColor)
    int copperThreshold = 0;
    int carbonThreshold = 0;
    int moderatorThreshold = 0;
};

// The weapons in the order of the weapons list.
std::vector<Weapon> loadWeapons(Query& query);

struct Months {
    // First day of each month from the first to the last shown, months without a session included.
    std::vector<QDate> months;
    struct WeaponShots {
        int weaponId = 0;
        std::vector<double> shots; // one value per month
    };
    // The weapons that fired in the scope, in increasing key order.
    std::vector<WeaponShots> shotsByWeapon;
    std::vector<int> sessions; // one value per month
    std::vector<double> cost;  // ammunition cost per month, as the sessions view totals it
    // The period's first day when the period starts after the first day of its first month (that
    // month is then only partly counted); invalid otherwise.
    QDate partialStart;
    bool isEmpty() const { return months.empty(); }
    std::vector<double> totalShots() const;
};

// A bounded period shows each of its months; "Tout" shows the months from the first session to
// the last. Sessions whose stored date cannot be read as a date are left out. Nothing in the
// scope gives no month at all.
Months loadMonths(Query& query, const Scope& scope);

// Whether the weapon (or the logbook, when weaponId <= 0) has any session at all, whatever its date.
bool hasSessions(Query& query, int weaponId);

// A weapon's counts since each cleaning after the sessions of one stored date: the counts the
// maintenance panel would have shown on that day.
struct CleaningPoint {
    DateValue date;
    qint64 copper = 0;
    qint64 carbon = 0;
    qint64 moderator = 0;
};
struct Cleaning {
    std::vector<CleaningPoint> points; // in date order, those of the period only
    int copperThreshold = 0;
    int carbonThreshold = 0;
    int moderatorThreshold = 0;
    bool isEmpty() const { return points.empty(); }
};

// Counts run over the weapon's whole history, so that the first point of a period carries what
// was fired before it.
Cleaning loadCleaning(Query& query, const Scope& scope);

// The months statement, for the benchmark to run it bare (the cleanings are
// SessionStatements::cleaningsByDate).
QString monthsStatement(bool oneWeapon, bool bounded);

} // namespace MonthlyFigures
