// SPDX-License-Identifier: GPL-3.0-or-later
// The score tables and their statements.
#include "ScoreStore.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

#include <limits>

namespace {

// At most one row is read: RowRead::openByKey opens the row for the event's key.
const QString kSelectFormat = QStringLiteral(R"sql(
SELECT F_series, F_coups, F_decimal, F_maxcoup
FROM T_FORMATS
WHERE F_idepreuve = :idepreuve
)sql");

// INSERT OR REPLACE: saving a format again replaces any row it conflicts with instead of failing.
const QString kSaveFormat = QStringLiteral(R"sql(
INSERT OR REPLACE INTO T_FORMATS (F_idepreuve, F_series, F_coups, F_decimal, F_maxcoup)
VALUES (:idepreuve, :series, :coups, :decimal, :maxcoup)
)sql");

// What is not a number is read as NULL, an inner tens left empty as none.
const QString kSelectSeries = QStringLiteral(R"sql(
SELECT CASE WHEN typeof(F_serie) = 'integer' THEN F_serie END,
       CASE WHEN typeof(F_points) IN ('integer', 'real') THEN F_points END,
       CASE WHEN F_mouches IS NULL THEN 0 WHEN typeof(F_mouches) = 'integer' THEN F_mouches END
FROM T_SCORES
WHERE F_idsession = :idsession
ORDER BY F_serie
)sql");

// A session's groups, by key.
const QString kSelectGroups = QStringLiteral(R"sql(
SELECT F_distance, F_taille, F_coups
FROM T_GROUPEMENTS
WHERE F_idsession = :idsession
ORDER BY F_idx
)sql");

const QString kInsertSeries = QStringLiteral(R"sql(
INSERT INTO T_SCORES (F_idsession, F_serie, F_points, F_mouches)
VALUES (:idsession, :serie, :points, :mouches)
)sql");

const QString kInsertGroup = QStringLiteral(R"sql(
INSERT INTO T_GROUPEMENTS (F_idsession, F_distance, F_taille, F_coups)
VALUES (:idsession, :distance, :taille, :coups)
)sql");

// Both deletes are used by write() before it inserts and by removeForSession().
const QString kDeleteSeries = QStringLiteral("DELETE FROM T_SCORES WHERE F_idsession = :idsession");
const QString kDeleteGroups = QStringLiteral("DELETE FROM T_GROUPEMENTS WHERE F_idsession = :idsession");

// Sets the statement, binds one key and runs it on the caller's query.
void runForKey(Query& query, const QString& sql, const char* name, int key) {
    query.setSql(sql);
    query.bindInt(name, key);
    query.exec();
}

} // namespace

// Summed in whole tenths. An implausible value makes the total NaN rather than a partial figure,
// and NaN counts as implausible because it fails both comparisons. Any unreadable series does the
// same.
double SessionScores::total() const {
    qint64 tenths = 0;
    for (const SeriesScore& s : series) {
        if (!ScoreRules::plausiblePoints(s.points))
            return std::numeric_limits<double>::quiet_NaN();
        tenths += qRound64(s.points * 10.0);
    }
    return unreadableSeries > 0 ? std::numeric_limits<double>::quiet_NaN() : double(tenths) / 10.0;
}

// The -1 that read() stores for unknown inner tens fails plausibleInnerTens, so the result is
// nullopt.
std::optional<int> SessionScores::innerTens() const {
    int count = 0;
    for (const SeriesScore& s : series) {
        if (!ScoreRules::plausibleInnerTens(s.innerTens))
            return std::nullopt;
        count += s.innerTens;
    }
    return unreadableSeries > 0 ? std::nullopt : std::optional(count);
}

// The average over the shots of the series present: 3 series of 10 shots totalling 291 gives 9.7.
// A NaN total gives NaN, and no series gives 0.
double SessionScores::averagePerShot(const EventFormat& format) const {
    const int shots = int(series.size()) * format.shots;
    return shots > 0 ? total() / shots : 0;
}

// Lists the series whose number lies outside 1 to format.series or whose points or inner tens fail
// checkSeries. A number appears once for each stored series that has it.
std::vector<int> SessionScores::seriesOutsideFormat(const EventFormat& format) const {
    std::vector<int> outside;
    for (const SeriesScore& s : series) {
        if (s.serie < 1 || s.serie > format.series ||
            ScoreRules::checkSeries(format, s.points, s.innerTens) != ScoreRules::SeriesFault::None)
            outside.push_back(s.serie);
    }
    return outside;
}

