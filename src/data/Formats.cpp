#include "Formats.h"

#include "DateValue.h"

#include <cmath>

namespace Formats {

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
    // A small nudge absorbs binary representation error (0.285 stored as 0.28499999...).
    return std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9)) / scale;
}
} // namespace

QString whole(double value) {
    const double r = roundTo(value, 0);
    return locale().toString(r == 0 ? 0.0 : r, 'f', 0);
}

QString fixed(double value, int decimals) {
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
    return locale().toString(value, 'g', 15);
}

QString shortDate(const QDate& date) {
    return locale().toString(date, QLocale::ShortFormat);
}

QString shortDate(DateValue value) {
    return shortDate(value.date());
}

QDate parseShortDate(const QString& text) {
    const QLocale l = locale();
    const QString t = text.trimmed();
    QDate date = l.toDate(t, QLocale::ShortFormat);
    if (date.isValid())
        return date;
    // Two-digit years in the short format read as this century; four digits always work.
    QString format = l.dateFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    else if (format.contains(QLatin1String("yy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    date = l.toDate(t, format);
    if (date.isValid() && date.year() < 1950 && !format.contains(QLatin1String("yyyy")))
        date = date.addYears(100);
    return date;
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
