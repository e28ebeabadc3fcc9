// SPDX-License-Identifier: GPL-3.0-or-later
// Scores without windows: the format rules, angles, seasons and bests, the tables created by the
// first write only, a format changed after scores were kept, deletes in one write, the CSV.
#include "catalogs/CatalogRecords.h"
#include "data/Database.h"
#include "records/SessionRecord.h"
#include "records/WeaponRecord.h"
#include "scores/Progression.h"
#include "scores/ScoreStore.h"
#include "support/Csv.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"

#include <QTest>

using Fault = ScoreRules::SeriesFault;
// Registering SeriesFault as a metatype is what lets the data-driven test below use it as a column
// type in addColumn and QFETCH.
Q_DECLARE_METATYPE(ScoreRules::SeriesFault)

namespace {

// Takes maxShot from ScoreRules::defaultMaxShot, so the expected faults follow whatever per-shot
// maximum the rules use. The rows below imply 10.9 for decimal points (10 shots, 109.0 allowed,
// 109.1 over) and 10 for whole points (100 allowed, 101 over). The event key is left at its
// default.
EventFormat format(int series, int shots, bool decimal) {
    EventFormat f;
    f.series = series;
    f.shots = shots;
    f.decimal = decimal;
    f.maxShot = ScoreRules::defaultMaxShot(decimal);
    return f;
}

// Only the date and the total are set. The session and series count keep their defaults, which is
// enough for the Progression functions that read only these two fields.
Progression::Point point(const QDate& day, double total) {
    Progression::Point p;
    p.date = DateValue::fromDate(day);
    p.total = total;
    return p;
}

} // namespace

// Every test gets a fresh LogbookFixture from init() holding one weapon and the event "10 m
// Carabine". Rows are written straight into the file before the logbook is opened, so each test
// calls f_->open() itself. cleanup() tears the fixture down and checks it.
class TestScores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The French locale is what gives the comma decimals ("195,5") and the dd/MM/yyyy dates that
    // the CSV and total expectations rely on.
    void initTestCase() { useFrenchLocale(); }
    void init() {
        // Both keys are inserted into the closed file at f_->path. Nothing in the fixture holds
        // scores, groups or formats yet.
        f_ = std::make_unique<LogbookFixture<>>();
        weapon_ = Fixtures::addArme(f_->path, {});
        event_ = Fixtures::insert(f_->path, "T_EPREUVES", {{"F_epreuve", "'10 m Carabine'"}});
    }
    void cleanup() { tearDownThenCheck(f_); }

    void seriesAgainstTheirFormat_data();
    void seriesAgainstTheirFormat();
    void groupsAsAngles_data();
    void groupsAsAngles();
    void bestsAndSeasonEdges_data();
    void bestsAndSeasonEdges();
    void movingAverageAndBestSoFar();
    void anOldLogbookIsUnchangedUntilTheFirstWrite();
    void aFormatChangedAfterScoresKeepsThem();
    void deletesTakeScoresGroupsAndPicturesInOneWrite();
    void progressionReadsOneEventInDateOrder();
    void csvHasEverySeriesAndTheTotal();

private:
    // Runs ScoresEdit::save for one session inside a single Update write and returns whether that
    // write succeeded. The second argument is empty here. The failing delete further down passes
    // "Erreur : " and expects a plain message.
    bool save(int session, const ScoresEdit& edit) {
        return f_->logbook.write(Logbook::WriteKind::Update, QString(),
                                 [&](Query& q) { edit.save(q, session); });
    }
    // Builds an edit with the given series and groups and no added pictures. Each series is
    // {number, points, inner tens} and each group is {distance, size, shots}.
    ScoresEdit scored(std::vector<SeriesScore> series, std::vector<ShotGroup> groups = {}) {
        ScoresEdit edit;
        edit.scores.series = std::move(series);
        edit.scores.groups = std::move(groups);
        return edit;
    }

    std::unique_ptr<LogbookFixture<>> f_;
    int weapon_ = -1, event_ = -1;
};

