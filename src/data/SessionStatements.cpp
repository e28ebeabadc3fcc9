// SPDX-License-Identifier: GPL-3.0-or-later
// The shared statements over weapons and sessions, and the period they are read over.
#include "SessionStatements.h"

#include "Database.h"

namespace SessionStatements {

const QString& weapons() {
    static const QString text = QStringLiteral(R"sql(
        SELECT F_idx,
               F_marque || CASE WHEN COALESCE(F_modele, '') = '' THEN '' ELSE ' - ' || F_modele END AS Arme,
               F_rang,
               F_maxtirdecuivrant, F_maxtirdecarbonant, F_maxtirmoderateur, F_Color
        FROM T_ARMES
        ORDER BY F_rang, F_marque, F_modele
    )sql");
    return text;
}

std::optional<Periods::Range> periodRange(int periodIndex, const QDate& today) {
    if (periodIndex == Periods::All)
        return std::nullopt;
    return Periods::range(periodIndex, today);
}

const QString& inPeriod() {
    static const QString text = QStringLiteral("S.F_date BETWEEN :dateDebut AND :dateFin");
    return text;
}

QString periodClause(bool bounded) {
    return bounded ? QStringLiteral(" AND ") + inPeriod() : QString();
}

void bindPeriod(Query& query, const std::optional<Periods::Range>& range) {
    if (!range)
        return;
    query.bindDate("dateDebut", DateValue::fromDate(range->start));
    query.bindDate("dateFin", DateValue::fromDate(range->end));
}

QString sessions(bool bounded, bool ascending) {
    // The session columns are named one by one: a column another program added to T_SESSIONS
    // under one of the names given to the joined values ("Stand"...) would otherwise stand in
    // their place.
    static const QString text = QStringLiteral(R"sql(
        SELECT S.F_idx, S.F_date, S.F_tirs, S.F_mds, S.F_decuivrant, S.F_decarbonnant, S.F_cleanemds,
               S.F_meteo, S.F_temperature, S.F_vent, S.F_resultat,
               ST.F_name AS Stand,
               EP.F_epreuve AS Epreuve,
               MU.F_fabriquant || ' - ' || MU.F_reference AS Munition,
               MU.F_prixunitaire AS Prixunitaire,
               OP.F_marque || ' - ' || OP.F_modele AS Optique
        FROM T_SESSIONS S
            LEFT JOIN T_STANDS ST ON ST.F_idx = S.F_idstand
            LEFT JOIN T_EPREUVES EP ON EP.F_idx = S.F_idepreuve
            LEFT JOIN T_MUNITIONS MU ON MU.F_idx = S.F_idmunition
            LEFT JOIN T_OPTIQUES OP ON OP.F_idx = S.F_idoptique
        WHERE S.F_idarme = :idarme%1
        ORDER BY S.F_date %2, Stand
    )sql");
    return text.arg(periodClause(bounded), ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

const QString& weaponTotals() {
    static const QString text = QStringLiteral(R"sql(
        SELECT COUNT(*) AS NbSessions,
               CAST(COALESCE(SUM(F_tirs), 0) AS REAL) AS TotalTirs,
               CAST(COALESCE(SUM(CASE WHEN F_mds = 1 THEN F_tirs ELSE 0 END), 0) AS REAL) AS TotalTirsMDS
        FROM T_SESSIONS
        WHERE F_idarme = :idarme
    )sql");
    return text;
}

const QString& shotsSinceCleaning() {
    static const QString text = []() -> QString {
        // One count per kind of cleaning, each after its own flag column.
        const QString since = QStringLiteral(R"sql(
            (SELECT COALESCE(SUM(S2.F_tirs), 0)
             FROM T_SESSIONS S2
             WHERE S2.F_idarme = :idarme
               AND S2.F_date > COALESCE(
                       (SELECT MAX(S1.F_date)
                        FROM T_SESSIONS S1
                        WHERE S1.F_idarme = :idarme
                          AND S1.%1 = 1),
                       (SELECT MIN(S0.F_date)
                        FROM T_SESSIONS S0
                        WHERE S0.F_idarme = :idarme))) AS %2)sql");
        return QStringLiteral("SELECT") + since.arg("F_decuivrant", "DepuisDecuivrant") + QLatin1Char(',') +
               since.arg("F_decarbonnant", "DepuisDecarbonnant") + QLatin1Char(',') +
               since.arg("F_cleanemds", "DepuisCleanMDS");
    }();
    return text;
}

QString cleaningsByDate(bool bounded) {
    // Grouped by the stored value itself, as shotsSinceCleaning() compares it: the sessions of a
    // cleaning's own date are not counted after it.
    static const QString text = QStringLiteral(R"sql(
        SELECT S.F_date,
               TOTAL(S.F_tirs) AS Tirs,
               MAX(S.F_decuivrant = 1) AS Decuivrant,
               MAX(S.F_decarbonnant = 1) AS Decarbonnant,
               MAX(S.F_cleanemds = 1) AS Cleanemds,
               %1 AS DansPeriode
        FROM T_SESSIONS S
        WHERE S.F_idarme = :idarme
        GROUP BY S.F_date
        ORDER BY S.F_date
    )sql");
    return text.arg(bounded ? QStringLiteral("MAX(") + inPeriod() + QLatin1Char(')') : QStringLiteral("1"));
}

} // namespace SessionStatements
