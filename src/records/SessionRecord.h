// SPDX-License-Identifier: GPL-3.0-or-later
// SessionRecord: one session as its editor reads and writes it; replacing a catalog reference in
// many sessions.
#pragma once

#include "data/DateValue.h"

#include <QString>

#include <optional>
#include <vector>

class Query;
class SessionsModel;

// One shooting session as its editor reads and writes it (a row of T_SESSIONS), and the
// statements that do so.
struct SessionRecord {
    DateValue date;
    int idarme = 0; // written by the insert only: a session never changes weapon
    int idmunition = -1;
    int idstand = -1;
    int idepreuve = -1;
    int idoptique = -1; // -1: no optic
    int tirs = 0;
    int mds = 0;
    int decuivrant = 0;
    int decarbonnant = 0;
    int cleanemds = 0;
    QString meteo;
    QString temperature;
    QString vent;
    QString resultat;

    // The stored session; nothing when there is no such row. The result is closed in every case.
    static std::optional<SessionRecord> read(Query& query, int key);

    // The write statements, bound by name; each runs inside a write of the logbook.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
    // Removes the session with its control, series, groups and documents (Cascade).
    static void remove(Query& query, int key);
};

// Replacing one catalog reference in many sessions at once.
namespace ReplaceValue {

// The column written for each tab of the replace dialog: F_idstand, F_idepreuve, F_idmunition;
// an empty text for any other tab.
QString columnOfTab(int tabIndex);

// The key of the session shown on a grid row (the title being row 0), or -1 when the row carries
// none.
int sessionKeyOfRow(const SessionsModel& grid, int gridRow);

// Sets one column of one session. The column must be one of the three of columnOfTab: it is the
// only text ever pasted into a statement, so anything else is refused with a DbError. Runs
// inside the caller's transaction.
void replaceSessionColumn(Query& query, const QString& column, int newKey, int sessionKey);

} // namespace ReplaceValue