// Each row checks one series on its own. From these rows: decimal points may keep tenths but not
// hundredths (104.75 is TooFine), whole points refuse any fraction (95.5 is NotWhole), and inner
// tens may not exceed the shot count (6 with 5 shots). Zero is accepted and a negative total is
// refused before anything else.
void TestScores::seriesAgainstTheirFormat_data() {
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<int>("shots");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("innerTens");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("decimal, the maximum") << true << 10 << 109.0 << 10 << Fault::None;
    QTest::newRow("decimal, a tenth over") << true << 10 << 109.1 << 0 << Fault::OverMaximum;
    QTest::newRow("decimal, tenths kept") << true << 10 << 104.7 << 3 << Fault::None;
    QTest::newRow("decimal, hundredths") << true << 10 << 104.75 << 0 << Fault::TooFine;
    QTest::newRow("whole, the maximum") << false << 10 << 100.0 << 0 << Fault::None;
    QTest::newRow("whole, one over") << false << 10 << 101.0 << 0 << Fault::OverMaximum;
    QTest::newRow("whole, decimals refused") << false << 10 << 95.5 << 0 << Fault::NotWhole;
    QTest::newRow("25 m: 5 shots") << false << 5 << 50.0 << 5 << Fault::None;
    QTest::newRow("25 m: more inner tens than shots") << false << 5 << 50.0 << 6 << Fault::InnerTensTooMany;
    QTest::newRow("negative") << false << 10 << -1.0 << 0 << Fault::Negative;
    QTest::newRow("zero") << true << 10 << 0.0 << 0 << Fault::None;
}

void TestScores::seriesAgainstTheirFormat() {
    QFETCH(bool, decimal);
    QFETCH(int, shots);
    QFETCH(double, points);
    QFETCH(int, innerTens);
    QFETCH(Fault, fault);
    // The series count is fixed at 6 for every row, since only the shot count and the decimal flag
    // vary between rows.
    QCOMPARE(ScoreRules::checkSeries(format(6, shots, decimal), points, innerTens), fault);
}

// Size is in millimetres and distance in metres, so mrad is size / distance; for example 50 / 300
// = 0.16667. MOA is mrad × 3.4377, so 0.16667 gives 0.57295. Doubling the distance halves both
// angles, and a zero distance yields 0 for both rather than a division by zero.
void TestScores::groupsAsAngles_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("moa");
    QTest::addColumn<double>("mrad");
    QTest::newRow("1 MOA at 100 m") << 29.089 << 100.0 << 1.0 << 0.29089;
    QTest::newRow("1 mrad at 100 m") << 100.0 << 100.0 << 3.4377 << 1.0;
    QTest::newRow("same size twice as far") << 29.089 << 200.0 << 0.5 << 0.145445;
    QTest::newRow("50 mm at 300 m") << 50.0 << 300.0 << 0.57295 << 0.16667;
    QTest::newRow("no distance") << 30.0 << 0.0 << 0.0 << 0.0;
}

void TestScores::groupsAsAngles() {
    QFETCH(double, size);
    QFETCH(double, distance);
    QFETCH(double, moa);
    QFETCH(double, mrad);
    // Compares within 1e-4 and prints the computed MOA on failure, since the expected values are
    // rounded.
    QVERIFY2(qAbs(ScoreRules::moa(size, distance) - moa) < 1e-4,
             qPrintable(QString::number(ScoreRules::moa(size, distance))));
    QVERIFY(qAbs(ScoreRules::mrad(size, distance) - mrad) < 1e-4);
}

// The season edges in these rows run from 1 September to 31 August. On 31/08/2025 the season began
// on 01/09/2024, so the season best is max(570, 580) = 580. One day later a new season holds only
// the 590.
void TestScores::bestsAndSeasonEdges_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<double>("season");
    QTest::addColumn<QDate>("seasonStart");
    // Totals: 580 on 31/08/2025, 590 on 01/09/2025, 570 on 01/09/2024, 600 on 15/06/2023.
    QTest::newRow("31 August: the season that ends") << QDate(2025, 8, 31) << 580.0 << QDate(2024, 9, 1);
    QTest::newRow("1 September: a new season") << QDate(2025, 9, 1) << 590.0 << QDate(2025, 9, 1);
    QTest::newRow("in the winter after") << QDate(2026, 1, 10) << 590.0 << QDate(2025, 9, 1);
    QTest::newRow("a season with one score so far") << QDate(2024, 12, 1) << 570.0 << QDate(2024, 9, 1);
}

