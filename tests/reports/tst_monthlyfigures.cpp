// SPDX-License-Identifier: GPL-3.0-or-later
// The charts' figures read from small logbooks: months of a scope, period bounds, stored date
// forms, ammunition cost, and the counts since each cleaning against the maintenance panel.

#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "reports/MonthlyFigures.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Fixtures::Arme;
using Fixtures::Session;
using Values = QList<double>;

namespace {

// Month dates become "yyyy-MM" keys so they compare directly with the string lists in the data
// rows.
QStringList monthKeys(const MonthlyFigures::Months& m) {
    QStringList keys;
    for (const QDate& month : m.months)
        keys << month.toString(QStringLiteral("yyyy-MM"));
    return keys;
}

// Copies any numeric vector into QList<double>, so integer session counts and double costs compare
// against the same Values columns.
template <typename T> Values values(const std::vector<T>& v) {
    return Values(v.begin(), v.end());
}

} // namespace

class TestMonthlyFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void months_data();
    void months();
    void shotsAreSplitByWeapon();
    void emptyLogbookHasNoFigures_data();
    void emptyLogbookHasNoFigures();
    void cleaningCountsFollowTheMaintenanceCounters_data();
    void cleaningCountsFollowTheMaintenanceCounters();

private:
    // fixture_ owns the temporary folder, the logbook and its path. dir_, logbook_ and path_ point
    // into it and stay valid only while it lives.
    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    QTemporaryDir* dir_ = nullptr;
    Logbook* logbook_ = nullptr;
    LogbookViews* views_ = nullptr;
    QString path_;
    int first_ = 0;
    int second_ = 0;
    // Two weapons whose sessions cross a year, a month without a session, dates in every stored
    // form, a dear and a mispriced ammunition; a third weapon cleaned along the way.
    void fill();
};

void TestMonthlyFigures::initTestCase() {
    useFrenchLocale();
}

void TestMonthlyFigures::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    dir_ = &fixture_->dir;
    logbook_ = &fixture_->logbook;
    // views_ is built on the fixture's logbook and owned here. cleanup() deletes it inside the
    // callback given to tearDownThenCheck on the fixture.
    views_ = new LogbookViews(*logbook_);
    path_ = fixture_->path;
}

void TestMonthlyFigures::cleanup() {
    tearDownThenCheck(fixture_, [&] {
        delete views_;
        views_ = nullptr;
    });
}

// Only the first two weapon ids are kept. The third weapon is needed only for the weapons list and
// its thresholds 30, 40 and 50.
void TestMonthlyFigures::fill() {
    first_ = Fixtures::addArme(path_, Arme{});
    second_ = Fixtures::addArme(path_, Arme{QStringLiteral("CZ"), QStringLiteral("457")});
    Fixtures::addArme(path_,
                      Arme{QStringLiteral("Tikka"), QStringLiteral("T3x"), QStringLiteral("B"), 30, 40, 50});
    // One ammunition costs 0.5 a shot; the other has a negative price, and the expected costs show
    // it adds nothing.
    const int priced = Fixtures::insert(path_, "T_MUNITIONS", {{"F_prixunitaire", "0.5"}});
    const int mispriced = Fixtures::insert(path_, "T_MUNITIONS", {{"F_prixunitaire", "-1"}});
    // An ammunition of -1 means the session uses none, so it adds shots but no cost.
    const auto add = [&](int weapon, const QDate& date, int shots, int ammunition = -1) {
        Fixtures::addSession(path_, Session{weapon, date, shots, ammunition});
    };
    add(first_, QDate(2025, 12, 31), 7);
    add(first_, QDate(2026, 1, 15), 10, priced);
    add(first_, QDate(2026, 3, 31), 20, mispriced);
    add(second_, QDate(2026, 1, 1), 3, priced);
    add(second_, QDate(2026, 3, 1), 5, priced);
    // February holds only dates in the other forms: ISO texts and a day count.
    const auto addRaw = [&](const QString& date, int shots, int ammunition) {
        Fixtures::insert(path_, "T_SESSIONS",
                         {{"F_idarme", QString::number(first_)},
                          {"F_date", date},
                          {"F_tirs", QString::number(shots)},
                          {"F_idmunition", QString::number(ammunition)}});
    };
    addRaw(QStringLiteral("'2026-02-20'"), 4, -1);
    addRaw(QStringLiteral("'2026-02-21 14:30:00'"), 6, priced);
    // The day-count form is whatever DateValue::fromDate gives for 10 February, inserted unquoted
    // as a number.
    addRaw(QString::number(DateValue::fromDate(QDate(2026, 2, 10)).days()), 8, -1);
    // This row has an unparseable date and 100 shots; none of the expected totals include them.
    addRaw(QStringLiteral("'pas une date'"), 100, priced);
}

