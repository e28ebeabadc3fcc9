// SPDX-License-Identifier: GPL-3.0-or-later
// The progression chart: totals, moving average and best so far, drawn through ChartView.
#include "ProgressionChart.h"

#include "data/Formats.h"
#include "widgets/ChartView.h"

namespace {

namespace Text {
// Shown instead of a chart when no event is chosen; the chart is never drawn for every event at
// once.
const QString NoEvent = QStringLiteral("Choisissez l'épreuve dont suivre la progression.");
const QString NoScore = QStringLiteral("Aucun score enregistré pour cette épreuve sur cette période.");
const QString Totals = QStringLiteral("Total");
// %1 is AverageWindow.
const QString Average = QStringLiteral("Moyenne des %1 derniers");
const QString Best = QStringLiteral("Record personnel");
const QString Personal = QStringLiteral("Record : %1");
const QString Season = QStringLiteral("Saison : %1");
const QString LastFive = QStringLiteral("Moyenne des %1 derniers : %2");
const QString LastOne = QStringLiteral("Dernier score : %1");
// The caller's title, then the bests on a second line.
const QString Title = QStringLiteral("%1\n%2");
// Tooltip text: the date, the line's name, then its value.
const QString Tip = QStringLiteral("%1\n%2 : %3");
} // namespace Text

// Fixed colours for the average and record lines; the totals line takes the caller's colour.
const QColor kAverage(0xE0, 0x8A, 0x00);
const QColor kBest(0xB0, 0x00, 0x20);

QString points(double value) {
    return Formats::upTo(value, 1);
}

} // namespace

namespace ProgressionChart {

// Each figure missing from `bests` is left out. A single latest total is worded as the last score
// rather than as an average of one.
QString bestsText(const Progression::Bests& bests) {
    QStringList parts;
    if (bests.personal)
        parts << Text::Personal.arg(points(*bests.personal));
    if (bests.season)
        parts << Text::Season.arg(points(*bests.season));
    if (bests.lastFive && bests.lastFiveCount == 1)
        parts << Text::LastOne.arg(Formats::upTo(*bests.lastFive, 1));
    else if (bests.lastFive)
        parts << Text::LastFive.arg(bests.lastFiveCount).arg(Formats::upTo(*bests.lastFive, 1));
    return parts.join(QStringLiteral(" - "));
}

void draw(ChartView& chart, Query& query, const Progression::Filter& filter, const QString& title,
          const QColor& color, const QDate& today) {
    if (filter.event <= 0)
        return chart.showMessage(Text::NoEvent);
    // The bests, the average and the record line count every session before the period too: a
    // record is one whatever period is on view.
    Progression::Filter everything = filter;
    everything.from.reset();
    everything.to.reset();
    // Loaded with no dates, so the moving average and best so far start from the event's first
    // session.
    const std::vector<Progression::Point> points = Progression::load(query, everything);
    const std::vector<double> average = Progression::movingAverage(points, AverageWindow);
    const std::vector<double> best = Progression::bestSoFar(points);

    ChartView::Series totals{Text::Totals, color, {}, {}, false, false};
    ChartView::Series moving{Text::Average.arg(AverageWindow), kAverage, {}, {}, false, false};
    ChartView::Series record{Text::Best, kBest, {}, {}, true, true};
    for (size_t i = 0; i < points.size(); ++i) {
        const QDate day = points[i].date.date();
        // Points outside the period are skipped only here, after the average and the best were
        // computed over all points. That way average[i] and best[i] still belong to points[i].
        if ((filter.from && day < *filter.from) || (filter.to && day > *filter.to))
            continue;
        // x is the day count of the session's date without its time of day.
        const double x = points[i].date.dayOnly().days();
        totals.points.emplace_back(x, points[i].total);
        moving.points.emplace_back(x, average[i]);
        record.points.emplace_back(x, best[i]);
    }
    if (totals.points.empty())
        return chart.showMessage(Text::NoScore);
    // series and names are captured by value, so the tooltip callback still has them after draw()
    // returns.
    std::vector<ChartView::Series> series{totals, moving, record};
    const std::vector<QString> names{Text::Totals, moving.name, Text::Best};
    chart.showLines(Text::Title.arg(title, bestsText(Progression::bests(points, today))), series,
                    QStringLiteral("%.1f"), [series, names](int s, int p) {
                        const ChartView::Series& line = series[size_t(s)];
                        // An index past the line's points gets empty text.
                        if (size_t(p) >= line.points.size())
                            return QString();
                        const QPointF& point = line.points[size_t(p)];
                        return Text::Tip.arg(Formats::shortDate(DateValue(point.x())), names[size_t(s)],
                                             Formats::upTo(point.y(), 1));
                    });
    // Totals vary by a few points around hundreds: from zero they would be one flat line.
    chart.fitValueAxisToLines();
}

} // namespace ProgressionChart
