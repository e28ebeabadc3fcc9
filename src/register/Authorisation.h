// SPDX-License-Identifier: GPL-3.0-or-later
// Authorisation: one authorisation to hold a weapon (T_AUTORISATIONS), with its statements.
#pragma once

#include "data/DateValue.h"

#include <QDate>
#include <QString>

#include <vector>

class Query;

// An authorisation to acquire and hold a weapon, for the renewal check and its reminders.
struct Authorisation {
    int id = -1; // F_idx, -1 before it is stored
    QString libelle;
    int idarme = -1; // the weapon concerned, -1 for none or several
    DateValue datedebut;
    DateValue datefin;

    // Every authorisation, latest end first. Empty when the logbook has no register yet.
    static std::vector<Authorisation> readAll(Query& query);

    // Inside the caller's write; the insert creates the tables when needed.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
    static void remove(Query& query, int key);

    // The end proposed for a start: five years later.
    static QDate proposedEnd(const QDate& start) { return start.addYears(5); }

    static constexpr int LabelMaxLength = 100;
};