void TestScores::bestsAndSeasonEdges() {
    QFETCH(QDate, today);
    QFETCH(double, season);
    QFETCH(QDate, seasonStart);
    // The 600 from 2023 comes before every "today", so it is the personal best in all rows while
    // never being a season best here.
    std::vector<Progression::Point> points{point(QDate(2023, 6, 15), 600), point(QDate(2024, 9, 1), 570),
                                           point(QDate(2025, 8, 31), 580), point(QDate(2025, 9, 1), 590)};
    QCOMPARE(ScoreRules::seasonStart(today), seasonStart);
    // A season ends one day before the next one starts; for example 01/09/2024 gives 31/08/2025.
    QCOMPARE(ScoreRules::seasonEnd(today), seasonStart.addYears(1).addDays(-1));
    // Only the sessions up to today count for a season that has not ended.
    std::vector<Progression::Point> shot;
    for (const auto& p : points)
        if (p.date.date() <= today)
            shot.push_back(p);
    // bests() receives today to pick the current season, while the points passed to it are already
    // cut to today.
    const Progression::Bests b = Progression::bests(shot, today);
    // Both bests are dereferenced, so they must be present whenever at least one point falls in
    // the season.
    QCOMPARE(*b.personal, 600.0);
    QCOMPARE(*b.season, season);
}

void TestScores::movingAverageAndBestSoFar() {
    // All seven totals share one day, so only their order matters here.
    std::vector<Progression::Point> points;
    for (double total : {500.0, 510.0, 490.0, 520.0, 530.0, 540.0, 480.5})
        points.push_back(point(QDate(2025, 1, 1), total));
    // With a window of 5 the average uses the points available until the window fills. Index 0 is
    // 500, index 1 is (500+510)/2 = 505, and index 4 is (500+510+490+520+530)/5 = 510.
    const std::vector<double> average = Progression::movingAverage(points, 5);
    QCOMPARE(average.front(), 500.0);
    QCOMPARE(average[1], 505.0);
    QCOMPARE(average[4], 510.0);
    QCOMPARE(average[6], (490.0 + 520 + 530 + 540 + 480.5) / 5);
    // bestSoFar is a running maximum: the 490 keeps 510 and the 480.5 keeps 540.
    QCOMPARE(Progression::bestSoFar(points), (std::vector<double>{500, 510, 510, 520, 530, 540, 540}));
    // lastFive is the mean of the last five totals, the same value as the moving average's last
    // entry. With only two points, lastFiveCount drops to 2 and the mean is 505.
    const Progression::Bests b = Progression::bests(points, QDate(2025, 1, 2));
    QCOMPARE(b.lastFiveCount, 5);
    QCOMPARE(*b.lastFive, average[6]);
    const Progression::Bests two = Progression::bests({points[0], points[1]}, QDate(2025, 1, 2));
    QCOMPARE(two.lastFiveCount, 2);
    QCOMPARE(*two.lastFive, 505.0);
    // With no points at all, the personal best is absent rather than zero.
    QVERIFY(!Progression::bests({}, QDate(2025, 1, 2)).personal);
}

