// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DateValue.h"

#include <QTest>

// Checks DateValue's conversions between day counts, Julian days, ISO text and Qt dates.
class TestDateValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedNumbers_data();
    void storedNumbers();
    void isoText_data();
    void isoText();
    void dateRoundTrip();
};

void TestDateValue::storedNumbers_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("days");
    // 2460310.5 − 2415018.5 = 45292.0 days.
    QTest::newRow("julian 2024-01-01") << 2460310.5 << 45292.0;
    QTest::newRow("julian with time of day") << 2460310.75 << 45292.25;
    QTest::newRow("small number is a day count") << 45292.0 << 45292.0;
    // The threshold itself is kept as a day count; only values strictly above it are taken as
    // Julian days.
    QTest::newRow("threshold itself is a day count") << 1721059.5 << 1721059.5;
    // Just above the threshold, the offset is taken off, giving −693958.
    QTest::newRow("just above the threshold is julian") << 1721060.5 << 1721060.5 - 2415018.5;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestDateValue::storedNumbers() {
    QFETCH(double, stored);
    QFETCH(double, days);
    QCOMPARE(DateValue::fromStoredNumber(stored).days(), days);
}

void TestDateValue::isoText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("days");
    QTest::newRow("date") << "2024-01-01" << true << 45292.0;
    QTest::newRow("date and time") << "2024-01-01T12:00:00" << true << 45292.5;
    QTest::newRow("date and time, blank") << "2024-01-01 06:00:00" << true << 45292.25;
    // A time alone falls on day zero: 18:00 is 0.75 of a day.
    QTest::newRow("time only") << "18:00" << true << 0.75;
    // Day zero is 1899-12-30.
    QTest::newRow("day zero") << "1899-12-30" << true << 0.0;
    QTest::newRow("garbage") << "31/12/2024" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestDateValue::isoText() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, days);
    // Starts as the opposite of the expected flag, so the test shows fromIsoText really sets it.
    bool parsed = !ok;
    QCOMPARE(DateValue::fromIsoText(text, &parsed).days(), days);
    QCOMPARE(parsed, ok);
}

void TestDateValue::dateRoundTrip() {
    const DateValue newYear = DateValue::fromDate(QDate(2024, 1, 1));
    QCOMPARE(newYear.days(), 45292.0);
    QCOMPARE(newYear.julian(), 2460310.5);
    QCOMPARE(newYear.date(), QDate(2024, 1, 1));
    QCOMPARE(DateValue::fromJulian(2460310.5).date(), QDate(2024, 1, 1));
    // dayOnly() drops the time of day: 45292.75 becomes 45292.0.
    QCOMPARE(DateValue(45292.75).dayOnly().days(), 45292.0);
    QCOMPARE(DateValue(45292.5).dateTime(), QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    // An invalid QDate converts to day zero.
    QCOMPARE(DateValue::fromDate(QDate()).days(), 0.0);
}

QTEST_GUILESS_MAIN(TestDateValue)
#include "tst_datevalue.moc"
