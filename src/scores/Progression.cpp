// SPDX-License-Identifier: GPL-3.0-or-later
// The progression of an event and the scores as CSV.
#include "Progression.h"

#include "ScoreStore.h"

#include "data/CsvWriter.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/ReadGuard.h"
#include "data/Tables.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

namespace Text {
// Column titles of the CSV: csv() writes the first three, then one "Série n" column per series,
// then the last two.
const QStringList Titles{QStringLiteral("Date"), QStringLiteral("Arme"), QStringLiteral("Epreuve"),
                         QStringLiteral("Mouches"), QStringLiteral("Total")};
// %1 is the series number, counted from 1.
const QString SeriesTitle = QStringLiteral("Série %1");
} // namespace Text

// One event's scored sessions, through the sessions' index by event; a weapon left out binds 0,
// a date left out NULL.
const QString kSelectPoints = QStringLiteral(R"sql(
SELECT S.F_idx, S.F_idarme, S.F_date, {TOTAL}, {INNERTENS}, COUNT(*)
FROM T_SESSIONS S
JOIN T_SCORES C ON C.F_idsession = S.F_idx
WHERE S.F_idepreuve = :idepreuve
  AND (S.F_idarme = :idarme OR :idarme = 0)
  AND (:du IS NULL OR S.F_date >= :du) AND (:au IS NULL OR S.F_date < :au)
GROUP BY S.F_idx
ORDER BY S.F_date, S.F_idx
)sql");

// The same for every event.
const QString kSelectAllPoints = QStringLiteral(R"sql(
SELECT S.F_idx, S.F_idarme, S.F_date, {TOTAL}, {INNERTENS}, COUNT(*)
FROM T_SESSIONS S
JOIN T_SCORES C ON C.F_idsession = S.F_idx
WHERE (S.F_idarme = :idarme OR :idarme = 0)
  AND (:du IS NULL OR S.F_date >= :du) AND (:au IS NULL OR S.F_date < :au)
GROUP BY S.F_idx
ORDER BY S.F_date, S.F_idx
)sql");

// The total of every session that has scores, for totals(). It has no filter, so every session is
// read.
const QString kSelectTotals = QStringLiteral(R"sql(
SELECT C.F_idsession, {TOTAL}
FROM T_SCORES C
GROUP BY C.F_idsession
)sql");

// One row per series, sessions oldest first and each session's series in order. Each CASE column
// is NULL where the stored value fails its check. The left joins keep a session whose weapon or
// event row is gone, with a NULL label.
const QString kSelectCsv = QStringLiteral(R"sql(
SELECT S.F_idx, S.F_date, A.F_marque || ' - ' || A.F_modele, E.F_epreuve,
       CASE WHEN {SERIE} THEN C.F_serie END, CASE WHEN {POINTS} THEN C.F_points END,
       CASE WHEN {INNER} THEN COALESCE(C.F_mouches, 0) END
FROM T_SESSIONS S
JOIN T_SCORES C ON C.F_idsession = S.F_idx
LEFT JOIN T_ARMES A ON A.F_idx = S.F_idarme
LEFT JOIN T_EPREUVES E ON E.F_idx = S.F_idepreuve
WHERE (S.F_idepreuve = :idepreuve OR :idepreuve = 0)
  AND (S.F_idarme = :idarme OR :idarme = 0)
  AND (:du IS NULL OR S.F_date >= :du) AND (:au IS NULL OR S.F_date < :au)
ORDER BY S.F_date, S.F_idx, C.F_serie
)sql");

// A session's total and inner tens, from its series C, are known only when every series can be
// what it says (ScoreRules): one absurd stored value makes them NULL, never a wrong figure.
QString withRules(QString sql) {
    // The checks are plain SQL so that each row is judged inside the query. typeof turns away text
    // and blobs, which SQLite would otherwise still compare or sum.
    const QString serie = QStringLiteral("(typeof(C.F_serie) = 'integer' AND C.F_serie BETWEEN 1 AND %1)")
                              .arg(ScoreRules::MaxSeries);
    // The bound is written with no decimals ('f', 0), so the SQL holds a plain number: 100 × 1000
    // gives 100000.
    const QString points =
        QStringLiteral("(typeof(C.F_points) IN ('integer', 'real') AND C.F_points BETWEEN 0 AND %1)")
            .arg(ScoreRules::MaxShots * ScoreRules::MaxShotValue, 0, 'f', 0);
    const QString inner =
        QStringLiteral(
            "(C.F_mouches IS NULL OR (typeof(C.F_mouches) = 'integer' AND C.F_mouches BETWEEN 0 AND %1))")
            .arg(ScoreRules::MaxShots);
    // MIN over a group of check results is 1 only when every series of the session passes. One
    // failing row makes it 0, and the CASE then yields NULL instead of a partial sum.
    sql.replace(QLatin1String("{TOTAL}"),
                QStringLiteral("CASE WHEN MIN(%1 AND %2) THEN SUM(C.F_points) END").arg(serie, points));
    // A NULL F_mouches counts as no inner tens, both in the check and in the sum.
    sql.replace(
        QLatin1String("{INNERTENS}"),
        QStringLiteral("CASE WHEN MIN(%1 AND %2) THEN SUM(COALESCE(C.F_mouches, 0)) END").arg(serie, inner));
    // These checks are for kSelectCsv, which judges each series alone rather than the whole
    // session.
    sql.replace(QLatin1String("{SERIE}"), serie);
    sql.replace(QLatin1String("{POINTS}"), points);
    sql.replace(QLatin1String("{INNER}"), inner);
    return sql;
}

