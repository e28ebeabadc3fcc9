// SPDX-License-Identifier: GPL-3.0-or-later
// ControlRecord: the control of one session (T_CONTROLES): who controlled it, in which club.
#pragma once

#include <QString>

#include <optional>

class Query;

// The control of one session: a row of T_CONTROLES, keyed by the session.
struct ControlRecord {
    QString controleur; // who controlled and signed (mandatory)
    QString club;       // the club (name, federation number)
    QString observations;

    // The control of the session; nothing when it has none or the logbook has no register yet.
    static std::optional<ControlRecord> read(Query& query, int sessionKey);

    // Records or replaces the control of a session. Runs inside the caller's write (the one that
    // saves the session), creating the register's tables when the logbook has none yet.
    void save(Query& query, int sessionKey) const;
    // Removes the control of a session, if any. Inside the caller's write; a logbook without
    // the register is left as it is.
    static void remove(Query& query, int sessionKey);

    static constexpr int ControllerMaxLength = 60;
    static constexpr int ClubMaxLength = 100;
    static constexpr int ObservationsMaxLength = 150;
};
