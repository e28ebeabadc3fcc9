#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

class DateValue;

// Numbers and dates as the program shows them, in the user's locale (its decimal separator and
// short date format), without group separators.
namespace Formats {

QLocale locale();
// "0": rounded to a whole number.
QString whole(double value);
// "0.##", "0.000", "0.00" and the like: at most (or, when fixed, exactly) `decimals` decimals.
QString upTo(double value, int decimals);
QString fixed(double value, int decimals);
// The shortest general decimal form: a whole number prints without decimals.
QString general(double value);
QString shortDate(const QDate& date);
QString shortDate(DateValue value);
// Reads a date typed in the user's short date format; an invalid QDate when it cannot.
QDate parseShortDate(const QString& text);

} // namespace Formats

// "Today" for every rule that depends on it, so that tests can stand on a chosen day.
namespace Clock {
QDate today();
// Pins today's date; an invalid date returns to the system clock.
void setToday(const QDate& date);
} // namespace Clock