void TestMonthlyFigures::months_data() {
    QTest::addColumn<int>("weapon"); // 0 all, 1 first, 2 second
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<Values>("shots");
    QTest::addColumn<Values>("sessions");
    QTest::addColumn<Values>("cost");

    const QDate endOfMarch(2026, 3, 31);
    // Worked totals. December has 7 shots with no ammunition, so cost 0. January has 10 + 3 priced
    // shots, giving 13 shots and 6.5. February has the raw forms 4 + 6 + 8 = 18 shots in 3
    // sessions, and only the 6 are priced, giving 3. March has 20 mispriced + 5 priced = 25 shots
    // and 2.5.
    QTest::newRow("all weapons, everything, every stored form")
        << 0 << int(Periods::All) << endOfMarch << QStringList{"2025-12", "2026-01", "2026-02", "2026-03"}
        << Values{7, 13, 18, 25} << Values{1, 2, 3, 2} << Values{0, 6.5, 3, 2.5};
    // With today on 31 March, the 31 December session falls outside the year, while empty February
    // is still listed between January and March.
    QTest::newRow("current year starts on the first of January")
        << 0 << int(Periods::CurrentYear) << endOfMarch << QStringList{"2026-01", "2026-02", "2026-03"}
        << Values{13, 0, 25} << Values{2, 0, 2} << Values{6.5, 0, 2.5};
    // With today on 30 March, the 20 shots of 31 March drop out. March keeps 5 shots in 1 session,
    // and its cost stays 2.5 because the dropped session was the mispriced one.
    QTest::newRow("a session after today is not counted")
        << 0 << int(Periods::CurrentYear) << endOfMarch.addDays(-1)
        << QStringList{"2026-01", "2026-02", "2026-03"} << Values{13, 0, 5} << Values{2, 0, 1}
        << Values{6.5, 0, 2.5};
    // For the first weapon, the 31 December session lies on the first day of the three months and
    // is counted.
    QTest::newRow("three months include their first day")
        << 1 << int(Periods::ThreeMonths) << endOfMarch
        << QStringList{"2025-12", "2026-01", "2026-02", "2026-03"} << Values{7, 10, 0, 20}
        << Values{1, 1, 0, 1} << Values{0, 5, 0, 0};
    // Only the second weapon's own span, January to March, is listed. Its costs are 3 × 0.5 = 1.5
    // and 5 × 0.5 = 2.5.
    QTest::newRow("one weapon, everything: months between its sessions")
        << 2 << int(Periods::All) << endOfMarch << QStringList{"2026-01", "2026-02", "2026-03"}
        << Values{3, 0, 5} << Values{1, 0, 1} << Values{1.5, 0, 2.5};
    // Three months back from 15 April covers January through April; only March holds a session,
    // yet every month of the span is kept.
    QTest::newRow("a bounded period keeps its empty months at both ends")
        << 2 << int(Periods::ThreeMonths) << QDate(2026, 4, 15)
        << QStringList{"2026-01", "2026-02", "2026-03", "2026-04"} << Values{0, 0, 5, 0} << Values{0, 0, 1, 0}
        << Values{0, 0, 2.5, 0};
    QTest::newRow("a period without a session has no month")
        << 0 << int(Periods::CurrentMonth) << QDate(2026, 2, 15) << QStringList() << Values() << Values()
        << Values();
}

void TestMonthlyFigures::months() {
    QFETCH(int, weapon);
    QFETCH(int, period);
    QFETCH(QDate, today);
    fill();
    QVERIFY(logbook_->open(path_));
    // Maps the column code to the fixture ids; 0 is passed as is for all weapons.
    const int weaponId = weapon == 1 ? first_ : weapon == 2 ? second_ : 0;
    const MonthlyFigures::Months m = MonthlyFigures::loadMonths(logbook_->query(), {weaponId, period, today});
    QTEST(monthKeys(m), "months");
    QTEST(values(m.totalShots()), "shots");
    QTEST(values(m.sessions), "sessions");
    QTEST(values(m.cost), "cost");
    QCOMPARE(m.isEmpty(), m.months.empty());
    // Loading must leave no transaction open on the logbook's connection.
    QVERIFY(!logbook_->connection().inTransaction());
}

void TestMonthlyFigures::shotsAreSplitByWeapon() {
    fill();
    QVERIFY(logbook_->open(path_));
    const MonthlyFigures::Months m =
        MonthlyFigures::loadMonths(logbook_->query(), {0, Periods::All, QDate(2026, 3, 31)});
    // Only the two weapons with sessions get a series. Each series has one value per month of the
    // scope, zero where the weapon fired nothing. Their sums, 7, 13, 18 and 25, are the total
    // shots above.
    QCOMPARE(int(m.shotsByWeapon.size()), 2);
    QCOMPARE(m.shotsByWeapon[0].weaponId, first_);
    QCOMPARE(values(m.shotsByWeapon[0].shots), (Values{7, 10, 18, 20}));
    QCOMPARE(m.shotsByWeapon[1].weaponId, second_);
    QCOMPARE(values(m.shotsByWeapon[1].shots), (Values{0, 3, 0, 5}));

    // Named and coloured as in the weapons list, in its order.
    const std::vector<MonthlyFigures::Weapon> weapons = MonthlyFigures::loadWeapons(logbook_->query());
    // All three weapons are listed, including the one without sessions. The third entry is the
    // weapon built with thresholds 30, 40 and 50.
    QCOMPARE(int(weapons.size()), 3);
    QCOMPARE(weapons[0].name, QStringLiteral("CZ - 457"));
    QCOMPARE(weapons[1].id, first_);
    QCOMPARE(weapons[2].moderatorThreshold, 50);
}

