// SPDX-License-Identifier: GPL-3.0-or-later
// The stock rule as grouped statements over the sessions, purchases and counts.
#include "StockRule.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/SessionStatements.h"
#include "data/Tables.h"

#include <map>

namespace {

// The rule, for every ammunition or for one. A count holds at the end of its day, so what counts
// after it is what falls from the next midnight on (`after`); "up to the day" is before the
// midnight that ends it (:end). Of two counts on one day, the one recorded last holds.
const char kStock[] = R"(
    WITH counted AS (
        SELECT idmunition, countdate, rounds
        FROM (SELECT F_idmunition AS idmunition, F_date AS countdate, F_quantite AS rounds,
                     ROW_NUMBER() OVER (PARTITION BY F_idmunition
                                        ORDER BY F_date DESC, F_idx DESC) AS latest
              FROM {INVENTAIRES}
              WHERE F_date < :end AND {ONE})
        WHERE latest = 1
    ),
    since AS (
        SELECT idmunition, countdate, rounds, CAST(countdate + 0.5 AS INTEGER) + 0.5 AS after
        FROM counted
    ),
    moved AS (
        SELECT a.F_idmunition AS idmunition, SUM(a.F_quantite) AS rounds
        FROM {ACHATS} a
        LEFT JOIN since s ON s.idmunition = a.F_idmunition
        WHERE a.F_date < :end AND {ONE a} AND (s.after IS NULL OR a.F_date >= s.after)
        GROUP BY a.F_idmunition
    ),
    fired AS (
        SELECT t.F_idmunition AS idmunition, SUM(t.F_tirs) AS shots
        FROM T_SESSIONS t {SCAN}
        LEFT JOIN since s ON s.idmunition = t.F_idmunition
        WHERE t.F_date < :end AND {ONE t} AND t.F_idx <> :leaveout
          AND (s.after IS NULL OR t.F_date >= s.after)
        GROUP BY t.F_idmunition
    ),
    bought AS (
        SELECT F_idmunition AS idmunition,
               SUM(CASE WHEN F_quantite > 0 AND F_prixtotal IS NOT NULL THEN F_prixtotal END) AS paid,
               SUM(CASE WHEN F_quantite > 0 AND F_prixtotal IS NOT NULL THEN F_quantite END) AS paidrounds,
               MAX(CASE WHEN F_quantite > 0 THEN F_date END) AS lastpurchase
        FROM {ACHATS}
        WHERE F_date < :end AND {ONE}
        GROUP BY F_idmunition
    )
    SELECT m.F_idx, m.F_fabriquant, m.F_reference, m.F_calibre, m.F_prixunitaire,
           COALESCE(s.rounds, 0) + COALESCE(v.rounds, 0) - COALESCE(f.shots, 0) AS stock,
           th.F_seuil, s.countdate, b.paid, b.paidrounds, b.lastpurchase
    FROM T_MUNITIONS m
    LEFT JOIN since s ON s.idmunition = m.F_idx
    LEFT JOIN moved v ON v.idmunition = m.F_idx
    LEFT JOIN fired f ON f.idmunition = m.F_idx
    LEFT JOIN bought b ON b.idmunition = m.F_idx
    LEFT JOIN {SEUILS} th ON th.F_idmunition = m.F_idx
    WHERE m.F_idx = COALESCE(:one, m.F_idx)
    ORDER BY m.F_fabriquant, m.F_calibre, m.F_reference)";

// One ammunition's counts (0), movements (1) and sessions (2); on a logbook without the stock's
// tables, its sessions alone.
const char kHistory[] = R"(
    SELECT 0, F_date, F_quantite, F_idx FROM T_INVENTAIRES WHERE F_idmunition = :idmunition
    UNION ALL
    SELECT 1, F_date, F_quantite, F_idx FROM T_ACHATS WHERE F_idmunition = :idmunition
    UNION ALL
    SELECT 2, F_date, F_tirs, F_idx FROM T_SESSIONS WHERE F_idmunition = :idmunition)";
// Used when the stock tables are missing: only sessions, kind 2, then appear in the history.
const char kHistoryWithoutStock[] = R"(
    SELECT 2, F_date, F_tirs, F_idx FROM T_SESSIONS WHERE F_idmunition = :idmunition)";

// What stands for a stock table that a logbook does not hold yet: the same columns, no row.
const char kNoPurchases[] = "(SELECT 0 AS F_idx, 0.0 AS F_date, 0 AS F_idmunition, 0 AS F_quantite, "
                            "NULL AS F_prixtotal WHERE 0)";
