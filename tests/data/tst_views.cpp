// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's views as the logbook fills them: weapons, sessions, statistics, maintenance,
// periods and number formats.

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/Teardown.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Fixtures::Arme;
using Fixtures::Session;

// Each test writes weapons and sessions straight into the fixture's file through Fixtures, then
// opens the logbook, loads a view and reads back cells, rows or keys.
class TestViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void maintenanceCounters_data();
    void maintenanceCounters();
    void weaponsByRankMakeModel();
    void rowsAreFoundByKeyAndCountedFromTheTitleRow();
    void periods_data();
    void periods();
    void periodFilterIncludesBothEnds();
    void sameDateListedByRangeInBothOrders();
    void deletedCatalogRowsShowEmptyAndCostNothing();
    void statisticsOfEmptyViewBesideHistory();
    void numberFormats_data();
    void numberFormats();
    void modelsPassTheModelTester();

private:
    // fixture_ owns the logbook and its directory. The raw pointers below point into it and are
    // set again in each init, while views_ is allocated here and deleted in cleanup.
    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedPrompt* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* logbook_ = nullptr;
    LogbookViews* views_ = nullptr;
    QString path_;
    void open() { QVERIFY(logbook_->open(path_)); }
    // Returns the text of column c for every sessions row in the order shown, so tests can check
    // both the order and the formatting.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < views_->sessions().rowCount(); ++r)
            texts << views_->sessions().text(r, c);
        return texts;
    }
};

void TestViews::initTestCase() {
    // The French locale is set once for the whole case, so dates read dd/MM/yyyy and decimals use
    // a comma, as in "22,5".
    useFrenchLocale();
}

void TestViews::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    logbook_ = &fixture_->logbook;
    // The views are built over the logbook of the fixture just created, so they must be rebuilt
    // for every test.
    views_ = new LogbookViews(*logbook_);
    path_ = fixture_->path;
}

void TestViews::cleanup() {
    // The callback deletes the views, which were built over the fixture's logbook, as part of
    // tearing that fixture down.
    tearDownThenCheck(fixture_, [&] {
        delete views_;
        views_ = nullptr;
    });
}

void TestViews::maintenanceCounters_data() {
    QTest::addColumn<int>("maxDecuivrant");
    QTest::addColumn<bool>("sessions");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<bool>("alertDecuivrant");
    QTest::addColumn<bool>("alertOthers");
    QTest::addColumn<int>("marchShots");
    // 10 Jan 50 shots, 1 Feb 100 shots with copper cleaning, 1 Mar 30 shots; other thresholds 1000.
    QTest::newRow("copper at its threshold: no alert")
        << 30 << true << QStringList{"30", "130", "130"} << false << false << 30;
    // With a threshold of 29, the same 30 shots go one past it, so only the copper alert is
    // raised.
    QTest::newRow("copper one past its threshold")
        << 29 << true << QStringList{"30", "130", "130"} << true << false << 30;
    // With no sessions every count is 0, so even a copper threshold of 0 raises no alert.
    QTest::newRow("no sessions") << 0 << false << QStringList{"0", "0", "0"} << false << false << 30;
    // The counts go on past 2 147 483 647, as the weapon's total does.
    QTest::newRow("past 2 147 483 647")
        << 30 << true << QStringList{"2147483600", "2147483700", "2147483700"} << true << true << 2147483600;
}

