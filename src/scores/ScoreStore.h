// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreStore: the tables of scores (T_FORMATS, T_SCORES, T_GROUPEMENTS), an event's format and
// a session's series and groups, read and written.
#pragma once

#include "ScoreRules.h"

#include "documents/Documents.h"

#include <optional>
#include <vector>

class Query;

// One series of a session: a row of T_SCORES.
struct SeriesScore {
    int serie = 1;     // 1 for the first
    double points = 0; // NaN when what is stored cannot be a series' points
    int innerTens = 0; // F_mouches; -1 when what is stored cannot be a series' inner tens
};

// One group shot in a session: a row of T_GROUPEMENTS.
struct ShotGroup {
    double distance = 0; // metres
    double size = 0;     // extreme spread, millimetres
    int shots = 0;       // 0 when not told
};

// What a session scored: its series in their order and its groups.
struct SessionScores {
    std::vector<SeriesScore> series;
    std::vector<ShotGroup> groups;
    // Stored series whose number no format has: left out of `series`, so the totals are unknown.
    int unreadableSeries = 0;

    bool isEmpty() const { return series.empty() && groups.empty(); }
    // The sum of the series' points; NaN when one of them is unknown.
    double total() const;
    // The sum of the series' inner tens; nothing when one of them is unknown.
    std::optional<int> innerTens() const;
    // The points per shot of the series kept, for a format; 0 when none.
    double averagePerShot(const EventFormat& format) const;
    // The series that no longer fit the format (beyond its count, or not what it scores), in
    // their order: the format changed after they were kept.
    std::vector<int> seriesOutsideFormat(const EventFormat& format) const;
};

// What the session editor changed in a session's series, groups and target pictures: written in
// the session's own write, so that the session and all of it are kept together or not at all.
struct ScoresEdit {
    SessionScores scores;
    std::vector<std::pair<Document, QByteArray>> addedPictures; // kind "cible", session set by save
    std::vector<int> removedPictures;                           // T_DOCUMENTS keys
    void save(Query& query, int session) const;
};

// New logbooks have the tables from the template; an older one gets them with the first write
// of a format, a score or a group, inside that write. Readers answer "nothing" without them.
namespace ScoreStore {

// The format of an event; nothing when it has none.
std::optional<EventFormat> format(Query& query, int event);
// Inside the caller's write: sets (or replaces) an event's format.
void saveFormat(Query& query, const EventFormat& format);

SessionScores read(Query& query, int session);
// Inside the caller's write: the session's series and groups become these. Nothing is created
// for a session that scores nothing in a logbook without the tables.
void write(Query& query, int session, const SessionScores& scores);
// Inside the caller's write; do nothing in a logbook without the tables. (A session deleted
// takes its series and groups through Cascade.)
void removeForSession(Query& query, int session);

} // namespace ScoreStore