const char kNoCounts[] = "(SELECT 0 AS F_idx, 0.0 AS F_date, 0 AS F_idmunition, 0 AS F_quantite WHERE 0)";
const char kNoThresholds[] = "(SELECT 0 AS F_idmunition, 0 AS F_seuil WHERE 0)";

} // namespace

// Its own tables or empty stand-ins, every ammunition or one (whose sessions are then found
// through their index).
QString StockRule::statement(bool tables, bool one) {
    QString sql = QString::fromLatin1(kStock);
    sql.replace(QLatin1String("{ACHATS}"), QLatin1String(tables ? "T_ACHATS" : kNoPurchases));
    sql.replace(QLatin1String("{INVENTAIRES}"), QLatin1String(tables ? "T_INVENTAIRES" : kNoCounts));
    sql.replace(QLatin1String("{SEUILS}"), QLatin1String(tables ? "T_SEUILS" : kNoThresholds));
    // Every session is read for every ammunition: in the order of the table rather than through the
    // ammunition index, whose order would read the file's pages back and forth.
    sql.replace(QLatin1String("{SCAN}"), QLatin1String(one ? "" : "NOT INDEXED"));
    // With one false, each filter becomes "1", which is always true; :one is still bound, as NULL,
    // and COALESCE(:one, m.F_idx) then keeps every ammunition.
    sql.replace(QLatin1String("{ONE a}"), QLatin1String(one ? "a.F_idmunition = :one" : "1"));
    sql.replace(QLatin1String("{ONE t}"), QLatin1String(one ? "t.F_idmunition = :one" : "1"));
    sql.replace(QLatin1String("{ONE}"), QLatin1String(one ? "F_idmunition = :one" : "1"));
    return sql;
}

namespace {

// The midnight that ends `day`, as stored dates are compared.
double endOf(const QDate& day) {
    // The next day's midnight, so every time stored on the day is below :end. In the query,
    // CAST(countdate + 0.5 AS INTEGER) + 0.5 also gives the next midnight when midnights fall on
    // .5: a count at 2460000.25 becomes 2460000.75, then 2460000, then 2460000.5.
    return DateValue::fromDate(day.addDays(1)).julian();
}

AmmunitionStock stockAtRow(const Query& query) {
    AmmunitionStock s = RowRead::columns(query, &AmmunitionStock::id, &AmmunitionStock::fabriquant,
                                         &AmmunitionStock::reference, &AmmunitionStock::calibre,
                                         &AmmunitionStock::catalogPrice);
    // The sums are read as the REAL they may be, then counted in whole rounds.
    s.stock = qint64(query.doubleAt(5));
    RowRead::readAt(query, 6, s.threshold);
    RowRead::readAt(query, 7, s.lastCount);
    s.paid = query.doubleAt(8);
    // paid and paidRounds cover only incoming purchases that have a price; together they make the
    // average price.
    s.paidRounds = qint64(query.doubleAt(9));
    RowRead::readAt(query, 10, s.lastPurchase);
    return s;
}

std::vector<AmmunitionStock> readStocks(Query& query, const QDate& day, int ammunition, int leaveOut) {
    std::vector<AmmunitionStock> all;
    // Per ammunition, the query takes the last count before :end, then adds the purchases and
    // subtracts the shots dated from the next midnight on. For example, a count of 200 on the 3rd,
    // +500 also on the 3rd (already held by the count), +100 on the 5th and 40 shots on the 6th
    // give 260.
    const QString sql = StockRule::statement(Tables::existAll(query, Schema::Feature::Stock), ammunition > 0);
    ReadGuard read{query};
    query.setSql(sql);
    query.bindDouble("end", endOf(day));
    // A leaveOut of 0 or less binds -1 rather than NULL, because t.F_idx <> NULL would be unknown
    // and drop every session.
    query.bindInt("leaveout", leaveOut > 0 ? leaveOut : -1);
    // :one is always bound, as NULL for every ammunition, because the outer WHERE compares it
    // through COALESCE.
    if (ammunition > 0)
        query.bindInt("one", ammunition);
    else
        query.bindNull("one");
    query.open();
    for (; !query.eof(); query.next())
        all.push_back(stockAtRow(query));
    return all;
}

} // namespace

std::optional<double> AmmunitionStock::averagePrice() const {
    if (paidRounds <= 0)
        return std::nullopt;
    // Unpriced purchases are in neither sum, so they do not change the average: 500 rounds for
    // 100.0 and 250 for 75.0 give 175 / 750, about 0.233 a round.
    return paid / double(paidRounds);
}

std::optional<double> AmmunitionStock::value() const {
    const std::optional<double> price = averagePrice();
    if (!price)
        return std::nullopt;
    // Without an average price there is no value. A stock of 0 or less is worth 0, never a
    // negative amount.
    return stock > 0 ? double(stock) * *price : 0.0;
}