// Adds in whole tenths so that binary rounding does not creep in: 98.1 + 0.2 is 981 + 2 = 983
// tenths, so 98.3.
double tenthsSum(double a, double b) {
    return double(qRound64(a * 10.0) + qRound64(b * 10.0)) / 10.0;
}

// Binds :idepreuve only when one event is asked, because kSelectAllPoints has no such name. csv()
// binds it itself beforehand.
void bindFilter(Query& query, const Progression::Filter& filter) {
    if (filter.event > 0)
        query.bindInt("idepreuve", filter.event);
    // Always bound; a weapon of 0 matches every session through ":idarme = 0".
    query.bindInt("idarme", filter.weapon);
    // Without a limit every stored date counts, whatever its form, as in the sessions view's
    // "Tout". A stored date carries its time of day: the last day counts whole.
    if (filter.from)
        query.bindDate("du", DateValue::fromDate(*filter.from));
    else
        query.bindNull("du");
    // The upper bound is exclusive and one day past `to`. With `to` on the 14th, the 15th is
    // bound, so a session on the 14th at 18:30 is kept.
    if (filter.to)
        query.bindDate("au", DateValue::fromDate(filter.to->addDays(1)));
    else
        query.bindNull("au");
}

} // namespace

namespace Progression {

// Built once and kept, so the reference it returns stays valid.
const QString& statement() {
    static const QString sql = withRules(kSelectPoints);
    return sql;
}

// Returns an empty list when there is no T_SCORES table, so a logbook without scores is read
// without error.
std::vector<Point> load(Query& query, const Filter& filter) {
    std::vector<Point> points;
    if (!Tables::exists(query, "T_SCORES"))
        return points;
    ReadGuard guard{query};
    static const QString all = withRules(kSelectAllPoints);
    // The per-event statement goes through the sessions' index by event. An event of 0 or below
    // runs the statement for every event.
    query.setSql(filter.event > 0 ? statement() : all);
    bindFilter(query, filter);
    for (query.open(); !query.eof(); query.next()) {
        // A session whose total is not known has no place on the progression.
        if (query.isNullAt(3))
            continue;
        Point p;
        p.session = query.intAt(0);
        p.weapon = query.intAt(1);
        p.date = query.dateAt(2);
        // Rounded to the tenth, as scores are: a SUM of 98.1 and 97.2 that lands on 195.29999
        // becomes 195.3.
        p.total = double(qRound64(query.doubleAt(3) * 10.0)) / 10.0;
        // -1 means the inner tens are not known, because at least one series failed its check.
        p.innerTens = query.isNullAt(4) ? -1 : query.intAt(4);
        // Counts the joined T_SCORES rows, whether or not they passed the checks.
        p.seriesCount = query.intAt(5);
        points.push_back(p);
    }
    return points;
}

// personal stays empty only when there are no points. season stays empty when no point falls in
// the season of `today`.
Bests bests(const std::vector<Point>& points, const QDate& today) {
    Bests b;
    const QDate seasonStart = ScoreRules::seasonStart(today);
    const QDate seasonEnd = ScoreRules::seasonEnd(today);
    for (const Point& p : points) {
        // value_or(p.total) lets the first point be its own best, with no sentinel value.
        b.personal = std::max(b.personal.value_or(p.total), p.total);
        const QDate day = p.date.date();
        // Only the day is compared, so a session at any hour of the season's last day counts.
        if (day >= seasonStart && day <= seasonEnd)
            b.season = std::max(b.season.value_or(p.total), p.total);
    }
    // Points come oldest first, so the last five are the latest. With three points the average is
    // of three, and lastFiveCount is 3.
    const size_t count = std::min<size_t>(points.size(), 5);
    if (count > 0) {
        double sum = 0;
        for (size_t i = points.size() - count; i < points.size(); ++i)
            sum = tenthsSum(sum, points[i].total);
        b.lastFive = sum / double(count);
        b.lastFiveCount = int(count);
    }
    return b;
}

// A running sum over a sliding window. With window 3 and totals 10, 20, 30, 40, the averages are
// 10, 15, 20 and 30. A window below 1 is taken as 1, so each average is then the total itself.
std::vector<double> movingAverage(const std::vector<Point>& points, int window) {
    std::vector<double> averages;
    averages.reserve(points.size());
    double sum = 0;
    const size_t w = size_t(std::max(window, 1));
    for (size_t i = 0; i < points.size(); ++i) {
        sum += points[i].total;
        if (i >= w)
            sum -= points[i - w].total;
        averages.push_back(sum / double(std::min(i + 1, w)));
    }
    return averages;
}

// Starting at minus infinity makes the first total the first best.
std::vector<double> bestSoFar(const std::vector<Point>& points) {
    std::vector<double> best;
    best.reserve(points.size());
    double top = -std::numeric_limits<double>::infinity();
    for (const Point& p : points) {
        top = std::max(top, p.total);
        best.push_back(top);
    }
    return best;
}

// Sessions whose series fail the checks are left out of the map rather than given a wrong figure.
QHash<int, double> totals(Query& query) {
    QHash<int, double> map;
    if (!Tables::exists(query, "T_SCORES"))
        return map;
    ReadGuard guard{query};
    static const QString sql = withRules(kSelectTotals);
    query.setSql(sql);
    for (query.open(); !query.eof(); query.next())
        if (!query.isNullAt(1))
            map.insert(query.intAt(0), double(qRound64(query.doubleAt(1) * 10.0)) / 10.0);
    return map;
}

// Rows arrive ordered by date and then session key, so all the series of one session follow each
// other and gather in the last record.
QByteArray csv(Query& query, const Filter& filter) {
    struct Record {
        int session = 0;
        DateValue date;
        QString weapon, event;
        std::vector<std::pair<int, double>> series; // NaN points: not known
        bool unreadable = false;                    // a series without a number a format may have
        // Starts at 0 and becomes empty as soon as one series has inner tens that are not known.
        std::optional<int> innerTens = 0;
    };
    std::vector<Record> records;
    int seriesColumns = 0;
    if (Tables::exists(query, "T_SCORES")) {
        ReadGuard guard{query};
        static const QString sql = withRules(kSelectCsv);
        query.setSql(sql);
        // kSelectCsv always reads :idepreuve, and 0 selects every event. When one event is asked,
        // bindFilter binds it again with the same value.
        query.bindInt("idepreuve", std::max(filter.event, 0));
        bindFilter(query, filter);
        for (query.open(); !query.eof(); query.next()) {
            const int session = query.intAt(0);
            if (records.empty() || records.back().session != session)
                records.push_back({session, query.dateAt(1), query.textAt(2), query.textAt(3), {}, false, 0});
            Record& r = records.back();
            // A series number that fails its check makes the whole record unreadable: its total
            // and inner tens are written empty, while its other series are still written.
            if (query.isNullAt(4)) {
                r.unreadable = true;
                continue;
            }
            const int serie = query.intAt(4);
            // NaN stands for points that failed their check.
            r.series.emplace_back(serie, query.isNullAt(5) ? qQNaN() : query.doubleAt(5));
            if (query.isNullAt(6))
                r.innerTens.reset();
            else if (r.innerTens)
                *r.innerTens += query.intAt(6);
            // The highest series number sets how many series columns every record gets. The check
            // keeps it at MaxSeries or below.
            seriesColumns = std::max(seriesColumns, serie);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    QStringList titles{Text::Titles.at(0), Text::Titles.at(1), Text::Titles.at(2)};
    for (int s = 1; s <= seriesColumns; ++s)
        titles << Text::SeriesTitle.arg(s);
    titles << Text::Titles.at(3) << Text::Titles.at(4);
    writer.addRecord(titles, titles.size());
    for (const Record& r : records) {
        writer.addFormatted(Formats::shortDate(r.date));
        writer.add(r.weapon, true);
        writer.add(r.event, true);
        // An unreadable record starts its total at NaN, so the total stays NaN.
        double total = r.unreadable ? qQNaN() : 0.0;
        std::vector<QString> series;
        // A column for a series the session lacks stays an empty string.
        series.resize(size_t(seriesColumns));
        for (const auto& [serie, points] : r.series) {
            if (serie >= 1 && serie <= seriesColumns)
                series[size_t(serie - 1)] = Formats::upTo(points, 1);
            // Once a series is not known, neither is the total.
            total = std::isnan(points) || std::isnan(total) ? qQNaN() : tenthsSum(total, points);
        }
        for (const QString& s : series)
            writer.addFormatted(s);
        // The inner tens are written empty when they are not known or the record is unreadable.
        writer.addFormatted(r.innerTens && !r.unreadable ? QString::number(*r.innerTens) : QString());
        writer.addFormatted(Formats::upTo(total, 1));
        writer.endRecord();
    }
    writer.finish();
    return bytes;
}

} // namespace Progression
