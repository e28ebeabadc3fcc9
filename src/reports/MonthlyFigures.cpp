// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the charts' figures with grouped statements: the months of a scope, and the counts
// since each cleaning of one weapon.
#include "MonthlyFigures.h"

#include "data/Database.h"
#include "data/Periods.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/SessionStatements.h"
#include "data/WeaponsModel.h"

#include <map>

namespace MonthlyFigures {

namespace {

QDate monthOf(const QString& key) {
    // strftime('%Y-%m') gives "YYYY-MM".
    if (key.size() != 7)
        return QDate();
    return QDate(key.left(4).toInt(), key.mid(5, 2).toInt(), 1);
}

int monthIndex(const QDate& first, const QDate& month) {
    return (month.year() - first.year()) * 12 + month.month() - first.month();
}

} // namespace

QString monthsStatement(bool oneWeapon, bool bounded) {
    // Brut is the stored date as a number, whatever form it was stored in: a Julian day, a day
    // count since 1899-12-30 (numbers up to the threshold), or a text that is either of those
    // numbers or an ISO 8601 date; anything else gives NULL and no month. Kept in step with
    // Query::dateAt. The period is compared on the stored value as it stands, as the sessions
    // view does, so that a month counts exactly the sessions the view shows.
    static const QString text = QStringLiteral(R"sql(
        SELECT Arme,
               strftime('%Y-%m', CASE WHEN Brut > 1721059.5 THEN Brut ELSE Brut + 2415018.5 END) AS Mois,
               COUNT(*) AS Sessions,
               TOTAL(Tirs) AS Tirs,
               TOTAL(Cout) AS Cout
        FROM (SELECT S.F_idarme AS Arme,
                     S.F_tirs AS Tirs,
                     CASE WHEN typeof(S.F_date) = 'text' THEN julianday(trim(S.F_date))
                          WHEN typeof(S.F_date) IN ('integer', 'real') THEN S.F_date
                     END AS Brut,
                     CASE WHEN MU.F_prixunitaire > 0 THEN S.F_tirs * MU.F_prixunitaire ELSE 0 END AS Cout
              FROM T_SESSIONS S
                  LEFT JOIN T_MUNITIONS MU ON MU.F_idx = S.F_idmunition
              WHERE 1%1%2)
        WHERE Mois IS NOT NULL
        GROUP BY Arme, Mois
    )sql");
    return text.arg(oneWeapon ? QStringLiteral(" AND S.F_idarme = :idarme") : QString(),
                    SessionStatements::periodClause(bounded));
}

std::vector<Weapon> loadWeapons(Query& query) {
    std::vector<Weapon> weapons;
    for (const WeaponRow& row : WeaponsModel::read(query)) {
        const WeaponRef& w = row.carrier;
        weapons.push_back(
            {w.id, row.name, w.color, w.copperThreshold, w.carbonThreshold, w.moderatorThreshold});
    }
    return weapons;
}

std::vector<double> Months::totalShots() const {
    std::vector<double> total(months.size(), 0.0);
    for (const WeaponShots& weapon : shotsByWeapon)
        for (size_t m = 0; m < total.size(); ++m)
            total[m] += weapon.shots[m];
    return total;
}

Months loadMonths(Query& query, const Scope& scope) {
    const bool oneWeapon = scope.weaponId > 0;
    const std::optional<Periods::Range> period =
        SessionStatements::periodRange(scope.periodIndex, scope.today);
    const bool bounded = period.has_value();

    struct Cell {
        int weapon;
        QDate month;
        int sessions;
        double shots;
        double cost;
    };
    std::vector<Cell> cells;
    {
        ReadGuard read{query};
        query.setSql(monthsStatement(oneWeapon, bounded));
        if (oneWeapon)
            query.bindInt("idarme", scope.weaponId);
        SessionStatements::bindPeriod(query, period);
        query.open();
        for (; !query.eof(); query.next()) {
            const QDate month = monthOf(query.textAt(1));
            if (month.isValid())
                cells.push_back(
                    {query.intAt(0), month, query.intAt(2), query.doubleAt(3), query.doubleAt(4)});
        }
    }

    Months result;
    if (cells.empty())
        return result;
    QDate first, last;
    if (bounded) {
        first = QDate(period->start.year(), period->start.month(), 1);
        last = QDate(period->end.year(), period->end.month(), 1);
        if (period->start != first)
            result.partialStart = period->start;
    } else {
        first = last = cells.front().month;
        for (const Cell& cell : cells) {
            first = qMin(first, cell.month);
            last = qMax(last, cell.month);
        }
    }
    const int count = monthIndex(first, last) + 1;
    for (int m = 0; m < count; ++m)
        result.months.push_back(first.addMonths(m));
    result.sessions.assign(size_t(count), 0);
    result.cost.assign(size_t(count), 0.0);

    std::map<int, std::vector<double>> shots;
    for (const Cell& cell : cells) {
        const int m = monthIndex(first, cell.month);
        if (m < 0 || m >= count)
            continue;
        auto& weaponShots = shots[cell.weapon];
        if (weaponShots.empty())
            weaponShots.assign(size_t(count), 0.0);
        weaponShots[size_t(m)] += cell.shots;
        result.sessions[size_t(m)] += cell.sessions;
        result.cost[size_t(m)] += cell.cost;
    }
    for (auto& [weapon, values] : shots)
        result.shotsByWeapon.push_back({weapon, std::move(values)});
    return result;
}

bool hasSessions(Query& query, int weaponId) {
    ReadGuard read{query};
    query.setSql(QStringLiteral(R"sql(
        SELECT EXISTS (SELECT 1 FROM T_SESSIONS WHERE :idarme <= 0 OR F_idarme = :idarme) AS Some
    )sql"));
    query.bindInt("idarme", weaponId);
    query.open();
    return !query.eof() && query.intAt(0) != 0;
}

Cleaning loadCleaning(Query& query, const Scope& scope) {
    Cleaning result;
    if (scope.weaponId <= 0)
        return result;
    const std::optional<Periods::Range> period =
        SessionStatements::periodRange(scope.periodIndex, scope.today);
    {
        ReadGuard read{query};
        if (!RowRead::openByKey(
                query,
                QStringLiteral("SELECT F_maxtirdecuivrant, F_maxtirdecarbonant, F_maxtirmoderateur "
                               "FROM T_ARMES WHERE F_idx = :idarme"),
                "idarme", scope.weaponId))
            return result;
        result.copperThreshold = query.intAt(0);
        result.carbonThreshold = query.intAt(1);
        result.moderatorThreshold = query.intAt(2);
    }

    ReadGuard read{query};
    query.setSql(SessionStatements::cleaningsByDate(period.has_value()));
    query.bindInt("idarme", scope.weaponId);
    SessionStatements::bindPeriod(query, period);
    query.open();
    // The rule of SessionStatements::shotsSinceCleaning along time: each count starts at zero on
    // the first date and goes back to zero on the date of each cleaning of its kind.
    double copper = 0, carbon = 0, moderator = 0;
    bool first = true;
    for (; !query.eof(); query.next()) {
        const double shots = query.doubleAt(1);
        copper = first || query.intAt(2) ? 0 : copper + shots;
        carbon = first || query.intAt(3) ? 0 : carbon + shots;
        moderator = first || query.intAt(4) ? 0 : moderator + shots;
        first = false;
        const DateValue date = query.dateAt(0);
        // A date that cannot be read still counts, but has no place on a time axis.
        if (query.intAt(5) && Periods::isRecordDate(date.date()))
            result.points.push_back({date, qint64(copper), qint64(carbon), qint64(moderator)});
    }
    return result;
}

} // namespace MonthlyFigures
