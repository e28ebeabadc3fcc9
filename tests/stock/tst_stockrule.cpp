// SPDX-License-Identifier: GPL-3.0-or-later
// The ammunition stock on a logbook: the rule at its edges, per ammunition and per calibre, checked
// against a plain recomputation over random purchases, counts and sessions; its tables appear with
// its first write and never before; deleting an ammunition takes its stock along.
#include "catalogs/CatalogRecords.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "stock/StockRecords.h"
#include "stock/StockRule.h"
#include "stock/StockSettings.h"
#include "stock/StockTable.h"
#include "support/Csv.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/Teardown.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Parses dd/MM/yyyy; text that does not match gives an invalid QDate.
QDate d(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// The Julian day with one decimal, the form the raw SQL of these tests uses for dates.
QString jd(const QDate& day) {
    return QString::number(Fixtures::julianDay(day), 'f', 1);
}

// Counts how many of the three stock tables exist: 0 on an old logbook, 3 once they have been
// created.
int stockTables(const QString& path) {
    return Fixtures::scalar(path, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                  "('T_ACHATS', 'T_INVENTAIRES', 'T_SEUILS')")
        .toInt();
}

// One event of a case: "A" bought (or gave away), "C" counted, "S" fired, on a day, for one of the
// case's ammunitions (0: "RWS R50", 1: "SK Standard", 2: deleted from the catalog).
struct Event {
    // 'A' adds rounds (negative when given away), 'C' sets the count, and any other letter is a
    // session's shots.
    char kind;
    const char* day;
    // Index into ammunition_, not a catalog key.
    int ammunition;
    int rounds;
};
using Events = std::vector<Event>;
using Step = std::function<void(Query&)>;

} // namespace

// Lets QFETCH carry an Events list as a column.
Q_DECLARE_METATYPE(Events)

class TestStockRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ruleAtTheEdges_data();
    void ruleAtTheEdges();
    void calibresWrittenDifferentlyAreOne();
    void valueAtTheAveragePricePaid();
    void sessionEditorStartsWithoutTheSession();
    void randomOperationsMatchAPlainRecomputation();

    void openingAndReadingLeaveAnOldLogbookUnchanged();
    void firstWriteCreatesTheTablesInItsTransaction_data();
    void firstWriteCreatesTheTablesInItsTransaction();
    void failedFirstWriteLeavesNoTableBehind();
    void recordsRefuseWhatMakesNoSense();
    void deletingAnAmmunitionDeletesItsStockAndSaysSo();

    void exportAndReminderSayWhatIsLeft();
    void yearlyLimitIsEmptyUntilTyped();

private:
    // Inserts the events straight into the tables, in one transaction and in list order; that
    // order is the record order that decides between two counts on one day.
    void arrange(const Events& events);
    // Runs step as one batch write of the logbook, which commits on success; a DbError thrown
    // inside comes back out to the caller.
    bool write(const Step& step) { return fixture_->logbook.write(Logbook::WriteKind::Batch, {}, step); }

    std::unique_ptr<LogbookFixture<>> fixture_;
    int weapon_ = 0;
    // Catalog keys of RWS, SK and the deleted ammunition, indexed by Event::ammunition.
    int ammunition_[3] = {};
};

void TestStockRule::initTestCase() {
    useFrenchLocale();
}

// RWS carries the catalog price 0.3 and the calibre "22 LR". SK has " 22lr ", spaced and in lower
// case, so the per-calibre sums must merge the two.
void TestStockRule::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    const QString& path = fixture_->path;
    weapon_ = Fixtures::addArme(path, {"Anschütz", "1913"});
    ammunition_[0] = Fixtures::insert(path, "T_MUNITIONS",
                                      {{"F_fabriquant", "'RWS'"},
                                       {"F_reference", "'R50'"},
                                       {"F_calibre", "'22 LR'"},
                                       {"F_prixunitaire", "0.3"}});
    ammunition_[1] = Fixtures::insert(
        path, "T_MUNITIONS",
        {{"F_fabriquant", "'SK'"}, {"F_reference", "'Standard'"}, {"F_calibre", "' 22lr '"}});
    // Deleted from the catalog by another program: its sessions and purchases stay behind.
    ammunition_[2] = Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'Gone'"}});
    // Deleting the third ammunition leaves only its key, so the events given for it refer to no
    // catalog entry.
    Fixtures::exec(path, QStringLiteral("DELETE FROM T_MUNITIONS WHERE F_idx = %1").arg(ammunition_[2]));
}