void TestScores::anOldLogbookIsUnchangedUntilTheFirstWrite() {
    const int session = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 60});
    // Dropping the three score tables and then running VACUUM gives a logbook without scores. Its
    // bytes are captured only after the rebuild.
    Fixtures::exec(f_->path, "DROP TABLE T_FORMATS; DROP TABLE T_SCORES; DROP TABLE T_GROUPEMENTS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(f_->path);
    QVERIFY(f_->open());
    Query& q = f_->logbook.query();
    // Without the tables every read returns nothing: no format, no scores, no points and no
    // totals. The test expects no failure and no table created.
    QVERIFY(!ScoreStore::format(q, event_));
    QVERIFY(ScoreStore::read(q, session).isEmpty());
    QVERIFY(Progression::load(q, {event_, 0, {}, {}}).empty());
    QVERIFY(Progression::totals(q).isEmpty());
    // Saving a session that scores nothing, deleting one, creates nothing either.
    QVERIFY(save(session, ScoresEdit{}));
    // Key 999 names no weapon and no session, so both removals delete nothing.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(), [&](Query& query) {
        WeaponRecord::remove(query, 999);
        SessionRecord::remove(query, 999);
    }));
    f_->logbook.close();
    // A byte-for-byte comparison after close proves that neither the reads, the empty save nor the
    // empty deletes changed the file.
    QCOMPARE(Fixtures::fileBytes(f_->path), before);

    // The first series written brings the three tables, as the template has them.
    QVERIFY(f_->open());
    // A single series must create all three tables, while only T_SCORES receives a row.
    QVERIFY(save(session, scored({{1, 98.5, 2}})));
    QCOMPARE(f_->count("T_SCORES"), 1);
    QCOMPARE(f_->count("T_FORMATS"), 0);
    QCOMPARE(f_->count("T_GROUPEMENTS"), 0);
    const QString sqlOf = "SELECT sql FROM sqlite_master WHERE name = '%1'";
    const QString templ = Fixtures::templatePath();
    for (const char* table : {"T_FORMATS", "T_SCORES", "T_GROUPEMENTS"}) {
        // Whitespace is simplified and "IF NOT EXISTS " is removed on both sides, so only the
        // table definitions themselves must match the template.
        const auto simplified = [](QVariant v) { return v.toString().simplified().remove("IF NOT EXISTS "); };
        QCOMPARE(simplified(f_->stored(sqlOf.arg(table))),
                 simplified(Fixtures::scalar(templ, sqlOf.arg(table))));
    }
}

void TestScores::aFormatChangedAfterScoresKeepsThem() {
    // The sixth field ties the session to event_, which the format below belongs to.
    const int session = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 60, -1, -1, event_});
    QVERIFY(f_->open());
    EventFormat decimal = format(6, 10, true);
    decimal.event = event_;
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(),
                              [&](Query& q) { ScoreStore::saveFormat(q, decimal); }));
    // The six series add up to 104.5+103.2+105.0+99.9+102.1+100.0 = 614.7, with 3+1+4+0+1+0 = 9
    // inner tens. The first group is 29.089 mm at 100 m with 5 shots. The second group has 0
    // shots.
    QVERIFY(
        save(session,
             scored({{1, 104.5, 3}, {2, 103.2, 1}, {3, 105.0, 4}, {4, 99.9, 0}, {5, 102.1, 1}, {6, 100.0, 0}},
                    {{100, 29.089, 5}, {50, 12.5, 0}})));
    Query& q = f_->logbook.query();
    SessionScores stored = ScoreStore::read(q, session);
    QCOMPARE(stored.total(), 614.7);
    QCOMPARE(stored.innerTens(), 9);
    // The average per shot divides by the 60 shots of the 6×10 format.
    QCOMPARE(stored.averagePerShot(decimal), 614.7 / 60);
    QVERIFY(stored.seriesOutsideFormat(decimal).empty());
    QCOMPARE(int(stored.groups.size()), 2);
    QCOMPARE(stored.groups[0].shots, 5);
    QCOMPARE(stored.groups[1].shots, 0);
    // A group given 0 shots is stored as NULL and read back as 0.
    QVERIFY(f_->stored("SELECT F_coups FROM T_GROUPEMENTS WHERE F_distance = 50").isNull());

    // Now scored in whole points over four series: the scores stay as they were, and say which
    // series no longer fit.
    EventFormat whole = format(4, 10, false);
    whole.event = event_;
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(),
                              [&](Query& query) { ScoreStore::saveFormat(query, whole); }));
    QCOMPARE(*ScoreStore::format(q, event_), whole);
    // Saving a second format for the same event replaces the first, leaving one row.
    QCOMPARE(f_->count("T_FORMATS"), 1);
    stored = ScoreStore::read(q, session);
    QCOMPARE(stored.total(), 614.7);
    QCOMPARE(stored.seriesOutsideFormat(whole), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // With 10.9 per shot the series maximum is 109, so 105.0 and 100.0 fit. Only the series with
    // tenths (1, 2, 4 and 5) are refused by whole points.
    EventFormat wider = format(6, 10, false);
    wider.maxShot = 10.9;
    QCOMPARE(stored.seriesOutsideFormat(wider), (std::vector<int>{1, 2, 4, 5}));

    // Deleting the event takes its format: a later event given the same key starts without one.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& query) { removeCatalogEntry(query, Catalogs::events(), event_); }));
    // Removing the event deletes its T_FORMATS row, yet the session's scores stay and still total
    // 614.7.
    QVERIFY(!ScoreStore::format(q, event_));
    QCOMPARE(ScoreStore::read(q, session).total(), 614.7);
}

