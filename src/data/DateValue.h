// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// A date in memory: days since 1899-12-30, the fraction being the time of day.
// In a logbook it is stored as a REAL Julian day number, DateValue + JulianEpoch.
class DateValue {
public:
    static constexpr double JulianEpoch = 2415018.5;
    // Stored numbers above this are Julian days; smaller ones are taken as day counts already.
    static constexpr double JulianThreshold = 1721059.5;

    constexpr DateValue() = default;
    constexpr explicit DateValue(double days) : days_(days) {}

    static DateValue fromDate(const QDate& date);
    static DateValue fromDateTime(const QDateTime& dateTime);
    static DateValue fromJulian(double julian) { return DateValue(julian - JulianEpoch); }
    // Reads a stored REAL: a Julian day when above the threshold, a day count otherwise.
    static DateValue fromStoredNumber(double value);
    // Reads a stored TEXT: an ISO 8601 date, time, or date and time. Unreadable text gives 0.
    static DateValue fromIsoText(const QString& text, bool* ok = nullptr);

    constexpr double days() const { return days_; }
    constexpr double julian() const { return days_ + JulianEpoch; }
    QDate date() const;
    QDateTime dateTime() const;
    // The whole day, without the time of day.
    DateValue dayOnly() const;

    friend constexpr bool operator==(DateValue a, DateValue b) { return a.days_ == b.days_; }
    friend constexpr bool operator!=(DateValue a, DateValue b) { return a.days_ != b.days_; }
    friend constexpr bool operator<(DateValue a, DateValue b) { return a.days_ < b.days_; }

private:
    double days_ = 0.0;
};