void TestStockRule::cleanup() {
    tearDownThenCheck(fixture_);
}

// Each event becomes one INSERT; sessions all go to weapon_.
void TestStockRule::arrange(const Events& events) {
    QString sql = QStringLiteral("BEGIN;");
    for (const Event& e : events) {
        const int key = ammunition_[e.ammunition];
        const QString day = jd(d(e.day));
        if (e.kind == 'A')
            sql +=
                QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite) VALUES (%1, %2, %3);")
                    .arg(day)
                    .arg(key)
                    .arg(e.rounds);
        else if (e.kind == 'C')
            sql += QStringLiteral(
                       "INSERT INTO T_INVENTAIRES (F_date, F_idmunition, F_quantite) VALUES (%1, %2, %3);")
                       .arg(day)
                       .arg(key)
                       .arg(e.rounds);
        else
            sql += QStringLiteral(
                       "INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_tirs) VALUES (%1, %2, "
                       "%3, %4);")
                       .arg(day)
                       .arg(weapon_)
                       .arg(key)
                       .arg(e.rounds);
    }
    Fixtures::exec(fixture_->path, sql + QStringLiteral("COMMIT;"));
}

// Stock on a day is the last count on or before it (the last recorded on its day), plus purchases
// and minus shots on later days up to the day; with no count it starts from 0. So a session on the
// count's day is taken as already inside the count: 500 bought and 100 shot on 01/03, then a count
// of 420 that day, gives 420. A count of 60 on 01/04 overrides 100 counted plus 500 bought on
// 15/03.
void TestStockRule::ruleAtTheEdges_data() {
    QTest::addColumn<Events>("events");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("rws");
    QTest::addColumn<int>("sk");

    QTest::newRow("nothing: zero") << Events{} << "01/06/2025" << 0 << 0;
    QTest::newRow("no count: from zero")
        << Events{{'A', "01/03/2025", 0, 500}, {'S', "02/03/2025", 0, 120}} << "01/06/2025" << 380 << 0;
    QTest::newRow("no count, nothing bought: negative")
        << Events{{'S', "02/03/2025", 0, 50}} << "01/06/2025" << -50 << 0;
    QTest::newRow("shots beyond the stock: negative")
        << Events{{'C', "01/03/2025", 0, 30}, {'S', "02/03/2025", 0, 50}} << "01/06/2025" << -20 << 0;
    QTest::newRow("count and session the same day: the count holds")
        << Events{{'A', "01/02/2025", 0, 500}, {'S', "01/03/2025", 0, 100}, {'C', "01/03/2025", 0, 420}}
        << "01/03/2025" << 420 << 0;
    QTest::newRow("session the day after the count")
        << Events{{'C', "01/03/2025", 0, 420}, {'S', "02/03/2025", 0, 100}} << "02/03/2025" << 320 << 0;
    QTest::newRow("purchase the count's day: counted with it")
        << Events{{'A', "01/03/2025", 0, 500}, {'C', "01/03/2025", 0, 700}} << "01/06/2025" << 700 << 0;
    QTest::newRow("purchase after a count")
        << Events{{'C', "01/03/2025", 0, 100}, {'A', "05/03/2025", 0, 500}} << "01/06/2025" << 600 << 0;
    QTest::newRow("what comes before the count is forgotten")
        << Events{{'A', "01/01/2025", 0, 5000}, {'S', "02/01/2025", 0, 100}, {'C', "01/03/2025", 0, 250}}
        << "01/06/2025" << 250 << 0;
    QTest::newRow("a later count replaces an earlier one")
        << Events{{'C', "01/03/2025", 0, 100}, {'C', "01/04/2025", 0, 60}, {'A', "15/03/2025", 0, 500}}
        << "01/06/2025" << 60 << 0;
    QTest::newRow("two counts the same day: the last recorded")
        << Events{{'C', "01/03/2025", 0, 100}, {'C', "01/03/2025", 0, 80}} << "01/03/2025" << 80 << 0;
    QTest::newRow("a count after the day is not seen yet")
        << Events{{'A', "01/03/2025", 0, 500}, {'C', "01/07/2025", 0, 10}, {'S', "02/03/2025", 0, 100}}
        << "01/06/2025" << 400 << 0;
    QTest::newRow("rounds given away or sold")
        << Events{{'A', "01/03/2025", 0, 500}, {'A', "02/03/2025", 0, -200}} << "01/06/2025" << 300 << 0;
    // RWS: 500 bought, 100 shot, 400 left. SK: counted 40 on 05/03, 10 shot the day after, 30
    // left.
    QTest::newRow("each ammunition on its own") << Events{{'A', "01/03/2025", 0, 500},
                                                          {'A', "01/03/2025", 1, 50},
                                                          {'C', "05/03/2025", 1, 40},
                                                          {'S', "06/03/2025", 1, 10},
                                                          {'S', "06/03/2025", 0, 100}}
                                                << "01/06/2025" << 400 << 30;
    // The deleted ammunition's 500, 70 and 9 show up nowhere: the list still holds only RWS and
    // SK, both at 0.
    QTest::newRow("an ammunition deleted from the catalog counts for no other")
        << Events{{'A', "01/03/2025", 2, 500}, {'S', "02/03/2025", 2, 70}, {'C', "03/03/2025", 2, 9}}
        << "01/06/2025" << 0 << 0;
}