QString AmmunitionStock::name() const {
    // The second trim drops the separator when one part is empty: an empty maker and reference "X"
    // give " X" and then "X".
    return QStringList{fabriquant.trimmed(), reference.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

namespace StockRule {

std::vector<AmmunitionStock> perAmmunition(Query& query, const QDate& day) {
    return readStocks(query, day, 0, 0);
}

std::optional<AmmunitionStock> ofAmmunition(Query& query, int ammunition, const QDate& day,
                                            int leaveOutSession) {
    // A key of 0 or less runs no query.
    if (ammunition <= 0)
        return std::nullopt;
    std::vector<AmmunitionStock> one = readStocks(query, day, ammunition, leaveOutSession);
    if (one.empty())
        return std::nullopt;
    // The first row is returned; the statement filters on m.F_idx = :one.
    return std::move(one.front());
}

qint64 afterSession(const AmmunitionStock& without, const QDate& day, qint64 shots) {
    // `without` is the stock with the session left out. A count dated on or after the session's
    // day already holds its shots, because a count holds at the end of its day. With a count on
    // the 10th, 30 shots on the 10th leave the stock unchanged, while 30 shots on the 11th take 30
    // off.
    const bool countHoldsThem = without.lastCount && !(without.lastCount->date() < day);
    return countHoldsThem ? without.stock : without.stock - shots;
}

QString calibreKey(const QString& calibre) {
    // Spaces are removed and case folded, so "9 mm" and "9MM" give the same key.
    QString key;
    key.reserve(calibre.size());
    for (const QChar c : calibre)
        if (!c.isSpace())
            key.append(c);
    return key.toCaseFolded();
}

std::vector<CalibreStock> perCalibre(const std::vector<AmmunitionStock>& stocks) {
    std::vector<CalibreStock> all;
    QHash<QString, size_t> index;
    for (const AmmunitionStock& s : stocks) {
        const QString key = calibreKey(s.calibre);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, all.size());
            // The group is named by the first spelling seen, simplified. Its value starts empty
            // and stays empty unless some ammunition in it has a value.
            all.push_back({s.calibre.simplified(), 0, std::nullopt, 0});
        }
        CalibreStock& c = all[*found];
        c.stock += s.stock;
        c.ammunitions += 1;
        if (const std::optional<double> value = s.value())
            c.value = c.value.value_or(0.0) + *value;
    }
    return all;
}

std::vector<CalibrePurchases> purchasesOfYear(Query& query, int year) {
    std::vector<CalibrePurchases> all;
    if (!Tables::exists(query, "T_ACHATS"))
        return all;
    QHash<QString, size_t> index;
    ReadGuard read{query};
    // Grouped per ammunition in SQL and merged by calibreKey below, so calibres spelled
    // differently still meet. Only incoming rounds, quantity above 0, are counted, over the
    // half-open range from 1 January to the next 1 January.
    query.setSql(QStringLiteral(R"(
        SELECT m.F_calibre, SUM(a.F_quantite)
        FROM T_ACHATS a
        JOIN T_MUNITIONS m ON m.F_idx = a.F_idmunition
        WHERE a.F_date >= :from AND a.F_date < :to AND a.F_quantite > 0
        GROUP BY m.F_idx
        ORDER BY m.F_calibre, m.F_idx)"));
    query.bindDouble("from", DateValue::fromDate(QDate(year, 1, 1)).julian());
    query.bindDouble("to", DateValue::fromDate(QDate(year + 1, 1, 1)).julian());
    query.open();
    for (; !query.eof(); query.next()) {
        const QString calibre = query.textAt(0);
        const QString key = calibreKey(calibre);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, all.size());
            all.push_back({calibre.simplified(), 0});
        }
        // Each ammunition's sum is added to its calibre's total.
        all[*found].rounds += qint64(query.doubleAt(1));
    }
    return all;
}

