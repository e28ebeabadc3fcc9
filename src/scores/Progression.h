// SPDX-License-Identifier: GPL-3.0-or-later
// Progression: the totals of one event along time, its bests (personal, of the season), the
// average of the last five, a moving average, and the scores as CSV.
#pragma once

#include "data/DateValue.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

#include <optional>
#include <vector>

class Query;

namespace Progression {

// One scored session: its total and when it was shot.
struct Point {
    int session = 0;
    int weapon = 0;
    DateValue date;
    double total = 0;
    int innerTens = 0;
    int seriesCount = 0;
};

// Which scored sessions to read: one event (0 for every event), one weapon (0 for every weapon),
// the days from `from` to `to` included (none: no limit).
struct Filter {
    int event = 0;
    int weapon = 0;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The scored sessions of the filter, oldest first (by date, then by key).
std::vector<Point> load(Query& query, const Filter& filter);
// The statement load() runs for one event (:idepreuve; :idarme, 0 for every one; :du, :au the
// stored days).
const QString& statement();

struct Bests {
    std::optional<double> personal; // the highest total ever
    std::optional<double> season;   // the highest total of the season of `today`
    std::optional<double> lastFive; // the average of the five latest totals (fewer when fewer)
    int lastFiveCount = 0;          // how many totals that average is made of
};
// `points` oldest first, as load() gives them.
Bests bests(const std::vector<Point>& points, const QDate& today);

// The average of each total with those before it, `window` at most.
std::vector<double> movingAverage(const std::vector<Point>& points, int window);
// For each point, the highest total up to it: the personal best as it stood that day.
std::vector<double> bestSoFar(const std::vector<Point>& points);

// The total of every scored session, by session key; empty in a logbook without scores.
QHash<int, double> totals(Query& query);

// The scores as CSV (UTF-8 with a byte-order mark, ";" between fields, CRLF between records):
// one record per scored session, its date, weapon, event, each series and the total.
QByteArray csv(Query& query, const Filter& filter);

} // namespace Progression