// The same number is read three ways, from perAmmunition, from ofAmmunition and from the last
// history point not after the day, and then the two calibres are checked to add up to one.
void TestStockRule::ruleAtTheEdges() {
    QFETCH(Events, events);
    QFETCH(QString, day);
    QFETCH(int, rws);
    QFETCH(int, sk);
    arrange(events);
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    const QDate on = QDate::fromString(day, QStringLiteral("dd/MM/yyyy"));
    const std::vector<AmmunitionStock> all = StockRule::perAmmunition(q, on);
    // Only the catalog's two, in its order (maker, calibre, reference).
    QCOMPARE(int(all.size()), 2);
    QCOMPARE(all[0].name(), QStringLiteral("RWS R50"));
    QCOMPARE(all[0].stock, qint64(rws));
    QCOMPARE(all[1].stock, qint64(sk));
    // The one-ammunition form and the history say the same.
    QCOMPARE(StockRule::ofAmmunition(q, ammunition_[0], on)->stock, qint64(rws));
    const std::vector<StockPoint> history = StockRule::history(q, ammunition_[0]);
    // The loop relies on history being in day order; with no point up to the day it stays 0, like
    // the empty case.
    qint64 last = 0;
    for (const StockPoint& p : history)
        if (p.day <= on)
            last = p.stock;
    QCOMPARE(last, qint64(rws));
    // Calibres "22 LR" and " 22lr " are one.
    const std::vector<CalibreStock> calibres = StockRule::perCalibre(all);
    QCOMPARE(int(calibres.size()), 1);
    QCOMPARE(calibres[0].stock, qint64(rws + sk));
}

// calibreKey ignores spaces, tabs and case, and Ø matches ø, but different words stay apart. RWS
// has 1000 rounds from 2024 and 100 from 2025, and SK has 200: 1300 over two ammunitions in one
// calibre. Geco's "9 mm Para" has nothing and is still listed.
void TestStockRule::calibresWrittenDifferentlyAreOne() {
    QCOMPARE(StockRule::calibreKey(" 9 mm Para\t"), StockRule::calibreKey("9MM PARA"));
    QCOMPARE(StockRule::calibreKey("Ø 7,62 × 39"), StockRule::calibreKey("ø7,62×39"));
    QVERIFY(StockRule::calibreKey("9 mm Para") != StockRule::calibreKey("9 mm Luger"));
    Fixtures::insert(fixture_->path, "T_MUNITIONS",
                     {{"F_fabriquant", "'Geco'"}, {"F_reference", "'FMJ'"}, {"F_calibre", "'9 mm Para'"}});
    arrange({{'A', "01/03/2025", 0, 100}, {'A', "01/03/2025", 1, 200}, {'A', "01/04/2024", 0, 1000}});
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    const std::vector<CalibreStock> calibres =
        StockRule::perCalibre(StockRule::perAmmunition(q, d("01/06/2025")));
    QCOMPARE(int(calibres.size()), 2);
    QCOMPARE(calibres[0].calibre, QStringLiteral("9 mm Para"));
    QCOMPARE(calibres[1].stock, qint64(1300));
    QCOMPARE(calibres[1].ammunitions, 2);
    // The year's purchases per calibre: 2025 only, what came in only.
    arrange({{'A', "05/05/2025", 0, -40}});
    const std::vector<CalibrePurchases> year = StockRule::purchasesOfYear(q, 2025);
    QCOMPARE(int(year.size()), 1);
    QCOMPARE(year[0].rounds, qint64(300));
}