void TestViews::maintenanceCounters() {
    QFETCH(int, maxDecuivrant);
    QFETCH(bool, sessions);
    QFETCH(QStringList, counts);
    QFETCH(bool, alertDecuivrant);
    QFETCH(bool, alertOthers);
    QFETCH(int, marchShots);
    Arme a;
    a.maxDecuivrant = maxDecuivrant;
    const int id = Fixtures::addArme(path_, a);
    if (sessions) {
        Fixtures::addSession(path_, {id, QDate(2025, 1, 10), 50});
        Session cleaned{id, QDate(2025, 2, 1), 100};
        cleaned.decuivrant = true;
        Fixtures::addSession(path_, cleaned);
        Fixtures::addSession(path_, {id, QDate(2025, 3, 1), marchShots});
    }
    open();
    views_->clearMaintenance();
    // The first threshold is the copper one, and the two set to 1000 are the ones behind the
    // carbon and moderator alerts.
    views_->loadMaintenance(id, maxDecuivrant, 1000, 1000);
    QCOMPARE((QStringList{views_->maintenance().cell(0, 1), views_->maintenance().cell(1, 1),
                          views_->maintenance().cell(2, 1)}),
             counts);
    // The labels fix which row is which: row 0 counts from the copper cleaning and row 2 from the
    // moderator cleaning.
    QCOMPARE(views_->maintenance().cell(0, 0), QStringLiteral("Nbr. de Tirs depuis décuivrant"));
    QCOMPARE(views_->maintenance().cell(2, 0), QStringLiteral("Nbr. de Tirs depuis nettoyage MDS"));
    QCOMPARE(views_->maintenanceAlerts().copper, alertDecuivrant);
    QCOMPARE(views_->maintenanceAlerts().carbon, alertOthers);
    QCOMPARE(views_->maintenanceAlerts().moderator, alertOthers);

    // Thresholds of 0 (fields left empty) alert as soon as one shot counts.
    if (sessions) {
        views_->loadMaintenance(id, 0, 0, 0);
        QVERIFY(views_->maintenanceAlerts().copper && views_->maintenanceAlerts().carbon &&
                views_->maintenanceAlerts().moderator);
    }
}

void TestViews::weaponsByRankMakeModel() {
    // The third value is the rank. "AAA" has rank B, so it comes after every rank-A weapon, and
    // within rank A the weapons sort by make and then by model (TRG 22 before TRG 42).
    Fixtures::addArme(path_, {"AAA", "Z", "B"});
    Fixtures::addArme(path_, {"TIKKA", "T3x", "A"});
    Fixtures::addArme(path_, {"SAKO", "TRG 42", "A"});
    Fixtures::addArme(path_, {"SAKO", "TRG 22", "A"});
    open();
    views_->loadWeapons();
    QStringList names;
    for (const auto& row : views_->weapons().rows())
        names << row.name;
    QCOMPARE(names, (QStringList{"SAKO - TRG 22", "SAKO - TRG 42", "TIKKA - T3x", "AAA - Z"}));
    QCOMPARE(views_->weapons().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Liste des armes"));

    views_->clearWeapons();
    QCOMPARE(views_->weapons().rowCount(), 0);
    QCOMPARE(views_->weaponTitle().caption, QString());
    // Clearing resets the title to an empty caption and to this fixed color value.
    QCOMPARE(views_->weaponTitle().color, 6052956);
}

void TestViews::rowsAreFoundByKeyAndCountedFromTheTitleRow() {
    const int tikka = Fixtures::addArme(path_, {"TIKKA", "T3x", "B"});
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 22", "A"});
    Fixtures::addSession(path_, {tikka, QDate(2025, 3, 1)});
    const int march = Fixtures::addSession(path_, {tikka, QDate(2025, 3, 2)});
    open();
    views_->loadWeapons();
    const WeaponsModel& weapons = views_->weapons();
    // findKey gives the model row. Weapons are ordered by rank, so SAKO (A) is row 0 and TIKKA (B)
    // is row 1, and a key no weapon has, here the sum of both ids, gives -1.
    QCOMPARE(weapons.findKey(sako), 0);
    QCOMPARE(weapons.findKey(tikka), 1);
    QCOMPARE(weapons.findKey(tikka + sako), -1);
    // Grid rows count the title row as 0, so a weapon's grid row is its model row plus one: TIKKA
    // is at 2, and gridRowCount is 3 for two weapons.
    QCOMPARE(weapons.findGridRow(tikka), 2);
    QCOMPARE(weapons.findGridRow(tikka + sako), -1);
    QCOMPARE(weapons.gridRowCount(), 3);
    // The title row and the rows past the end stand for no weapon.
    QCOMPARE(weapons.keyAt(0), 0);
    QCOMPARE(weapons.keyAt(1), sako);
    QCOMPARE(weapons.keyAt(2), tikka);
    QCOMPARE(weapons.keyAt(3), 0);
    // carrier takes a model row, so -1 and 2 fall outside the two weapons, and modelRow(2) turns
    // grid row 2 into TIKKA's model row.
    QVERIFY(!weapons.carrier(-1));
    QVERIFY(!weapons.carrier(2));
    QCOMPARE(weapons.carrier(WeaponsModel::modelRow(2))->id, tikka);

    // With false the sessions are listed newest first, so the 2 March session is model row 0.
    // Model row 2 does not exist because there are only two sessions.
    views_->loadSessions(tikka, Periods::All, false, QDate(2025, 5, 31));
    QCOMPARE(views_->sessions().findKey(march), 0);
    QCOMPARE(views_->sessions().row(SessionsModel::modelRow(1))->carrier.id, march);
    QVERIFY(!views_->sessions().row(2));

    // The reference taken before clearing stays usable, and after clearing only the title row
    // remains.
    views_->clearWeapons();
    QCOMPARE(weapons.findKey(sako), -1);
    QCOMPARE(weapons.gridRowCount(), 1);
}

void TestViews::periods_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<QDate>("fin");
    const QDate t(2025, 5, 31);
    QTest::newRow("month") << t << 0 << QDate(2025, 5, 1) << t;
    // Three months back from 31 May lands on 31 February, which is clamped to the last day of the
    // month: 28 in 2025 and 29 in the leap year 2024.
    QTest::newRow("3 months clamps to February") << t << 1 << QDate(2025, 2, 28) << t;
    QTest::newRow("3 months, leap year")
        << QDate(2024, 5, 31) << 1 << QDate(2024, 2, 29) << QDate(2024, 5, 31);
    // Six months back from 31 May lands on 31 November, which clamps to 30 November 2024.
    QTest::newRow("6 months") << t << 2 << QDate(2024, 11, 30) << t;
    QTest::newRow("12 months") << t << 3 << QDate(2024, 5, 31) << t;
    QTest::newRow("year") << t << 4 << QDate(2025, 1, 1) << t;
    // The last index ignores today and spans the fixed bounds 1900-01-01 to 2999-12-31.
    QTest::newRow("all") << t << 5 << QDate(1900, 1, 1) << QDate(2999, 12, 31);
}

