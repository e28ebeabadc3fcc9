// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

class DateValue;

// Numbers and dates as the program shows them, in the user's locale (its decimal separator and
// short date format), without group separators.
namespace Formats {

// Under a system locale without a language (C, POSIX), dates and numbers follow French, the
// language of the interface: the default locale becomes French (France). Called once at start.
void useFrenchWithoutASystemLanguage();
QLocale locale();
// "0": rounded to a whole number.
QString whole(double value);
// "0.##", "0.000", "0.00" and the like: at most (or, when fixed, exactly) `decimals` decimals.
QString upTo(double value, int decimals);
QString fixed(double value, int decimals);
// The shortest general decimal form: a whole number prints without decimals.
QString general(double value);
// Each gives an empty text for infinity and NaN.
// The form of a text for a count: French takes the singular for 0 and 1.
const QString& plural(qint64 count, const QString& one, const QString& many);
QString shortDate(const QDate& date);
QString shortDate(DateValue value);
// Reads a typed date leniently: the locale's short format order, then day-month-year, then
// year-month-day when the first number has four digits; 1 or 2 digits for days and months, 2 or
// 4 for years, separated by "/", "." or "-". Nothing when empty or unreadable.
std::optional<QDate> readShortDate(const QString& text, const QLocale& locale = QLocale());
// A two-digit year within [currentYear - 80, currentYear + 19].
int expandTwoDigitYear(int yy, int currentYear);

} // namespace Formats

// "Today" for every rule that depends on it, so that tests can stand on a chosen day.
namespace Clock {
QDate today();
// Pins today's date; an invalid date returns to the system clock.
void setToday(const QDate& date);
} // namespace Clock