// Stock is 500 + 500 + 100 - 100 - 600 = 400. The average price is 250 paid for 1000 priced
// rounds, 0.25, so the value is 400 × 0.25 = 100. The 600 shots of February cost 600 × 0.25 = 150
// under the key "2025-02". A weapon argument of 0 takes in weapon_'s session, while weapon_ + 1
// finds none.
void TestStockRule::valueAtTheAveragePricePaid() {
    Fixtures::exec(
        fixture_->path,
        QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) VALUES "
                       "(%1, %3, 500, 100), (%2, %3, 500, 150), (%2, %3, 100, NULL), (%2, %3, -100, 5)")
            .arg(jd(d("01/01/2025")), jd(d("01/02/2025")))
            .arg(ammunition_[0]));
    arrange({{'S', "03/02/2025", 0, 600}});
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    const AmmunitionStock s = *StockRule::ofAmmunition(q, ammunition_[0], d("01/06/2025"));
    QCOMPARE(s.stock, qint64(400));
    // 250 paid for 1 000 rounds: what was given away and the unpriced box do not weigh on it.
    QCOMPARE(*s.averagePrice(), 0.25);
    QCOMPARE(*s.value(), 100.0);
    QCOMPARE(s.lastPurchase->date(), d("01/02/2025"));
    // The charts' cost of the shots at the price paid, month by month, beside the catalog's.
    const QHash<QString, double> paid = StockRule::paidCostByMonth(q, 0, Periods::All, d("01/06/2025"));
    QCOMPARE(paid.size(), 1);
    QCOMPARE(paid.value("2025-02"), 150.0);
    QVERIFY(StockRule::paidCostByMonth(q, weapon_ + 1, Periods::All, d("01/06/2025")).isEmpty());
    // Nothing bought with a price: no value; nothing left: a value of 0.
    QVERIFY(!StockRule::ofAmmunition(q, ammunition_[1], d("01/06/2025"))->value());
    arrange({{'S', "04/02/2025", 0, 1000}});
    QCOMPARE(*StockRule::ofAmmunition(q, ammunition_[0], d("01/06/2025"))->value(), 0.0);
}

// Passing session leaves that session's 50 shots out: on 05/03 the stock is 500 - 100 = 400, and
// 70 typed in the editor gives 330. On the count's day afterSession keeps the count of 300; the
// day after it gives 300 - 70 = 230.
void TestStockRule::sessionEditorStartsWithoutTheSession() {
    arrange({{'A', "01/03/2025", 0, 500}, {'S', "02/03/2025", 0, 100}, {'C', "10/03/2025", 0, 300}});
    const int session = Fixtures::addSession(fixture_->path, {weapon_, d("05/03/2025"), 50, ammunition_[0]});
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    const AmmunitionStock without = *StockRule::ofAmmunition(q, ammunition_[0], d("05/03/2025"), session);
    QCOMPARE(without.stock, qint64(400));
    QCOMPARE(StockRule::afterSession(without, d("05/03/2025"), 70), qint64(330));
    // On the count's day, the count already holds the session's shots.
    const AmmunitionStock onCount = *StockRule::ofAmmunition(q, ammunition_[0], d("10/03/2025"), session);
    QCOMPARE(StockRule::afterSession(onCount, d("10/03/2025"), 70), qint64(300));
    QCOMPARE(StockRule::afterSession(onCount, d("11/03/2025"), 70), qint64(230));
    // The deleted ammunition and an id of -1 give no result.
    QVERIFY(!StockRule::ofAmmunition(q, ammunition_[2], d("10/03/2025")));
    QVERIFY(!StockRule::ofAmmunition(q, -1, d("10/03/2025")));
}