void TestScores::deletesTakeScoresGroupsAndPicturesInOneWrite() {
    const int kept = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 60});
    const int gone = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 2), 60});
    // The second weapon's session must survive when weapon_ is deleted at the end.
    const int other = Fixtures::addArme(f_->path, {"CZ", "75"});
    const int otherSession = Fixtures::addSession(f_->path, {other, QDate(2025, 3, 3), 60});
    // The trigger aborts any session delete, so the next delete write fails partway through.
    Fixtures::exec(f_->path, "CREATE TRIGGER no_delete BEFORE DELETE ON T_SESSIONS BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END;");
    QVERIFY(f_->open());
    // Each of the three sessions gets 2 series, 1 group and 1 target picture, giving 6 scores, 3
    // groups and 3 documents.
    for (int session : {kept, gone, otherSession}) {
        ScoresEdit edit = scored({{1, 95, 1}, {2, 96, 2}}, {{25, 40, 5}});
        Document target;
        target.kind = QStringLiteral("cible");
        target.name = QStringLiteral("cible.png");
        edit.addedPictures.push_back({target, "png"});
        QVERIFY(save(session, edit));
    }
    // The target pictures are stored with F_idarme = -1, that is, attached to a session rather
    // than to a weapon.
    QCOMPARE(f_->count("T_DOCUMENTS WHERE F_genre = 'cible' AND F_idarme = -1"), 3);

    // A failing write takes nothing: the session, its scores and its pictures stay together.
    f_->seam.expectPlain();
    QVERIFY(!f_->logbook.write(Logbook::WriteKind::Delete, QStringLiteral("Erreur : "),
                               [&](Query& q) { SessionRecord::remove(q, gone); }));
    QCOMPARE(f_->count("T_SCORES"), 6);
    QCOMPARE(f_->count("T_DOCUMENTS"), 3);
    // The trigger is dropped through the logbook's own open connection, inside an Update write.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(), [](Query& q) {
        q.setSql(QStringLiteral("DROP TRIGGER no_delete"));
        q.exec();
    }));

    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& q) { SessionRecord::remove(q, gone); }));
    // Removing one session takes its 2 scores, 1 group and 1 picture and nothing else.
    QCOMPARE(f_->count("T_SCORES"), 4);
    QCOMPARE(f_->count("T_GROUPEMENTS"), 2);
    QCOMPARE(f_->count("T_DOCUMENTS"), 2);
    QCOMPARE(f_->count("T_SCORES WHERE F_idsession = " + QString::number(gone)), 0);

    // Removing weapon_ takes the remaining session on it. The other weapon's session keeps its 2
    // series.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& q) { WeaponRecord::remove(q, weapon_); }));
    QCOMPARE(f_->count("T_SCORES"), 2);
    QCOMPARE(f_->count("T_GROUPEMENTS"), 1);
    QCOMPARE(f_->count("T_DOCUMENTS"), 1);
    QCOMPARE(f_->count("T_SCORES WHERE F_idsession = " + QString::number(otherSession)), 2);
}