void TestViews::periods() {
    QFETCH(QDate, today);
    QFETCH(int, index);
    QFETCH(QDate, debut);
    QFETCH(QDate, fin);
    const Periods::Range r = Periods::range(index, today);
    QCOMPARE(r.start, debut);
    QCOMPARE(r.end, fin);
}

void TestViews::periodFilterIncludesBothEnds() {
    const int id = Fixtures::addArme(path_, {});
    // 28 Feb and 31 May are the exact ends of the three-month range counted back from 31 May,
    // while 27 Feb and 1 Jun lie one day outside it.
    for (const QDate& d : {QDate(2025, 2, 27), QDate(2025, 2, 28), QDate(2025, 5, 31), QDate(2025, 6, 1)})
        Fixtures::addSession(path_, {id, d});
    open();
    const QDate today(2025, 5, 31);
    views_->loadSessions(id, Periods::ThreeMonths, true, today);
    // With true the rows are listed oldest first and only the two ends are kept. With All and
    // false, all four rows show, newest first.
    QCOMPARE(column(0), (QStringList{"28/02/2025", "31/05/2025"}));
    views_->loadSessions(id, Periods::All, false, today);
    QCOMPARE(column(0), (QStringList{"01/06/2025", "31/05/2025", "28/02/2025", "27/02/2025"}));
}