namespace ScoreStore {

// nullopt when there is no T_FORMATS table, no row for the event, or a row that fails the check.
std::optional<EventFormat> format(Query& query, int event) {
    if (!Tables::exists(query, "T_FORMATS"))
        return std::nullopt;
    ReadGuard guard{query};
    if (!RowRead::openByKey(query, kSelectFormat, "idepreuve", event))
        return std::nullopt;
    // A format no one could have typed is no format: nothing is sized by its numbers.
    if (!ScoreRules::plausibleFormat(query.int64At(0), query.int64At(1), query.doubleAt(3)))
        return std::nullopt;
    EventFormat f;
    f.event = event;
    f.series = query.intAt(0);
    f.shots = query.intAt(1);
    // Any nonzero stored value counts as decimal.
    f.decimal = query.intAt(2) != 0;
    f.maxShot = query.doubleAt(3);
    return f;
}

void saveFormat(Query& query, const EventFormat& format) {
    // Creates the score tables first when they are missing.
    Tables::create(query, Schema::Feature::Scores);
    query.setSql(kSaveFormat);
    query.bindInt("idepreuve", format.event);
    query.bindInt("series", format.series);
    query.bindInt("coups", format.shots);
    query.bindInt("decimal", format.decimal ? 1 : 0);
    query.bindDouble("maxcoup", format.maxShot);
    query.exec();
}

// A series whose number fails its check is counted in unreadableSeries and not kept. Points or
// inner tens that fail become NaN or -1, so the series still keeps its place.
SessionScores read(Query& query, int session) {
    SessionScores scores;
    if (Tables::exists(query, "T_SCORES")) {
        ReadGuard guard{query};
        query.setSql(kSelectSeries);
        query.bindInt("idsession", session);
        for (query.open(); !query.eof(); query.next()) {
            // A number that is not an integer arrives as NULL and becomes 0, which fails
            // plausibleSerie.
            const qint64 serie = query.isNullAt(0) ? 0 : query.int64At(0);
            if (!ScoreRules::plausibleSerie(serie)) {
                ++scores.unreadableSeries;
                continue;
            }
            const double points = query.isNullAt(1) ? qQNaN() : query.doubleAt(1);
            const qint64 inner = query.isNullAt(2) ? -1 : query.int64At(2);
            scores.series.push_back({int(serie), ScoreRules::plausiblePoints(points) ? points : qQNaN(),
                                     ScoreRules::plausibleInnerTens(inner) ? int(inner) : -1});
        }
    }
    if (Tables::exists(query, "T_GROUPEMENTS")) {
        ReadGuard guard{query};
        query.setSql(kSelectGroups);
        query.bindInt("idsession", session);
        for (query.open(); !query.eof(); query.next())
            scores.groups.push_back({query.doubleAt(0), query.doubleAt(1), query.intAt(2)});
    }
    return scores;
}

// Empty scores only delete the session's rows, so a logbook without score tables gets none
// created.
void write(Query& query, int session, const SessionScores& scores) {
    if (scores.isEmpty()) {
        removeForSession(query, session);
        return;
    }
    Tables::create(query, Schema::Feature::Scores);
    // Everything stored for the session is deleted before inserting, so write() replaces the
    // session's scores as a whole.
    runForKey(query, kDeleteSeries, "idsession", session);
    runForKey(query, kDeleteGroups, "idsession", session);
    for (const SeriesScore& s : scores.series) {
        query.setSql(kInsertSeries);
        query.bindInt("idsession", session);
        query.bindInt("serie", s.serie);
        query.bindDouble("points", s.points);
        query.bindInt("mouches", s.innerTens);
        query.exec();
    }
    for (const ShotGroup& g : scores.groups) {
        query.setSql(kInsertGroup);
        query.bindInt("idsession", session);
        query.bindDouble("distance", g.distance);
        query.bindDouble("taille", g.size);
        // A group with no shot count, 0 or below, stores NULL.
        if (g.shots > 0)
            query.bindInt("coups", g.shots);
        else
            query.bindNull("coups");
        query.exec();
    }
}

// Each table is checked first, so a logbook without it is not touched.
void removeForSession(Query& query, int session) {
    if (Tables::exists(query, "T_SCORES"))
        runForKey(query, kDeleteSeries, "idsession", session);
    if (Tables::exists(query, "T_GROUPEMENTS"))
        runForKey(query, kDeleteGroups, "idsession", session);
}

} // namespace ScoreStore

// The scores are written first, then the removed pictures deleted, then the added pictures stored.
void ScoresEdit::save(Query& query, int session) const {
    ScoreStore::write(query, session, scores);
    for (const int key : removedPictures)
        Documents::remove(query, key);
    // The structured binding copies each pair, so setting the session and weapon does not change
    // addedPictures.
    for (auto [document, content] : addedPictures) {
        document.session = session;
        document.weapon = -1;
        Documents::add(query, document, content);
    }
}