// The fixed seed makes every run draw the same 1000 events over 400 days, spread over all three
// ammunitions, the deleted one included.
void TestStockRule::randomOperationsMatchAPlainRecomputation() {
    QRandomGenerator random(20250601);
    struct Op {
        char kind;
        QDate day;
        int ammunition;
        int rounds;
        int order;
    };
    std::vector<Op> ops;
    const QDate start = d("01/01/2024");
    Events none;
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < 1000; ++i) {
        const int which = random.bounded(3);
        const char kind = "ACS"[random.bounded(3)];
        const QDate day = start.addDays(random.bounded(400));
        // bounded's upper bound is excluded: purchases run from -100 to 599, counts from 0 to 999
        // and shots from 0 to 149.
        int rounds = kind == 'A'   ? int(random.bounded(-100, 600))
                     : kind == 'C' ? int(random.bounded(0, 1000))
                                   : int(random.bounded(0, 150));
        // A purchase of 0 rounds is turned into 1, so every purchase moves the stock.
        if (kind == 'A' && rounds == 0)
            rounds = 1;
        // order is the insertion order, the tie-break between counts of one day.
        ops.push_back({kind, day, which, rounds, i});
        const QString table = kind == 'A' ? "T_ACHATS" : kind == 'C' ? "T_INVENTAIRES" : "T_SESSIONS";
        sql += kind == 'S'
                   ? QStringLiteral("INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_tirs) "
                                    "VALUES (%1, %2, %3, %4);")
                         .arg(jd(day))
                         .arg(weapon_)
                         .arg(ammunition_[which])
                         .arg(rounds)
                   : QStringLiteral("INSERT INTO %1 (F_date, F_idmunition, F_quantite) VALUES (%2, %3, %4);")
                         .arg(table, jd(day))
                         .arg(ammunition_[which])
                         .arg(rounds);
    }
    Fixtures::exec(fixture_->path, sql + QStringLiteral("COMMIT;"));

    // The rule read plainly: the last count on or before the day (the last recorded of its day),
    // then whatever falls on a later day up to the day.
    const auto plain = [&](int which, const QDate& day) {
        const Op* count = nullptr;
        for (const Op& op : ops)
            if (op.kind == 'C' && op.ammunition == which && op.day <= day &&
                (!count || op.day > count->day || (op.day == count->day && op.order > count->order)))
                count = &op;
        qint64 stock = count ? count->rounds : 0;
        for (const Op& op : ops)
            if (op.kind != 'C' && op.ammunition == which && op.day <= day && (!count || op.day > count->day))
                stock += op.kind == 'A' ? op.rounds : -op.rounds;
        return stock;
    };

    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    for (int i = 0; i < 40; ++i) {
        // Days go from five days before the first event to well past the last one, so both the
        // empty start and the settled end are read.
        const QDate day = start.addDays(random.bounded(-5, 420));
        const std::vector<AmmunitionStock> all = StockRule::perAmmunition(q, day);
        QCOMPARE(int(all.size()), 2);
        for (const AmmunitionStock& s : all) {
            // Only RWS and SK are listed, so any id other than RWS's is taken as SK.
            const int which = s.id == ammunition_[0] ? 0 : 1;
            QCOMPARE(s.stock, plain(which, day));
        }
    }
    // Every history point must also equal the plain recomputation on its own day.
    for (int which : {0, 1})
        for (const StockPoint& p : StockRule::history(q, ammunition_[which]))
            QCOMPARE(p.stock, plain(which, p.day));
}

