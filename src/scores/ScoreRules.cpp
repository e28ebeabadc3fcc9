// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of scores that need no logbook: formats, checks, angles, seasons.
#include "ScoreRules.h"

#include <cmath>

namespace {

// Millimetres that one unit of angle covers at 100 m.
constexpr double MmPerMoaAt100 = 29.089;
// 1 mrad is a thousandth of the distance: 100 mm at 100 m.
constexpr double MmPerMradAt100 = 100.0;

// Points as whole tenths, rounded to the nearest tenth.
qint64 tenths(double points) {
    return std::llround(points * 10.0);
}

// The size is divided by the millimetres one unit covers at that distance: 58.178 mm at 200 m is 1
// MOA. The negated tests also return 0 for a NaN distance or size.
double angle(double sizeMm, double distanceM, double mmPerUnitAt100) {
    if (!(distanceM > 0) || !(sizeMm >= 0))
        return 0;
    return sizeMm / (mmPerUnitAt100 * distanceM / 100.0);
}

} // namespace

// tenths(10.9) is 109; 109 × 10 shots is 1090 tenths, so 109.0.
double EventFormat::maxPerSeries() const {
    // Counted in tenths, so that 10 × 10.9 is exactly 109.0.
    return double(tenths(maxShot) * shots) / 10.0;
}

// maxShot is compared to the tenth, so 10.9 read back as 10.9000001 still matches.
bool EventFormat::operator==(const EventFormat& other) const {
    return event == other.event && series == other.series && shots == other.shots &&
           decimal == other.decimal && ScoreRules::samePoints(maxShot, other.maxShot);
}

namespace ScoreRules {

bool plausibleSerie(qint64 serie) {
    return serie >= 1 && serie <= MaxSeries;
}

bool plausiblePoints(double points) {
    return points >= 0 && points <= MaxShots * MaxShotValue;
}

bool plausibleInnerTens(qint64 innerTens) {
    return innerTens >= 0 && innerTens <= MaxShots;
}

// Every bound is inclusive.
bool plausibleFormat(qint64 series, qint64 shots, double maxShot) {
    return series >= 1 && series <= MaxSeries && shots >= 1 && shots <= MaxShots && maxShot > 0 &&
           maxShot <= MaxShotValue;
}

double defaultMaxShot(bool decimal) {
    return decimal ? 10.9 : 10.0;
}

// A function-local static, built on the first call.
const std::vector<FormatPreset>& presets() {
    static const std::vector<FormatPreset> list{
        {QStringLiteral("10 m carabine : 6 séries de 10, points décimaux"), 6, 10, true},
        {QStringLiteral("10 m pistolet : 6 séries de 10, points entiers"), 6, 10, false},
        {QStringLiteral("50 m carabine couché : 6 séries de 10, points décimaux"), 6, 10, true},
        {QStringLiteral("50 m pistolet : 6 séries de 10, points entiers"), 6, 10, false},
        {QStringLiteral("25 m pistolet : 12 séries de 5, points entiers"), 12, 5, false},
        {QStringLiteral("300 m carabine : 6 séries de 10, points entiers"), 6, 10, false},
    };
    return list;
}

EventFormat formatOf(const FormatPreset& preset, int event) {
    EventFormat format;
    format.event = event;
    format.series = preset.series;
    format.shots = preset.shots;
    format.decimal = preset.decimal;
    format.maxShot = defaultMaxShot(preset.decimal);
    return format;
}

bool samePoints(double a, double b) {
    return tenths(a) == tenths(b);
}

// The checks run in order and the first fault found is returned, so 200.55 is TooFine before it is
// OverMaximum. NaN and infinity report Negative.
SeriesFault checkSeries(const EventFormat& format, double points, int innerTens) {
    if (!std::isfinite(points) || points < 0)
        return SeriesFault::Negative;
    // More than one decimal: 10.55 × 10 is 105.5, which is 0.5 away from its rounding.
    if (std::fabs(points * 10.0 - double(tenths(points))) > 1e-6)
        return SeriesFault::TooFine;
    // 98.3 in a whole-point format is 983 tenths, and 983 % 10 is 3, so NotWhole.
    if (!format.decimal && tenths(points) % 10 != 0)
        return SeriesFault::NotWhole;
    // Compared in tenths: 109.0 in a 10 × 10.9 format is 1090 against 1090, which is allowed.
    if (tenths(points) > tenths(format.maxPerSeries()))
        return SeriesFault::OverMaximum;
    if (innerTens < 0 || innerTens > format.shots)
        return SeriesFault::InnerTensTooMany;
    return SeriesFault::None;
}

double moa(double sizeMm, double distanceM) {
    return angle(sizeMm, distanceM, MmPerMoaAt100);
}

double mrad(double sizeMm, double distanceM) {
    return angle(sizeMm, distanceM, MmPerMradAt100);
}

// A day from September onward belongs to the season that starts that year. A day in March belongs
// to the season that began the September before.
QDate seasonStart(const QDate& day) {
    return QDate(day.month() >= 9 ? day.year() : day.year() - 1, 9, 1);
}

// The day before the next 1 September, which is 31 August.
QDate seasonEnd(const QDate& day) {
    return seasonStart(day).addYears(1).addDays(-1);
}

} // namespace ScoreRules
