// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreRules: an event's format (series, shots, scoring), the ready-made formats, the checks of a
// series against its format, group sizes as angles, and the shooting season.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

// How an event is shot and scored: a row of T_FORMATS.
struct EventFormat {
    int event = -1;        // T_EPREUVES.F_idx
    int series = 6;        // series in a match
    int shots = 10;        // shots per series
    bool decimal = false;  // scored to a tenth of a point
    double maxShot = 10.0; // the most one shot can score (10.9 when decimal)

    // The most a series can score: shots × maxShot.
    double maxPerSeries() const;
    // The most a match can score.
    double maxTotal() const { return maxPerSeries() * series; }
    // The points as this format writes them: one decimal when decimal, none otherwise.
    int decimals() const { return decimal ? 1 : 0; }
    bool operator==(const EventFormat& other) const;
};

// A format offered ready-made for a usual event; each stays editable once chosen.
struct FormatPreset {
    QString name;
    int series;
    int shots;
    bool decimal;
};

namespace ScoreRules {

// The most a shot scores for a scoring: 10.9 decimal, 10 whole.
double defaultMaxShot(bool decimal);
const std::vector<FormatPreset>& presets();
// The format of a preset for an event.
EventFormat formatOf(const FormatPreset& preset, int event);

// Smallest and largest series and shots a format may have.
constexpr int MaxSeries = 60;
constexpr int MaxShots = 100;
// The most a format lets one shot score.
constexpr double MaxShotValue = 1000;

// Whether stored values can be what they say: a series number a format may have, points one
// series may score, inner tens one series may hold, a format the format dialog could have kept.
// A logbook written by another program may hold anything; what fails is shown empty, never as a
// figure, and nothing is sized by it.
bool plausibleSerie(qint64 serie);
bool plausiblePoints(double points);
bool plausibleInnerTens(qint64 innerTens);
bool plausibleFormat(qint64 series, qint64 shots, double maxShot);

// Why a series cannot be kept as typed.
enum class SeriesFault {
    None,
    Negative,        // points below zero
    NotWhole,        // decimals in a format scored in whole points
    TooFine,         // more than one decimal
    OverMaximum,     // more than shots × maxShot
    InnerTensTooMany // more inner tens than shots (or fewer than none)
};
SeriesFault checkSeries(const EventFormat& format, double points, int innerTens);

// Points compared to the tenth, the finest a score goes: 98.1 + 0.2 is 98.3.
bool samePoints(double a, double b);

// The angle a group of `sizeMm` millimetres makes at `distanceM` metres. 1 MOA is 29.089 mm
// and 1 mrad 100 mm at 100 m; 0 for a distance that is not above zero.
double moa(double sizeMm, double distanceM);
double mrad(double sizeMm, double distanceM);

// The season a day belongs to: from 1 September to 31 August. Its first day.
QDate seasonStart(const QDate& day);
QDate seasonEnd(const QDate& day);

} // namespace ScoreRules