// The stock tables are dropped and the file is vacuumed, then every read is run against it. The
// bytes must come out unchanged, so reading creates nothing; the one session of 30 shots still
// gives -30 and a single history point.
void TestStockRule::openingAndReadingLeaveAnOldLogbookUnchanged() {
    Fixtures::addSession(fixture_->path, {weapon_, d("02/03/2025"), 30, ammunition_[0]});
    Fixtures::exec(fixture_->path,
                   "DROP TABLE T_ACHATS; DROP TABLE T_INVENTAIRES; DROP TABLE T_SEUILS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(fixture_->path);
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    // Sessions still count, from zero.
    const std::vector<AmmunitionStock> all = StockRule::perAmmunition(q, d("01/06/2025"));
    QCOMPARE(all.at(0).stock, qint64(-30));
    QVERIFY(!all.at(0).threshold);
    QCOMPARE(StockRule::ofAmmunition(q, ammunition_[0], d("01/06/2025"))->stock, qint64(-30));
    QCOMPARE(int(StockRule::history(q, ammunition_[0]).size()), 1);
    QVERIFY(StockRule::purchasesOfYear(q, 2025).empty());
    QVERIFY(Purchase::ofAmmunition(q, ammunition_[0]).empty());
    QVERIFY(!Purchase::read(q, 1));
    QVERIFY(!Thresholds::read(q, ammunition_[0]));
    QVERIFY(!hasStockRecords(q, ammunition_[0]));
    fixture_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(fixture_->path), before);

    // Deleting an ammunition of an old logbook does not bring the stock in either.
    QVERIFY(fixture_->open());
    // Deleting a catalog entry also goes through the stock cleanup, which must not create the
    // tables either.
    QVERIFY(write([&](Query& q) { removeCatalogEntry(q, Catalogs::ammunition(), ammunition_[1]); }));
    fixture_->logbook.close();
    QCOMPARE(stockTables(fixture_->path), 0);
}

// Each row is the first stock write of one kind on a logbook without the stock tables; each is
// expected to create all three tables.
void TestStockRule::firstWriteCreatesTheTablesInItsTransaction_data() {
    QTest::addColumn<Step>("first");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::newRow("a purchase") << Step([this](Query& q) {
        Purchase p;
        p.date = DateValue::fromDate(d("01/03/2025"));
        p.idmunition = ammunition_[0];
        p.quantite = 500;
        p.prixtotal = 150.0;
        p.fournisseur = "Armurerie";
        p.insert(q);
    }) << "T_ACHATS" << 1;
    QTest::newRow("a count") << Step([this](Query& q) {
        StockCount{0, DateValue::fromDate(d("01/03/2025")), ammunition_[0], 320}.insert(q);
    }) << "T_INVENTAIRES" << 1;
    QTest::newRow("a threshold") << Step([this](Query& q) { Thresholds::write(q, ammunition_[0], 100); })
                                 << "T_SEUILS" << 1;
}

// After the first write all three tables exist and the written one holds its row. The column name,
// type, not-null flag and key position of each table must match those of a newly made logbook.
void TestStockRule::firstWriteCreatesTheTablesInItsTransaction() {
    QFETCH(Step, first);
    QFETCH(QString, table);
    QFETCH(int, rows);
    Fixtures::exec(fixture_->path, "DROP TABLE T_ACHATS; DROP TABLE T_INVENTAIRES; DROP TABLE T_SEUILS;");
    QVERIFY(fixture_->open());
    QVERIFY(write(first));
    fixture_->logbook.close();
    QCOMPARE(stockTables(fixture_->path), 3);
    QCOMPARE(fixture_->count(table), rows);
    const QString templ = Fixtures::newLogbook(fixture_->dir.path(), "modele.db");
    for (const char* name : {"T_ACHATS", "T_INVENTAIRES", "T_SEUILS"}) {
        const auto columns = [&](const QString& p) {
            return Fixtures::scalar(
                       p, QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" "
                                         "|| ' ' || pk) FROM pragma_table_info('%1')")
                              .arg(name))
                .toString();
        };
        // Without this check, a table missing from both files would compare as equal.
        QVERIFY2(!columns(templ).isEmpty(), name);
        QCOMPARE(columns(fixture_->path), columns(templ));
    }
}

// The threshold is written and then the step throws. The rollback must take the tables created for
// the write along with it, leaving the file byte for byte as before.
void TestStockRule::failedFirstWriteLeavesNoTableBehind() {
    Fixtures::exec(fixture_->path, "DROP TABLE T_ACHATS; DROP TABLE T_INVENTAIRES; DROP TABLE T_SEUILS;");
    const QByteArray before = Fixtures::fileBytes(fixture_->path);
    QVERIFY(fixture_->open());
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) {
                                 Thresholds::write(q, ammunition_[0], 10);
                                 throw DbError(QStringLiteral("disque plein"));
                             }));
    fixture_->logbook.close();
    QCOMPARE(stockTables(fixture_->path), 0);
    QCOMPARE(Fixtures::fileBytes(fixture_->path), before);
}

