// SPDX-License-Identifier: GPL-3.0-or-later
// The statements over weapons and sessions that several readers share: the weapons list, the
// sessions of a weapon over a period, a weapon's totals and its shots since each cleaning.
#pragma once

#include "Periods.h"

#include <QDate>
#include <QString>

#include <optional>

class Query;

namespace SessionStatements {

// The weapons in the order of the weapons list: F_idx, Arme (make - model), F_rang, the three
// cleaning thresholds and F_Color.
const QString& weapons();

// The days a period covers, ending on `today`. "Tout" has none: it shows every session of the
// weapon whatever its stored date, so that no record is counted in the totals without being seen.
std::optional<Periods::Range> periodRange(int periodIndex, const QDate& today);
// True when the session `S` is stored within :dateDebut and :dateFin, compared as the stored value
// stands (both days included).
const QString& inPeriod();
// " AND <inPeriod>" when `bounded`, else nothing: the clause a WHERE on `S` adds for a period.
QString periodClause(bool bounded);
// Binds :dateDebut and :dateFin to the range, when there is one.
void bindPeriod(Query& query, const std::optional<Periods::Range>& range);

// The sessions view of the weapon :idarme, in date order (then by range), within the period when
// `bounded`.
QString sessions(bool bounded, bool ascending);

// The weapon :idarme's totals: NbSessions, TotalTirs and TotalTirsMDS.
const QString& weaponTotals();

// The shots fired by the weapon :idarme since its last copper, carbon and moderator cleaning
// (DepuisDecuivrant, DepuisDecarbonnant, DepuisCleanMDS). A count starts after the date of the
// last session that cleaned, or after the first session's date when none did: the sessions of
// that date are not counted, and a weapon that was never cleaned counts from its first date.
const QString& shotsSinceCleaning();
// The same rule along time, for the charts: one row per stored date of the weapon :idarme, in
// date order, with its shots (Tirs), whether a session of that date cleaned (Decuivrant,
// Decarbonnant, Cleanemds, 0 or 1) and whether the date lies in the period (DansPeriode, always 1
// when not `bounded`). A reader adds the shots date after date, starting over at the first date
// and at each date that cleaned.
QString cleaningsByDate(bool bounded);

} // namespace SessionStatements