void TestViews::sameDateListedByRangeInBothOrders() {
    const int id = Fixtures::addArme(path_, {});
    const int b = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'B'"}});
    const int a = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'A'"}});
    Session s{id, QDate(2025, 3, 1)};
    s.stand = b;
    Fixtures::addSession(path_, s);
    s.stand = a;
    Fixtures::addSession(path_, s);
    Fixtures::addSession(path_, {id, QDate(2025, 4, 1)});
    open();
    views_->loadSessions(id, Periods::All, true, QDate(2025, 5, 31));
    // Column 1 holds the range. The two 1 March sessions are ordered A before B in both
    // directions, while the session without a range moves from last to first when the order flips.
    QCOMPARE(column(1), (QStringList{"A", "B", ""}));
    views_->loadSessions(id, Periods::All, false, QDate(2025, 5, 31));
    QCOMPARE(column(1), (QStringList{"", "A", "B"}));
}

void TestViews::deletedCatalogRowsShowEmptyAndCostNothing() {
    const int id = Fixtures::addArme(path_, {});
    const int mu =
        Fixtures::insert(path_, "T_MUNITIONS",
                         {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}, {"F_prixunitaire", "0.35"}});
    const int gone = Fixtures::insert(
        path_, "T_MUNITIONS", {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}, {"F_prixunitaire", "1"}});
    const int op = Fixtures::insert(path_, "T_OPTIQUES", {{"F_marque", "'AIMPOINT'"}, {"F_modele", "'H2'"}});
    Session kept{id, QDate(2025, 3, 1), 25};
    kept.munition = mu;
    kept.optique = op;
    kept.mds = true;
    kept.meteo = "Beau";
    kept.temperature = "20 °C";
    kept.vent = "Nul";
    kept.resultat = "ligne 1\nligne 2";
    Fixtures::addSession(path_, kept);
    Session orphan{id, QDate(2025, 3, 2), 40};
    orphan.munition = gone;
    orphan.stand = 999;
    orphan.epreuve = 999;
    orphan.optique = 999;
    Fixtures::addSession(path_, orphan);
    // The orphan session points at an ammunition row deleted here and at ids 999 that exist in no
    // table.
    Fixtures::exec(path_, QStringLiteral("DELETE FROM T_MUNITIONS WHERE F_idx = %1").arg(gone));
    open();
    views_->loadSessions(id, Periods::All, true, QDate(2025, 5, 31));
    QCOMPARE(views_->sessions().rowCount(), 2);
    // The moderator column shows "X" because mds is set, and the copper column stays empty because
    // decuivrant is not.
    QCOMPARE(views_->sessions().text(0, SessionsModel::Ammunition), QStringLiteral("LAPUA - X"));
    QCOMPARE(views_->sessions().text(0, SessionsModel::Moderator), QStringLiteral("X"));
    QCOMPARE(views_->sessions().text(0, SessionsModel::Copper), QString());
    const SessionsModel::Row* first = views_->sessions().row(0);
    QCOMPARE(first->carrier.optic, QStringLiteral("AIMPOINT - H2"));
    QCOMPARE(first->carrier.weatherLine(), QStringLiteral("Météo Beau | Température 20 °C | Vent Nul"));
    QCOMPARE(first->carrier.results, QStringLiteral("ligne 1\nligne 2"));
    // The amount is shots times unit price: 25 × 0.35 = 8.75.
    QCOMPARE(Formats::fixed(views_->sessions().amount(0), 2), QStringLiteral("8,75"));

    // References that lead to no row show as empty text and cost 0. The total is therefore the
    // kept session's 8,75 alone.
    for (int c : {SessionsModel::Range, SessionsModel::Event, SessionsModel::Ammunition})
        QCOMPARE(views_->sessions().text(1, c), QString());
    QCOMPARE(views_->sessions().row(1)->carrier.optic, QString());
    QCOMPARE(Formats::fixed(views_->sessions().amount(1), 2), QStringLiteral("0,00"));
    QCOMPARE(Formats::fixed(views_->sessions().totalAmount(), 2), QStringLiteral("8,75"));
}