QHash<int, qint64> shotsOfYear(Query& query, int year) {
    QHash<int, qint64> shots;
    ReadGuard read{query};
    // Sessions without an ammunition (F_idmunition of 0 or less) are left out. Unlike the
    // purchases, T_SESSIONS is read without checking that it exists.
    query.setSql(QStringLiteral(R"(
        SELECT F_idmunition, SUM(F_tirs)
        FROM T_SESSIONS
        WHERE F_date >= :from AND F_date < :to AND F_idmunition > 0
        GROUP BY F_idmunition)"));
    query.bindDouble("from", DateValue::fromDate(QDate(year, 1, 1)).julian());
    query.bindDouble("to", DateValue::fromDate(QDate(year + 1, 1, 1)).julian());
    query.open();
    for (; !query.eof(); query.next())
        shots.insert(query.intAt(0), qint64(query.doubleAt(1)));
    return shots;
}

QHash<QString, double> paidCostByMonth(Query& query, int weaponId, int periodIndex, const QDate& today) {
    QHash<QString, double> cost;
    if (!Tables::exists(query, "T_ACHATS"))
        return cost;
    const std::optional<Periods::Range> period = SessionStatements::periodRange(periodIndex, today);
    // Each ammunition's average price over all its priced incoming purchases is multiplied by each
    // session's shots and totalled per "YYYY-MM" month. The inner join drops sessions whose
    // ammunition has no priced purchase. typeof keeps only dates stored as REAL, which strftime
    // reads as Julian day numbers, and TOTAL gives 0.0 rather than NULL.
    const QString sql = QStringLiteral(R"(
        WITH price AS (
            SELECT F_idmunition AS idmunition, SUM(F_prixtotal) / SUM(F_quantite) AS paid
            FROM T_ACHATS
            WHERE F_quantite > 0 AND F_prixtotal IS NOT NULL
            GROUP BY F_idmunition
        )
        SELECT strftime('%Y-%m', S.F_date) AS Mois, TOTAL(S.F_tirs * P.paid)
        FROM T_SESSIONS S
        JOIN price P ON P.idmunition = S.F_idmunition
        WHERE typeof(S.F_date) = 'real'%1%2
        GROUP BY Mois)")
                            .arg(weaponId > 0 ? QStringLiteral(" AND S.F_idarme = :idarme") : QString(),
                                 SessionStatements::periodClause(period.has_value()));
    ReadGuard read{query};
    query.setSql(sql);
    if (weaponId > 0)
        query.bindInt("idarme", weaponId);
    // The same optional period decides both the clause and its bindings, so the placeholders
    // match.
    SessionStatements::bindPeriod(query, period);
    query.open();
    for (; !query.eof(); query.next())
        cost.insert(query.textAt(0), query.doubleAt(1));
    return cost;
}

std::vector<StockPoint> history(Query& query, int ammunition) {
    // Each day's counts, movements and shots, in the order of the days; of a day's counts the last
    // recorded holds, and it holds at the end of the day, over that day's movements and shots.
    struct Day {
        std::optional<qint64> counted;
        int countKey = 0;
        qint64 change = 0;
    };
    // The std::map keeps the days in ascending order, which the running stock below needs.
    std::map<QDate, Day> days;
    const bool tables = Tables::existAll(query, Schema::Feature::Stock);
    {
        ReadGuard read{query};
        query.setSql(QString::fromLatin1(tables ? kHistory : kHistoryWithoutStock));
        query.bindInt("idmunition", ammunition);
        query.open();
        for (; !query.eof(); query.next()) {
            // Days with only movements or shots get an entry too, with no count.
            Day& d = days[query.dateAt(1).date()];
            const qint64 amount = qint64(query.doubleAt(2));
            switch (query.intAt(0)) {
            case 0:
                // Of one day's counts, the highest key wins, whatever order the rows arrive in.
                if (!d.counted || query.intAt(3) > d.countKey) {
                    d.counted = amount;
                    d.countKey = query.intAt(3);
                }
                break;
            case 1:
                d.change += amount;
                break;
            default:
                // Kind 2 rows are sessions, so their shots take rounds away.
                d.change -= amount;
                break;
            }
        }
    }
    std::vector<StockPoint> points;
    points.reserve(days.size());
    qint64 stock = 0;
    for (const auto& [day, d] : days) {
        // A counted day takes its count and ignores that day's change; any other day adds its
        // change. Stock 100, then a day with +50 and a count of 120, gives 120; 30 shots the next
        // day give 90. Days before the first count build up from 0.
        stock = d.counted ? *d.counted : stock + d.change;
        points.push_back({day, stock});
    }
    return points;
}

std::vector<AmmunitionStock> belowThreshold(const std::vector<AmmunitionStock>& stocks) {
    std::vector<AmmunitionStock> below;
    for (const AmmunitionStock& s : stocks)
        if (s.belowThreshold())
            below.push_back(s);
    return below;
}

std::vector<AmmunitionStock> lowStocks(Query& query, const QDate& day) {
    if (!Tables::existAll(query, Schema::Feature::Stock))
        return {};
    {
        ReadGuard read{query};
        // A cheap check: when no threshold is set anywhere, the full stock computation is skipped.
        query.setSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM T_SEUILS)"));
        query.open();
        // No row, or a result of 0, means there are no thresholds and so nothing is low.
        if (query.eof() || query.intAt(0) == 0)
            return {};
    }
    return belowThreshold(perAmmunition(query, day));
}

} // namespace StockRule
