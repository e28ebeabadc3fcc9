// SPDX-License-Identifier: GPL-3.0-or-later
#include "Formats.h"

#include "DateValue.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Formats {

int expandTwoDigitYear(int yy, int currentYear);

namespace {

enum Field { Day, Month, Year };
using Order = std::array<Field, 3>;

// The order of day, month and year in a date format, when it is made of numbers only.
std::optional<Order> numericOrder(const QString& format) {
    const int d = format.indexOf(QLatin1Char('d'));
    const int m = format.indexOf(QLatin1Char('M'));
    const int y = format.indexOf(QLatin1Char('y'));
    // Month or day names ("MMM", "ddd") cannot be read as numbers.
    if (d < 0 || m < 0 || y < 0 || format.contains(QLatin1String("MMM")) ||
        format.contains(QLatin1String("ddd")))
        return std::nullopt;
    std::vector<std::pair<int, Field>> fields{{d, Day}, {m, Month}, {y, Year}};
    std::sort(fields.begin(), fields.end());
    return Order{fields[0].second, fields[1].second, fields[2].second};
}

std::optional<QDate> readNumbers(const QStringList& groups, const Order& order) {
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& g = groups.at(i);
        switch (order[size_t(i)]) {
        case Day:
            if (g.size() > 2)
                return std::nullopt;
            day = g.toInt();
            break;
        case Month:
            if (g.size() > 2)
                return std::nullopt;
            month = g.toInt();
            break;
        case Year:
            if (g.size() == 4)
                year = g.toInt();
            else if (g.size() == 2)
                year = expandTwoDigitYear(g.toInt(), QDate::currentDate().year());
            else
                return std::nullopt;
            break;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

void useFrenchWithoutASystemLanguage() {
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

QLocale locale() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

namespace {
// Rounds half away from zero at `decimals` places, as a printed pattern does.
double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return value; // too large to carry decimals anyway
    // A small nudge absorbs binary representation error (0.285 stored as 0.28499999...).
    return std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9)) / scale;
}
} // namespace

QString whole(double value) {
    // An overflowing sum or product (a price of 1e308 stored by another program) has no figure
    // worth showing: "inf" or "nan" would only puzzle.
    if (!std::isfinite(value))
        return QString();
    const double r = roundTo(value, 0);
    return locale().toString(r == 0 ? 0.0 : r, 'f', 0);
}

QString fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return QString();
    const double r = roundTo(value, decimals);
    return locale().toString(r == 0 ? 0.0 : r, 'f', decimals);
}

QString upTo(double value, int decimals) {
    QString text = fixed(value, decimals);
    const QString point = locale().decimalPoint();
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString general(double value) {
    if (!std::isfinite(value))
        return QString();
    return locale().toString(value, 'g', 15);
}

const QString& plural(qint64 count, const QString& one, const QString& many) {
    return count >= -1 && count <= 1 ? one : many;
}

QString shortDate(const QDate& date) {
    return locale().toString(date, QLocale::ShortFormat);
}

QString shortDate(DateValue value) {
    return shortDate(value.date());
}

int expandTwoDigitYear(int yy, int currentYear) {
    // The hundred years [currentYear - 80, currentYear + 19]: old purchases and near plans both fit.
    const int first = currentYear - 80;
    int year = first - first % 100 + yy;
    if (year < first)
        year += 100;
    return year;
}

std::optional<QDate> readShortDate(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString format = locale.dateFormat(QLocale::ShortFormat);

    static const QRegularExpression numbers(
        QStringLiteral("^(\\d{1,4})\\s*[./\\-]\\s*(\\d{1,4})\\s*[./\\-]\\s*(\\d{1,4})$"));
    const QRegularExpressionMatch match = numbers.match(trimmed);
    if (match.hasMatch()) {
        const QStringList groups{match.captured(1), match.captured(2), match.captured(3)};
        std::vector<Order> orders;
        if (const auto own = numericOrder(format))
            orders.push_back(*own);
        orders.push_back({Day, Month, Year});
        if (groups.at(0).size() == 4)
            orders.push_back({Year, Month, Day});
        for (const Order& order : orders)
            if (const auto date = readNumbers(groups, order))
                return date;
        return std::nullopt;
    }
    // Short formats with names or other separators are read as the locale writes them.
    const QDate date = locale.toDate(trimmed, format);
    if (date.isValid())
        return date;
    return std::nullopt;
}

} // namespace Formats

namespace Clock {
namespace {
QDate& pinned() {
    static QDate date;
    return date;
}
} // namespace

QDate today() {
    return pinned().isValid() ? pinned() : QDate::currentDate();
}

void setToday(const QDate& date) {
    pinned() = date;
}
} // namespace Clock