// A purchase with no quantity, a count of -1 and a threshold of -5 each throw DbError, and nothing
// is stored. Then a 300-character supplier is cut to SupplierMaxLength, a missing price reads back
// as none, an update to -20 at 12.5 is kept, a second threshold write replaces the first, and
// std::nullopt removes it.
void TestStockRule::recordsRefuseWhatMakesNoSense() {
    QVERIFY(fixture_->open());
    Purchase none;
    none.date = DateValue::fromDate(d("01/03/2025"));
    none.idmunition = ammunition_[0];
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) { none.insert(q); }));
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) {
                                 StockCount{0, none.date, ammunition_[0], -1}.insert(q);
                             }));
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) { Thresholds::write(q, ammunition_[0], -5); }));
    QCOMPARE(fixture_->count("T_ACHATS") + fixture_->count("T_INVENTAIRES") + fixture_->count("T_SEUILS"), 0);

    // A purchase changed, then deleted; a threshold set, changed and removed.
    Purchase p = none;
    p.quantite = 50;
    p.fournisseur = QString(300, QLatin1Char('x'));
    QVERIFY(write([&](Query& q) { p.insert(q); }));
    Query& q = fixture_->logbook.query();
    const int key = Purchase::ofAmmunition(q, ammunition_[0]).at(0).id;
    QCOMPARE(Purchase::read(q, key)->fournisseur.size(), Purchase::SupplierMaxLength);
    QVERIFY(!Purchase::read(q, key)->prixtotal);
    p.quantite = -20;
    p.prixtotal = 12.5;
    QVERIFY(write([&](Query& q) { p.update(q, key); }));
    QCOMPARE(Purchase::read(q, key)->quantite, -20);
    QCOMPARE(*Purchase::read(q, key)->prixtotal, 12.5);
    QVERIFY(write([&](Query& q) { Purchase::remove(q, key); }));
    QVERIFY(!Purchase::read(q, key));
    QVERIFY(write([&](Query& q) { Thresholds::write(q, ammunition_[0], 100); }));
    QVERIFY(write([&](Query& q) { Thresholds::write(q, ammunition_[0], 80); }));
    QCOMPARE(*Thresholds::read(q, ammunition_[0]), 80);
    QVERIFY(write([&](Query& q) { Thresholds::write(q, ammunition_[0], std::nullopt); }));
    QVERIFY(!Thresholds::read(q, ammunition_[0]));
}

// The confirmation keeps the plain catalog text and adds a word about purchases only for an
// ammunition with stock records; sk3 has none. Removing RWS deletes its rows in all three tables,
// while SK's purchase and threshold stay.
void TestStockRule::deletingAnAmmunitionDeletesItsStockAndSaysSo() {
    arrange({{'A', "01/03/2025", 0, 500}, {'C', "02/03/2025", 0, 400}, {'A', "01/03/2025", 1, 50}});
    Fixtures::exec(fixture_->path, QStringLiteral("INSERT INTO T_SEUILS VALUES (%1, 100), (%2, 10)")
                                       .arg(ammunition_[0])
                                       .arg(ammunition_[1]));
    const int sk3 = Fixtures::insert(fixture_->path, "T_MUNITIONS", {{"F_fabriquant", "'SK'"}});
    QVERIFY(fixture_->open());
    Query& q = fixture_->logbook.query();
    const CatalogInfo& catalog = Catalogs::ammunition();
    const QString plain = catalog.confirmDeleteBefore + "RWS" + catalog.confirmDeleteAfter;
    QVERIFY(removeConfirmation(q, catalog, ammunition_[0], "RWS").startsWith(plain));
    QVERIFY(removeConfirmation(q, catalog, ammunition_[0], "RWS").contains("achats"));
    // An ammunition whose stock is not kept is asked about as before.
    QCOMPARE(removeConfirmation(q, catalog, sk3, "RWS"), plain);
    QVERIFY(write([&](Query& q) { removeCatalogEntry(q, catalog, ammunition_[0]); }));
    for (const char* table : {"T_ACHATS", "T_INVENTAIRES", "T_SEUILS"})
        QCOMPARE(fixture_
                     ->stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_idmunition = %2")
                                  .arg(table)
                                  .arg(ammunition_[0]))
                     .toInt(),
                 0);
    QCOMPARE(fixture_->count("T_ACHATS"), 1);
    QCOMPARE(fixture_->count("T_SEUILS"), 1);
    // Another catalog's entry of the same key leaves the stock alone.
    QVERIFY(write([&](Query& q) { removeCatalogEntry(q, Catalogs::ranges(), ammunition_[1]); }));
    QCOMPARE(fixture_->count("T_ACHATS"), 1);
}

