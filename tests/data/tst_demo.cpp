// SPDX-License-Identifier: GPL-3.0-or-later
// The demo logbook the build writes, read through the program's own readers: every window it
// opens has something true to show (files, rack, photos, formats and scores, groups and targets,
// a renewal to file), and what it holds is consistent.
#include "SampleLogbooks.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "documents/Documents.h"
#include "register/RegisterRules.h"
#include "register/Reminders.h"
#include "scores/Progression.h"
#include "scores/ScoreStore.h"
#include "stock/StockRule.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "weaponfile/Rack.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed "today" given both to the demo writer and to the readers, so dates relative to it are
// the same on every run.
const QDate kToday(2026, 12, 17);

// Collects the first column of each row as an int; the ReadGuard is held until the function
// returns.
std::vector<int> keys(Query& query, const QString& sql) {
    std::vector<int> found;
    ReadGuard read{query};
    query.setSql(sql);
    for (query.open(); !query.eof(); query.next())
        found.push_back(query.intAt(0));
    return found;
}

} // namespace

// The demo is written once for all the tests, which only read it.
class TestDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test.
    void initTestCase();
    void cleanupTestCase() { logbook_.close(); }

    void everyWeaponHasItsFileAndTheRackItsGroups();
    void photosAndTargetsAreRealPictures();
    void scoredEventsHaveFormatsAndTotals();
    void aRenewalIsSoonToBeFiled();
    void theStockStaysAboveItsThresholds();

private:
    QTemporaryDir dir_;
    Logbook logbook_;
};

void TestDemo::initTestCase() {
    // Set before the demo is written and read, as the program runs it.
    useFrenchLocale();
    const QString path = dir_.filePath("Demo.db");
    // CARNETIR_TEMPLATE_DB is the template's path, set by the build.
    SampleLogbooks::writeDemo(QStringLiteral(CARNETIR_TEMPLATE_DB), path, kToday);
    QCOMPARE(Fixtures::integrityCheck(path), QStringLiteral("ok"));
    QVERIFY(logbook_.open(path));
}

void TestDemo::everyWeaponHasItsFileAndTheRackItsGroups() {
    Query& q = logbook_.query();
    const Rack rack = Rack::read(q);
    // Every held weapon falls in a known group.
    QVERIFY(rack.held[Rack::Unknown].lines.empty());
    QStringList serials;
    // Groups from 0 up to, but not including, Unknown; each held weapon needs a serial number.
    for (int group = 0; group < Rack::Unknown; ++group)
        for (const RackLine& line : rack.held[size_t(group)].lines) {
            QVERIFY2(!line.file.numserie.isEmpty(), qPrintable(line.name()));
            serials << line.file.numserie;
        }
    QVERIFY(!rack.held[1].lines.empty()); // B
    QVERIFY(!rack.held[2].lines.empty()); // C
    // One weapon handed on, with the day and to whom.
    QCOMPARE(rack.handedOn.size(), size_t(1));
    QVERIFY(rack.handedOn[0].file.datecession < kToday);
    QVERIFY(!rack.handedOn[0].file.cessionnaire.isEmpty());
    // Its sessions end before it left.
    QVERIFY(Fixtures::scalar(
                logbook_.path(),
                QStringLiteral("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idarme = %1 AND F_date >= %2")
                    .arg(rack.handedOn[0].weapon)
                    .arg(Fixtures::julianDay(rack.handedOn[0].file.datecession), 0, 'f', 1))
                .toInt() == 0);
    // After duplicates are removed, the count still equals the held count, so no two held weapons
    // share a serial.
    serials.removeDuplicates();
    QCOMPARE(serials.size(), rack.heldCount());
    // The weapons under authorisation are those of category B.
    for (const RackLine& line : rack.held[1].lines)
        QVERIFY2(!line.authorisation.isEmpty(), qPrintable(line.name()));
}

void TestDemo::photosAndTargetsAreRealPictures() {
    Query& q = logbook_.query();
    int photos = 0;
    int targets = 0;
    // Every stored document must decode as an image at least 300 pixels wide.
    for (const int key : keys(q, QStringLiteral("SELECT F_idx FROM T_DOCUMENTS"))) {
        QImage image;
        QVERIFY(image.loadFromData(Documents::content(q, key)));
        QVERIFY(image.width() >= 300);
        const QString kind =
            Fixtures::scalar(logbook_.path(),
                             QStringLiteral("SELECT F_genre FROM T_DOCUMENTS WHERE F_idx = %1").arg(key))
                .toString();
        // The bool adds 0 or 1.
        photos += kind == QLatin1String("photo");
        targets += kind == QLatin1String("cible");
    }
    QVERIFY(photos >= 1);
    QCOMPARE(targets, 1);
}

void TestDemo::scoredEventsHaveFormatsAndTotals() {
    Query& q = logbook_.query();
    // Only events that have a format in T_FORMATS.
    const std::vector<int> events = keys(q, QStringLiteral("SELECT F_idepreuve FROM T_FORMATS"));
    QVERIFY(events.size() >= 2);
    for (const int event : events) {
        const std::optional<EventFormat> format = ScoreStore::format(q, event);
        QVERIFY(format);
        const std::vector<Progression::Point> points = Progression::load(q, {event, 0, {}, {}});
        QVERIFY2(points.size() >= 10, qPrintable(QString::number(points.size())));
        for (const Progression::Point& p : points) {
            // Each point has as many series as the event's format, and a total above zero that
            // does not exceed the format's maximum.
            QCOMPARE(p.seriesCount, format->series);
            QVERIFY(p.total > 0 && p.total <= format->maxTotal());
            // Every series fits the format it was shot in.
            QVERIFY(ScoreStore::read(q, p.session).seriesOutsideFormat(*format).empty());
        }
    }
    QVERIFY(Fixtures::scalar(logbook_.path(), "SELECT COUNT(*) FROM T_GROUPEMENTS").toInt() >= 10);
}

void TestDemo::aRenewalIsSoonToBeFiled() {
    // Exactly one reminder is due: a renewal dated after kToday and no more than a month later.
    const std::vector<Reminder> due = Reminders::load(logbook_.query(), kToday, RegisterRules());
    QCOMPARE(due.size(), size_t(1));
    QCOMPARE(due[0].kind, Reminder::Kind::RenewalSoon);
    QVERIFY(due[0].date > kToday && due[0].date <= kToday.addMonths(1));
}

void TestDemo::theStockStaysAboveItsThresholds() {
    // No ammunition's stock is negative or below its threshold.
    for (const AmmunitionStock& s : StockRule::perAmmunition(logbook_.query(), kToday))
        QVERIFY2(s.stock >= 0 && !s.belowThreshold(), qPrintable(s.name()));
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