void TestScores::progressionReadsOneEventInDateOrder() {
    const int pistol = Fixtures::insert(f_->path, "T_EPREUVES", {{"F_epreuve", "'10 m Pistolet'"}});
    const int other = Fixtures::addArme(f_->path, {"CZ", "75"});
    // "late" and "early" are on different weapons but the same event. "early" is created second
    // with the earlier date, so the loaded order must come from the date and not the key.
    const int late = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 9, 1), 60, -1, -1, event_});
    const int early = Fixtures::addSession(f_->path, {other, QDate(2025, 8, 31), 60, -1, -1, event_});
    const int elsewhere = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 8, 1), 60, -1, -1, pistol});
    // This session has no scores and must yield no point.
    Fixtures::addSession(f_->path, {weapon_, QDate(2025, 8, 2), 60, -1, -1, event_}); // no scores
    QVERIFY(f_->open());
    QVERIFY(save(late, scored({{1, 100.5, 0}, {2, 101.2, 0}})));
    QVERIFY(save(early, scored({{1, 99, 0}})));
    QVERIFY(save(elsewhere, scored({{1, 90, 0}})));
    Query& q = f_->logbook.query();

    // The filter reads as {event, weapon, from, to}: a 0 weapon takes any weapon and empty dates
    // take any period. Of the four sessions, only the two scored ones on event_ appear. Their
    // order is by date, and late totals 100.5+101.2 = 201.7 over 2 series.
    std::vector<Progression::Point> points = Progression::load(q, {event_, 0, {}, {}});
    QCOMPARE(int(points.size()), 2);
    QCOMPARE(points[0].session, early);
    QCOMPARE(points[1].session, late);
    QCOMPARE(points[1].total, 201.7);
    QCOMPARE(points[1].seriesCount, 2);
    QCOMPARE(int(Progression::load(q, {event_, other, {}, {}}).size()), 1);
    // The last day of a period counts whole; the first day too.
    QCOMPARE(int(Progression::load(q, {event_, 0, QDate(2025, 8, 31), QDate(2025, 8, 31)}).size()), 1);
    // Event 0 takes any event: up to 31/08 this gives "early" and "elsewhere" (the 90 on the
    // pistol event). It excludes "late", and the unscored session gives no point.
    QCOMPARE(int(Progression::load(q, {0, 0, {}, QDate(2025, 8, 31)}).size()), 2);
    // totals() is keyed by session, and its values match the point totals.
    QCOMPARE(Progression::totals(q).value(late), 201.7);
}

void TestScores::csvHasEverySeriesAndTheTotal() {
    // A weapon brand starting with "=" must come out behind an apostrophe so a spreadsheet shows
    // it as text.
    Fixtures::exec(f_->path,
                   "UPDATE T_ARMES SET F_marque = '=HYPERLINK(1)' WHERE F_idx = " + QString::number(weapon_));
    const int a = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 60, -1, -1, event_});
    const int b = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 8), 60, -1, -1, event_});
    QVERIFY(f_->open());
    QVERIFY(save(a, scored({{1, 98.5, 2}, {2, 97, 1}})));
    QVERIFY(save(b, scored({{1, 100, 0}, {3, 90.1, 0}})));
    // The CSV gets one series column per series number up to the highest used by any session.
    // Session b's series 3 adds "Série 3", and cells a session lacks stay empty.
    const QList<QStringList> rows = Csv::parse(Progression::csv(f_->logbook.query(), {event_, 0, {}, {}}));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0],
             (QStringList{"Date", "Arme", "Epreuve", "Série 1", "Série 2", "Série 3", "Mouches", "Total"}));
    // Session a has 2+1 = 3 inner tens and a total of 98.5+97 = 195.5, written with a decimal
    // comma. Its weapon cell is "brand - model".
    QCOMPARE(rows[1], (QStringList{"01/03/2025", "'=HYPERLINK(1) - TRG 42", "10 m Carabine", "98,5", "97", "",
                                   "3", "195,5"}));
    // Session b has no series 2, so that cell is empty. Its total is 100+90.1 = 190.1.
    QCOMPARE(rows[2].mid(3), (QStringList{"100", "", "90,1", "0", "190,1"}));
}

QTEST_GUILESS_MAIN(TestScores)
#include "tst_scores.moc"