void TestMonthlyFigures::emptyLogbookHasNoFigures_data() {
    QTest::addColumn<int>("period");
    // Iterates every period value from CurrentMonth to All as consecutive integers.
    for (int period = Periods::CurrentMonth; period <= Periods::All; ++period)
        QTest::addRow("period %d", period) << period;
}

void TestMonthlyFigures::emptyLogbookHasNoFigures() {
    QFETCH(int, period);
    // fill() is not called, so the logbook is empty. loadCleaning is asked for weapon id 1, which
    // has no sessions.
    QVERIFY(logbook_->open(path_));
    const MonthlyFigures::Scope scope{0, period, QDate(2026, 3, 31)};
    QVERIFY(MonthlyFigures::loadMonths(logbook_->query(), scope).isEmpty());
    QVERIFY(MonthlyFigures::loadCleaning(logbook_->query(), {1, period, scope.today}).isEmpty());
    QVERIFY(MonthlyFigures::loadWeapons(logbook_->query()).empty());
}

void TestMonthlyFigures::cleaningCountsFollowTheMaintenanceCounters_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("points"); // date: copper carbon moderator

    // Trace with thresholds 30, 40 and 50. Carbon goes 15, then 15 + 5 + 7 = 27, then 39, then 48.
    // Copper restarts at the 10 January cleaning, dropping both shots of that day, then runs 12
    // and 21. The moderator restarts on 20 January, then shows 9.
    const QStringList all{"2026-01-01: 0 0 0", "2026-01-05: 15 15 15", "2026-01-10: 0 27 27",
                          "2026-01-20: 12 39 0", "2026-02-01: 21 48 9"};
    QTest::newRow("everything") << int(Periods::All) << QDate(2026, 2, 15) << all;
    // The period shows its own dates, with the counts carried from before it.
    QTest::newRow("current month carries what came before")
        << int(Periods::CurrentMonth) << QDate(2026, 2, 15) << QStringList{all.last()};
    // March has no session, so the period yields no point at all.
    QTest::newRow("no session in the period")
        << int(Periods::CurrentMonth) << QDate(2026, 3, 15) << QStringList();
}

void TestMonthlyFigures::cleaningCountsFollowTheMaintenanceCounters() {
    QFETCH(int, period);
    QFETCH(QDate, today);
    const int weapon = Fixtures::addArme(
        path_, Arme{QStringLiteral("Tikka"), QStringLiteral("T3x"), QStringLiteral("A"), 30, 40, 50});
    // copper sets decuivrant and moderator sets cleanemds on the session; sessions are added in
    // date order.
    const auto add = [&](int day, int month, int shots, bool copper = false, bool moderator = false) {
        Session s{weapon, QDate(2026, month, day), shots};
        s.decuivrant = copper;
        s.cleanemds = moderator;
        Fixtures::addSession(path_, s);
    };
    add(1, 1, 10);
    add(5, 1, 15);
    add(10, 1, 5, true);
    add(10, 1, 7); // fired on the day of the cleaning: not counted after it
    add(20, 1, 12, false, true);
    add(1, 2, 9);
    QVERIFY(logbook_->open(path_));

    const MonthlyFigures::Cleaning c =
        MonthlyFigures::loadCleaning(logbook_->query(), {weapon, period, today});
    QStringList points;
    // Formats each point as the "date: copper carbon moderator" strings of the data column.
    for (const MonthlyFigures::CleaningPoint& p : c.points)
        points << QStringLiteral("%1: %2 %3 %4")
                      .arg(p.date.date().toString(Qt::ISODate))
                      .arg(p.copper)
                      .arg(p.carbon)
                      .arg(p.moderator);
    QTEST(points, "points");
    // The weapon's last three Arme values come back as the copper, carbon and moderator
    // thresholds.
    QCOMPARE(c.copperThreshold, 30);
    QCOMPARE(c.carbonThreshold, 40);
    QCOMPARE(c.moderatorThreshold, 50);

    // The last count of the whole history is the one the maintenance panel shows.
    if (period == Periods::All) {
        // The maintenance panel gets the same thresholds. Column 1 of rows 0, 1 and 2 must hold
        // the last point's copper, carbon and moderator counts.
        views_->loadMaintenance(weapon, 30, 40, 50);
        const MonthlyFigures::CleaningPoint& last = c.points.back();
        QCOMPARE(views_->maintenance().cell(0, 1), QString::number(last.copper));
        QCOMPARE(views_->maintenance().cell(1, 1), QString::number(last.carbon));
        QCOMPARE(views_->maintenance().cell(2, 1), QString::number(last.moderator));
    }
}

QTEST_GUILESS_MAIN(TestMonthlyFigures)
#include "tst_monthlyfigures.moc"
