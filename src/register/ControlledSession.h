// SPDX-License-Identifier: GPL-3.0-or-later
// ControlledSession: a controlled session as the register lists it, and the register's reads.
#pragma once

#include "data/DateValue.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

class Query;

// One controlled session with what the register shows of it.
struct ControlledSession {
    int sessionId = 0;
    int weaponId = 0;
    DateValue date;
    QString weapon; // make " - " model, as the weapons list names it
    QString make;
    QString model;
    QString calibre;
    QString range;
    QString event;
    int shots = 0;
    QString controller;
    QString club;
    QString observations;
};

// The register's reads. Each is one statement whose result is closed in every case; on a logbook
// without the register they return nothing and change nothing. A control whose session is gone
// (deleted by another program) is ignored.
namespace ControlledSessions {

// The controlled sessions from `from` to `to` (whole days, both included; an invalid date leaves
// that end open), newest first.
std::vector<ControlledSession> read(Query& query, const QDate& from = QDate(), const QDate& to = QDate());

// The controller of each controlled session of a weapon, by session key (for the sessions view).
QHash<int, QString> controllersOfWeapon(Query& query, int weaponKey);

// The club of the control recorded last; empty when none.
QString lastClub(Query& query);

// The days holding at least one controlled session, from `from` to `to` (both included, an invalid
// date leaving that end open), oldest first, each day once.
std::vector<QDate> controlledDays(Query& query, const QDate& from = QDate(), const QDate& to = QDate());

// The days holding at least one session of any weapon, controlled or not, from `from` to `to`
// (both included), oldest first, each day once.
std::vector<QDate> sessionDays(Query& query, const QDate& from, const QDate& to);

} // namespace ControlledSessions
