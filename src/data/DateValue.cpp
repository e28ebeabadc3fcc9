// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateValue.h"
#include "StoredDate.h"

#include <cmath>

namespace {
// Day zero of every DateValue, so fromDate of the day two days later gives 2.0 and earlier days
// give negative counts.
const QDate kDayZero(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
} // namespace

DateValue DateValue::fromDate(const QDate& date) {
    if (!date.isValid())
        return DateValue();
    return DateValue(double(kDayZero.daysTo(date)));
}

DateValue DateValue::fromDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return DateValue();
    const double day = double(kDayZero.daysTo(dateTime.date()));
    // The time of day becomes a fraction of a day: 18:00 is 64800000 ms, and 64800000 / 1000 /
    // 86400 gives 0.75.
    return DateValue(day + dateTime.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
}

DateValue DateValue::fromStoredNumber(double value) {
    if (!std::isfinite(value))
        return DateValue();
    // A stored 2460000.5 is above the threshold and becomes 2460000.5 - 2415018.5 = 44982, while a
    // stored 45000 is kept as a day count.
    return value > JulianThreshold ? fromJulian(value) : DateValue(value);
}

DateValue DateValue::fromIsoText(const QString& text, bool* ok) {
    QString t = text.trimmed();
    // SQLite's own date functions separate date and time with a blank.
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    if (ok)
        *ok = true;
    // Tried from most to least complete: a full date and time, then a date alone, then a time
    // alone, which gives a value below 1 on day zero.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return fromDateTime(dt);
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return fromDate(d);
    const QTime tm = QTime::fromString(t, Qt::ISODateWithMs);
    if (tm.isValid())
        return DateValue(tm.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
    if (ok)
        *ok = false;
    return DateValue();
}

QDate DateValue::date() const {
    // Values that are not finite or lie beyond 1e8 days give an invalid date instead of going
    // through the qint64 cast.
    if (!std::isfinite(days_) || std::fabs(days_) > 1e8)
        return QDate();
    // The floor sends negative values to the earlier day: -0.25 gives day -1, and dateTime() then
    // finds the fraction -0.25 - (-1) = 0.75, that is 18:00.
    return kDayZero.addDays(qint64(std::floor(days_)));
}

QDateTime DateValue::dateTime() const {
    const QDate d = date();
    if (!d.isValid())
        return QDateTime();
    const double fraction = days_ - std::floor(days_);
    const int ms = int(std::lround(fraction * kSecondsPerDay * 1000.0));
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

DateValue DateValue::dayOnly() const {
    return DateValue(std::floor(days_));
}

DateValue dateFromStoredText(const QString& text) {
    bool isNumber = false;
    // Text that reads as a number is a REAL written as text and goes through the threshold rule;
    // anything else is read as ISO text.
    const double number = text.trimmed().toDouble(&isNumber);
    if (isNumber && std::isfinite(number))
        return DateValue::fromStoredNumber(number);
    return DateValue::fromIsoText(text);
}