// RWS bought 100 for 12.5 and shot 20: 80 left under a threshold of 200, worth 80 × 0.125 = 10,00.
// SK's calibre "=1+1" is written with a leading apostrophe. SK has no threshold, so its state
// column stays empty.
void TestStockRule::exportAndReminderSayWhatIsLeft() {
    Fixtures::exec(
        fixture_->path,
        QStringLiteral("UPDATE T_MUNITIONS SET F_calibre = '=1+1' WHERE F_idx = %1").arg(ammunition_[1]));
    Fixtures::exec(
        fixture_->path,
        QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) VALUES "
                       "(%1, %2, 100, 12.5); INSERT INTO T_SEUILS VALUES (%2, 200);")
            .arg(jd(d("01/03/2025")))
            .arg(ammunition_[0]));
    arrange({{'S', "02/03/2025", 0, 20}});
    QVERIFY(fixture_->open());
    const std::vector<AmmunitionStock> all =
        StockRule::perAmmunition(fixture_->logbook.query(), d("01/06/2025"));
    const QList<QStringList> rows = Csv::parse(StockTable::csv(all));
    QCOMPARE(rows.at(0), StockTable::titles());
    QCOMPARE(rows.at(1),
             (QStringList{"22 LR", "RWS R50", "80", "200", "10,00", "01/03/2025", "Sous le seuil"}));
    // Stored text a spreadsheet would take for a formula stays text.
    QCOMPARE(rows.at(2).at(0), QStringLiteral("'=1+1"));
    QCOMPARE(rows.at(2).at(6), QString());

    const std::vector<AmmunitionStock> below = StockRule::belowThreshold(all);
    QCOMPARE(int(below.size()), 1);
    // lowStocks reads the thresholds from the logbook, so once they are deleted it finds nothing.
    QCOMPARE(int(StockRule::lowStocks(fixture_->logbook.query(), d("01/06/2025")).size()), 1);
    Fixtures::exec(fixture_->path, "DELETE FROM T_SEUILS");
    QVERIFY(StockRule::lowStocks(fixture_->logbook.query(), d("01/06/2025")).empty());
    QCOMPARE(StockTable::reminder(below[0]), QStringLiteral("Plus que 80 cartouches de RWS R50"));
    AmmunitionStock s = below[0];
    s.stock = 1;
    // The wording follows the count: 80 gives "Plus que 80", 1 gives "Plus qu'une", and any stock
    // at or below 0 gives "Plus aucune".
    QCOMPARE(StockTable::reminder(s), QStringLiteral("Plus qu'une cartouche de RWS R50"));
    s.stock = -4;
    QCOMPARE(StockTable::reminder(s), QStringLiteral("Plus aucune cartouche de RWS R50"));
    // A stock equal to its threshold is not below it.
    s.threshold = -4;
    QVERIFY(!s.belowThreshold());
}

// An unset limit reads as empty. 1000 is written and read back, and writing empty settings clears
// it again.
void TestStockRule::yearlyLimitIsEmptyUntilTyped() {
    const QString config = fixture_->filePath("carnetir.ini");
    QVERIFY(!StockSettings::read(config).yearlyLimit);
    QVERIFY(StockSettings{1000}.write(config));
    QCOMPARE(*StockSettings::read(config).yearlyLimit, 1000);
    QVERIFY(StockSettings{}.write(config));
    QVERIFY(!StockSettings::read(config).yearlyLimit);
}

QTEST_GUILESS_MAIN(TestStockRule)
#include "tst_stockrule.moc"
