// SPDX-License-Identifier: GPL-3.0-or-later
// The register's reads: the controlled sessions, their controllers, the last club, the days.
#include "ControlledSession.h"

#include "data/ReadGuard.h"
#include "data/Tables.h"

#include <algorithm>

namespace {

// Every read here first checks this table, except sessionDays, which reads only T_SESSIONS.
const char kTable[] = "T_CONTROLES";

// The inner join drops the controls whose session is gone.
const QString kSelect = QStringLiteral(R"sql(
    SELECT S.F_idx, S.F_idarme, S.F_date, A.F_marque, A.F_modele, A.F_calibre, ST.F_name,
           EP.F_epreuve, S.F_tirs, C.F_controleur, C.F_club, C.F_observations
      FROM T_CONTROLES C
      JOIN T_SESSIONS S ON S.F_idx = C.F_idsession
      LEFT JOIN T_ARMES A ON A.F_idx = S.F_idarme
      LEFT JOIN T_STANDS ST ON ST.F_idx = S.F_idstand
      LEFT JOIN T_EPREUVES EP ON EP.F_idx = S.F_idepreuve
     WHERE S.F_date >= :debut AND S.F_date < :fin
     ORDER BY S.F_date DESC, S.F_idx DESC
)sql");

// Whole days from..to as the half-open range of stored numbers [start, end); an invalid date
// leaves its end open.
struct Bounds {
    // The stored number of the first day's start, as DateValue::julian gives it.
    double start;
    // The stored number of the day after the last, so that the range is half-open.
    double end;
};
Bounds bounds(const QDate& from, const QDate& to) {
    // With to on the 10th, end is the number of the 11th, so every time of day on the 10th passes
    // "< :fin". An invalid date gives ±1e300, beyond any stored date, so that side does not
    // filter.
    return {from.isValid() ? DateValue::fromDate(from).julian() : -1e300,
            to.isValid() ? DateValue::fromDate(to.addDays(1)).julian() : 1e300};
}

std::vector<QDate> distinctDays(Query& query) {
    std::vector<QDate> days;
    for (; !query.eof(); query.next()) {
        // Rows whose date cannot be read are skipped; a day equal to the last one kept is skipped
        // too, which removes repeats only when the rows come in order.
        const QDate day = query.dateAt(0).date();
        if (day.isValid() && (days.empty() || days.back() != day))
            days.push_back(day);
    }
    // Rows come in date order; a stored text date can still come out of turn.
    if (!std::is_sorted(days.begin(), days.end())) {
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
    }
    return days;
}

} // namespace

namespace ControlledSessions {

std::vector<ControlledSession> read(Query& query, const QDate& from, const QDate& to) {
    std::vector<ControlledSession> rows;
    if (!Tables::exists(query, kTable))
        return rows;
    const Bounds b = bounds(from, to);
    ReadGuard read{query};
    query.setSql(kSelect);
    query.bindDouble("debut", b.start);
    query.bindDouble("fin", b.end);
    query.open();
    TextPool pool;
    for (; !query.eof(); query.next()) {
        ControlledSession s;
        s.sessionId = query.intAt(0);
        s.weaponId = query.intAt(1);
        s.date = query.dateAt(2);
        s.make = query.textAt(3, pool);
        s.model = query.textAt(4, pool);
        s.calibre = query.textAt(5, pool);
        // The weapon's name is built here from make and model rather than read, matching how the
        // weapons list names it.
        s.weapon = s.make + QStringLiteral(" - ") + s.model;
        s.range = query.textAt(6, pool);
        s.event = query.textAt(7, pool);
        s.shots = query.intAt(8);
        s.controller = query.textAt(9, pool);
        s.club = query.textAt(10, pool);
        s.observations = query.textAt(11);
        rows.push_back(std::move(s));
    }
    return rows;
}

QHash<int, QString> controllersOfWeapon(Query& query, int weaponKey) {
    QHash<int, QString> controllers;
    if (!Tables::exists(query, kTable))
        return controllers;
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT C.F_idsession, C.F_controleur FROM T_CONTROLES C "
                                "JOIN T_SESSIONS S ON S.F_idx = C.F_idsession WHERE S.F_idarme = :idarme"));
    query.bindInt("idarme", weaponKey);
    query.open();
    TextPool pool;
    for (; !query.eof(); query.next())
        controllers.insert(query.intAt(0), query.textAt(1, pool));
    return controllers;
}

QString lastClub(Query& query) {
    if (!Tables::exists(query, kTable))
        return QString();
    ReadGuard read{query};
    // NULL and blank clubs are skipped. "Last" is by F_idx; a control replaced through ON CONFLICT
    // keeps the F_idx of its first save.
    query.setSql(QStringLiteral("SELECT F_club FROM T_CONTROLES WHERE TRIM(COALESCE(F_club, '')) <> '' "
                                "ORDER BY F_idx DESC LIMIT 1"));
    query.open();
    // An empty result gives an empty string.
    return query.eof() ? QString() : query.textAt(0);
}

std::vector<QDate> controlledDays(Query& query, const QDate& from, const QDate& to) {
    if (!Tables::exists(query, kTable))
        return {};
    const Bounds b = bounds(from, to);
    ReadGuard read{query};
    query.setSql(
        QStringLiteral("SELECT S.F_date FROM T_CONTROLES C JOIN T_SESSIONS S ON S.F_idx = C.F_idsession "
                       "WHERE S.F_date >= :debut AND S.F_date < :fin ORDER BY S.F_date"));
    query.bindDouble("debut", b.start);
    query.bindDouble("fin", b.end);
    query.open();
    // The join drops controls whose session is gone; several controlled sessions on one day give
    // that day once.
    return distinctDays(query);
}

std::vector<QDate> sessionDays(Query& query, const QDate& from, const QDate& to) {
    // Reads only T_SESSIONS, so it works on a logbook without the register.
    const Bounds b = bounds(from, to);
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT F_date FROM T_SESSIONS WHERE F_date >= :debut AND F_date < :fin "
                                "ORDER BY F_date"));
    query.bindDouble("debut", b.start);
    query.bindDouble("fin", b.end);
    query.open();
    return distinctDays(query);
}

} // namespace ControlledSessions