void TestViews::statisticsOfEmptyViewBesideHistory() {
    const int id = Fixtures::addArme(path_, {});
    Session s{id, QDate(2020, 3, 1), 30};
    s.mds = true;
    Fixtures::addSession(path_, s);
    Fixtures::addSession(path_, {id, QDate(2020, 4, 1), 15});
    const int none = Fixtures::addArme(path_, {"TIKKA", "T3x"});
    open();
    // Both sessions are in 2020, so the current-year view of 31 May 2025 is empty, while the
    // weapon's history still holds them.
    views_->loadSessions(id, Periods::CurrentYear, true, QDate(2025, 5, 31));
    views_->loadWeaponStatistics(id);
    views_->computeViewStatistics();
    const auto col = [&](int c) {
        return QStringList{views_->statistics().cell(0, c), views_->statistics().cell(1, c),
                           views_->statistics().cell(2, c), views_->statistics().cell(3, c)};
    };
    // Column 1 is the weapon's history: 45 = 30 + 15 shots over 2 sessions, for an average of 45 /
    // 2 = 22,5. The empty view in column 3 shows zeros and leaves the average blank.
    QCOMPARE(col(1), (QStringList{"45", "30", "2", "22,5"}));
    QCOMPARE(col(3), (QStringList{"0", "0", "0", ""}));
    QCOMPARE(col(0).first(), QStringLiteral("Nombre total de Tirs"));
    QCOMPARE(col(2).last(), QStringLiteral("Moyenne de Tirs de la Vue"));

    // Widening the view to All brings both sessions in, so the view's statistics become the same
    // as the history.
    views_->loadSessions(id, Periods::All, true, QDate(2025, 5, 31));
    views_->computeViewStatistics();
    QCOMPARE(col(3), (QStringList{"45", "30", "2", "22,5"}));

    // A weapon with no sessions shows zeros and a blank average in its history column.
    views_->loadSessions(none, Periods::All, true, QDate(2025, 5, 31));
    views_->loadWeaponStatistics(none);
    QCOMPARE(col(1), (QStringList{"0", "0", "0", ""}));
}

void TestViews::numberFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("upTo2");
    QTest::addColumn<QString>("fixed2");
    QTest::addColumn<QString>("general");
    // whole rounds to an integer (12.5 becomes 13). upTo drops trailing zeros, fixed keeps them,
    // and general writes up to 15 significant digits. All of them use the comma of the French
    // locale.
    QTest::newRow("12.5") << 12.5 << "13"
                          << "12,5"
                          << "12,50"
                          << "12,5";
    QTest::newRow("12") << 12.0 << "12"
                        << "12"
                        << "12,00"
                        << "12";
    QTest::newRow("8.75") << 8.75 << "9"
                          << "8,75"
                          << "8,75"
                          << "8,75";
    QTest::newRow("2/3") << 2.0 / 3 << "1"
                         << "0,67"
                         << "0,67"
                         << "0,666666666666667";
    // 0.125 is exact in binary, so this row really tests a half: it rounds up to 0,13, while whole
    // gives 0.
    QTest::newRow("half rounds away") << 0.125 << "0"
                                      << "0,13"
                                      << "0,13"
                                      << "0,125";
    // Large values are written without any group separator.
    QTest::newRow("large") << 1234567.0 << "1234567"
                           << "1234567"
                           << "1234567,00"
                           << "1234567";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0"
                          << "0,00"
                          << "0";
}

void TestViews::numberFormats() {
    QFETCH(double, value);
    QFETCH(QString, whole);
    QFETCH(QString, upTo2);
    QFETCH(QString, fixed2);
    QFETCH(QString, general);
    QCOMPARE(Formats::whole(value), whole);
    QCOMPARE(Formats::upTo(value, 2), upTo2);
    QCOMPARE(Formats::fixed(value, 2), fixed2);
    QCOMPARE(Formats::general(value), general);
}

void TestViews::modelsPassTheModelTester() {
    const int id = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {id, QDate(2025, 3, 1)});
    open();
    // The testers are attached before anything is loaded, so every reset and row change made by
    // the loads and clears below is checked, and any breach fails through QtTest.
    QAbstractItemModelTester weapons(&views_->weapons(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sessions(&views_->sessions(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester stats(&views_->statistics(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    views_->loadWeapons();
    views_->loadSessions(id, Periods::All, true, QDate(2025, 5, 31));
    views_->loadWeaponStatistics(id);
    views_->computeViewStatistics();
    views_->clearSessions();
    views_->clearWeapons();
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
