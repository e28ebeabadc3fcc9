// SPDX-License-Identifier: GPL-3.0-or-later
// Bars and lines drawn with Qt Charts, behind the ChartView interface.
#include "ChartView.h"

#include "data/SafeFiles.h"

#include "data/Formats.h"
#include "data/StoredText.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFileInfo>
#include <QIODevice>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QStackedBarSeries>
#include <QStackedLayout>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// More than this many names along an axis are written upwards, so that they do not overlap.
constexpr int kUprightLabels = 6;
// At most about this many month names along a time axis.
constexpr int kTimeLabels = 12;

// Dates on a time axis are counted in days from this date. For example, daysOf(1900-01-01) is 2,
// and dayOf(2.7) gives back 1900-01-01 because dayOf drops the fraction.
const QDate kDayZero(1899, 12, 30);

QDate dayOf(double days) {
    return kDayZero.addDays(qint64(std::floor(days)));
}

double daysOf(const QDate& date) {
    return double(kDayZero.daysTo(date));
}

// Short month name and year in the current locale, used for the time axis labels.
QString monthName(const QDate& month) {
    return QLocale().toString(month, QStringLiteral("MMM yyyy"));
}

// A value axis from zero, or from a round number below the lowest value when one is negative (a
// stock gone below zero), to a round number above the highest value. Whole numbers within ten of
// zero get one tick per unit, so that no two ticks show the same rounded label.
QValueAxis* valueAxis(double lowest, double highest, const QString& labelFormat) {
    auto* axis = new QValueAxis;
    axis->setLabelFormat(labelFormat);
    // Only the whole-number format "%.0f" can take the one-tick-per-unit case.
    const bool whole = labelFormat == QLatin1String("%.0f");
    const double bottom = std::min(0.0, lowest);
    // Example: lowest 0 and highest 4.3 give the range 0 to 5 with 6 ticks. Lowest -2.5 and
    // highest 3 give -3 to 3 with 7 ticks. All zeros give 0 to 1, so the axis never has an empty
    // range.
    if (whole && highest < 10 && bottom > -10) {
        const int top = std::max(bottom < 0 ? 0 : 1, int(std::ceil(highest)));
        const int low = int(std::floor(bottom));
        axis->setRange(low, top);
        axis->setTickCount(top - low + 1);
    } else {
        // The margin is 5 % of the span from bottom to the highest value, or to zero, and it is
        // added only at an end that is not zero. Example: 0 to 200 gives margin 10 and the range 0
        // to 210 before nice numbers. With no value above zero and none below, the range is 0 to
        // 1.
        const double margin = (std::max(highest, 0.0) - bottom) * 0.05;
        axis->setRange(bottom < 0 ? bottom - margin : 0.0,
                       highest > 0 ? highest + margin : (bottom < 0 ? 0.0 : 1.0));
        axis->applyNiceNumbers();
    }
    return axis;
}

} // namespace

// The message label and the chart view share one stacked layout, and only one of them shows at a
// time.
struct ChartView::Parts {
    QStackedLayout* stack = nullptr;
    QLabel* message = nullptr;
    QChartView* view = nullptr;
};

// Starts on an empty message, so a new view shows a blank label rather than an empty chart.
ChartView::ChartView(QWidget* parent) : QWidget(parent), parts_(std::make_unique<Parts>()) {
    parts_->stack = new QStackedLayout(this);
    parts_->message = new QLabel(this);
    parts_->message->setObjectName(QStringLiteral("LabelGraphiqueVide"));
    parts_->message->setAlignment(Qt::AlignCenter);
    parts_->message->setWordWrap(true);
    parts_->message->setTextFormat(Qt::PlainText);
    parts_->view = new QChartView(this);
    parts_->view->setObjectName(QStringLiteral("ChartViewGraphique"));
    parts_->view->setRenderHint(QPainter::Antialiasing);
    parts_->stack->addWidget(parts_->message);
    parts_->stack->addWidget(parts_->view);
    showMessage(QString());
}

ChartView::~ChartView() = default;

namespace {
// A new chart in the view; the one it replaces goes with its series and axes.
QChart* freshChart(QChartView* view, const QString& title) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    // Axis numbers as the program writes them: the user's decimal separator, no group separator.
    chart->setLocalizeNumbers(true);
    chart->setLocale(Formats::locale());
    // The chart reads its title and the names of its series as markup.
    chart->setTitle(StoredText::html(title));
    QFont font = chart->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    chart->setTitleFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view is given the new chart before the old one is deleted, so it never holds a deleted
    // chart.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
}
} // namespace

// Common start of showBars and showLines. It replaces the chart and resets the title, the tool tip
// callback, the series count, the kept line points and the colours, so later queries and hover
// callbacks read only the new chart's data.
QChart* ChartView::startChart(const QString& title, const std::vector<Series>& series,
                              const ToolTip& toolTip) {
    QChart* chart = freshChart(parts_->view, title);
    title_ = title;
    toolTip_ = toolTip;
    seriesCount_ = int(series.size());
    linePoints_.clear();
    colors_.clear();
    for (const Series& s : series)
        colors_.push_back(s.color);
    return chart;
}

void ChartView::showBars(const QString& title, const QStringList& categories,
                         const std::vector<Series>& series, const QString& labelFormat,
                         const ToolTip& toolTip) {
    QChart* chart = startChart(title, series, toolTip);

    // More than one series are stacked; a single series is drawn as plain bars, and then the
    // legend is hidden.
    const bool stacked = series.size() > 1;
    QAbstractBarSeries* bars = stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
    // heights[c] is each category's bar top, used to size the value axis: the sum of the series
    // when stacked, the largest single value otherwise. Missing values count as zero, and values
    // beyond the categories are ignored. Example: stacked series {2, 3} and {4} give heights 6 and
    // 3.
    std::vector<double> heights(size_t(categories.size()), 0.0);
    for (size_t i = 0; i < series.size(); ++i) {
        const Series& s = series[i];
        auto* set = new QBarSet(StoredText::html(s.name));
        set->setColor(s.color);
        set->setBorderColor(s.color.darker(130));
        for (size_t c = 0; c < heights.size(); ++c) {
            const double value = c < s.values.size() ? s.values[c] : 0.0;
            set->append(value);
            heights[c] = stacked ? heights[c] + value : std::max(heights[c], value);
        }
        // The lambda keeps the series index i, and index is the category, so the caller's callback
        // receives (series, category).
        connect(set, &QBarSet::hovered, this, [this, i](bool on, int index) {
            if (on)
                QToolTip::showText(QCursor::pos(), StoredText::toolTip(toolTipText(int(i), index)), this);
            else
                QToolTip::hideText();
        });
        bars->append(set);
    }
    bars->setBarWidth(0.8);
    chart->addSeries(bars);

    auto* x = new QBarCategoryAxis;
    x->append(categories);
    // More than kUprightLabels category names are turned to read upwards.
    if (categories.size() > kUprightLabels)
        x->setLabelsAngle(-90);
    const double highest = heights.empty() ? 0.0 : *std::max_element(heights.begin(), heights.end());
    // The lowest value passed is 0, so negative bar values never lower the axis below zero.
    QValueAxis* y = valueAxis(0.0, highest, labelFormat);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    chart->legend()->setVisible(stacked);
    parts_->stack->setCurrentWidget(parts_->view);
}

void ChartView::showLines(const QString& title, const std::vector<Series>& series, const QString& labelFormat,
                          const ToolTip& toolTip) {
    QChart* chart = startChart(title, series, toolTip);

    // The first point sets left and right, while highest and lowest start from zero, so the value
    // axis always includes zero. With no points at all, left and right stay 0.
    double left = 0, right = 0, highest = 0, lowest = 0;
    bool any = false;
    for (const Series& s : series)
        for (const QPointF& p : s.points) {
            left = any ? std::min(left, p.x()) : p.x();
            right = any ? std::max(right, p.x()) : p.x();
            highest = std::max(highest, p.y());
            lowest = std::min(lowest, p.y());
            any = true;
        }
    // The time axis runs over whole months, named at their first day.
    const QDate firstDay = dayOf(left);
    // Example: points from 15 March to 2 June give a start of 1 March and an end of 1 July, which
    // is 4 months.
    const QDate start(firstDay.year(), firstDay.month(), 1);
    const QDate lastDay = dayOf(right);
    const QDate end = QDate(lastDay.year(), lastDay.month(), 1).addMonths(1);
    const int months = (end.year() - start.year()) * 12 + end.month() - start.month();
    // Picks the smallest step that leaves at most kTimeLabels labels, and keeps 120 when even that
    // is too many. Example: 30 months gives 30 with step 1 and 15 with step 2, both too many, then
    // 10 with step 3, so step 3 is chosen.
    int step = 1;
    for (int candidate : {1, 2, 3, 6, 12, 24, 60, 120}) {
        step = candidate;
        if (months / candidate <= kTimeLabels)
            break;
    }
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(daysOf(start), daysOf(end));
    x->setStartValue(daysOf(start));
    // Labels fall on months whose count from year 0 is a multiple of step. A 3-month step
    // therefore labels January, April, July and October in every year, whichever month the data
    // starts in. The end month is included.
    for (QDate month = start; month <= end; month = month.addMonths(1))
        if ((month.year() * 12 + month.month() - 1) % step == 0)
            x->append(monthName(month), daysOf(month));
    if (x->count() > kUprightLabels)
        x->setLabelsAngle(-90);
    QValueAxis* y = valueAxis(lowest, highest, labelFormat);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    for (size_t i = 0; i < series.size(); ++i) {
        const Series& s = series[i];
        auto* line = new QLineSeries;
        line->setName(StoredText::html(s.name));
        QPen pen(s.color);
        // Dashed lines are drawn thinner than solid ones.
        pen.setWidthF(s.dashed ? 1.5 : 2.0);
        pen.setStyle(s.dashed ? Qt::DashLine : Qt::SolidLine);
        line->setPen(pen);
        // Stairs have a corner at each point: markers would show the corners too.
        line->setPointsVisible(!s.dashed && !s.steps);
        // For stairs, each point after the first is preceded by an added point at its x with the
        // previous y. Example: (1, 2), (3, 5) is drawn through (1, 2), (3, 2), (3, 5).
        for (size_t p = 0; p < s.points.size(); ++p) {
            if (s.steps && p > 0)
                line->append(s.points[p].x(), s.points[p - 1].y());
            line->append(s.points[p]);
        }
        // The points are kept as given, without the stair corners, at the series' index, for the
        // hover lookup and for fitValueAxisToLines.
        linePoints_.push_back(s.points);
        const bool steps = s.steps;
        connect(line, &QLineSeries::hovered, this, [this, i, steps](const QPointF& at, bool on) {
            if (!on) {
                QToolTip::hideText();
                return;
            }
            // On stairs the value under the pointer is that of the last point before it; on a
            // plain line, that of the nearest point.
            const std::vector<QPointF>& points = linePoints_[i];
            // Example on stairs with points at x 1, 3, 5 and the pointer at 4: the loop ends on
            // index 1. A pointer left of the first point matches none, and the step below falls
            // back to index 0.
            int shown = -1;
            for (size_t p = 0; p < points.size(); ++p) {
                if (steps ? points[p].x() <= at.x()
                          : shown < 0 || std::fabs(points[p].x() - at.x()) <
                                             std::fabs(points[size_t(shown)].x() - at.x()))
                    shown = int(p);
            }
            if (shown < 0 && !points.empty())
                shown = 0;
            if (shown >= 0)
                QToolTip::showText(QCursor::pos(), StoredText::toolTip(toolTipText(int(i), shown)), this);
        });
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    // Each line's legend mark is a piece of the line itself: a dashed threshold shows dashed.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // Many lines (counts and their thresholds) are listed one under the other beside the chart,
    // where their whole names fit.
    if (series.size() > 3)
        chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(true);
    parts_->stack->setCurrentWidget(parts_->view);
}

// Replaces the chart with an empty one and clears every kept state, so the title, seriesCount,
// colours and lists all read as empty while the message shows.
void ChartView::showMessage(const QString& text) {
    freshChart(parts_->view, QString());
    title_.clear();
    toolTip_ = nullptr;
    seriesCount_ = 0;
    linePoints_.clear();
    colors_.clear();
    parts_->message->setText(text);
    parts_->stack->setCurrentWidget(parts_->message);
}

bool ChartView::isShowingMessage() const {
    return parts_->stack->currentWidget() == parts_->message;
}

QString ChartView::message() const {
    return isShowingMessage() ? parts_->message->text() : QString();
}

QString ChartView::title() const {
    return title_;
}

int ChartView::seriesCount() const {
    return seriesCount_;
}

QColor ChartView::seriesColor(int series) const {
    return series >= 0 && size_t(series) < colors_.size() ? colors_[size_t(series)] : QColor();
}

// Legend names are read back from the markers as plain text, removing the markup the chart was
// given. The result is empty while the legend is hidden or a message shows, so single-series bars
// give none.
QStringList ChartView::legendNames() const {
    QStringList names;
    QChart* chart = parts_->view->chart();
    if (!chart || !chart->legend()->isVisible() || isShowingMessage())
        return names;
    for (const QLegendMarker* marker : chart->legend()->markers())
        names << QTextDocumentFragment::fromHtml(marker->label()).toPlainText();
    return names;
}

// Category names of a bar chart. A line chart's horizontal axis is a QCategoryAxis, so the cast
// fails and the result is empty.
QStringList ChartView::categoryNames() const {
    QChart* chart = parts_->view->chart();
    const QList<QAbstractAxis*> axes = chart ? chart->axes(Qt::Horizontal) : QList<QAbstractAxis*>();
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    return axis && !isShowingMessage() ? axis->categories() : QStringList();
}

// Series are counted in the order they were added. A bar chart holds one bar series, which is no
// line, so the answer is false.
bool ChartView::seriesDashed(int series) const {
    QChart* chart = parts_->view->chart();
    const QList<QAbstractSeries*> all = chart ? chart->series() : QList<QAbstractSeries*>();
    const auto* line =
        series >= 0 && series < all.size() ? qobject_cast<QLineSeries*>(all.at(series)) : nullptr;
    return line && line->pen().style() == Qt::DashLine;
}

// Empty when no callback is set, as after showMessage, or when series is out of range. index is
// checked only against zero; its upper bound is left to the callback.
QString ChartView::toolTipText(int series, int index) const {
    if (!toolTip_ || series < 0 || series >= seriesCount_ || index < 0)
        return QString();
    return toolTip_(series, index);
}

// Writes through OutputFile. A path ending in "pdf", in any letter case, gets the shown widget
// drawn on a landscape A4 page; any other path gets a PNG snapshot. Returns an empty text on
// success, or the file's error text after file.cancel() when a step fails.
QString ChartView::saveImage(const QString& path) const {
    OutputFile file(path);
    if (!file.open())
        return file.errorString();
    QWidget* shown = parts_->stack->currentWidget();
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter writer(&file.device());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Carnetir"));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            file.cancel();
            return file.errorString();
        }
        // Drawn as vectors, scaled to the page with the proportions of the window.
        const QSize size = shown->size().scaled(painter.viewport().size(), Qt::KeepAspectRatio);
        // The chart is rendered into the page's top-left rectangle of the scaled size; the message
        // label is drawn at its own size.
        if (shown == parts_->view)
            parts_->view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        else
            shown->render(&painter);
        painter.end();
    } else if (!shown->grab().save(&file.device(), "PNG")) {
        file.cancel();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

// Narrows the value axis to the lowest and highest y of the kept line points, with a margin of a
// tenth of the span but at least 1. Example: y from 40 to 60 gives margin 2 and the range 38 to 62
// before nice numbers. Bars keep no points, so this does nothing for them or for a message.
void ChartView::fitValueAxisToLines() {
    QChart* chart = parts_->view->chart();
    const QList<QAbstractAxis*> axes = chart ? chart->axes(Qt::Vertical) : QList<QAbstractAxis*>();
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    bool any = false;
    double low = 0;
    double high = 0;
    for (const std::vector<QPointF>& points : linePoints_)
        for (const QPointF& p : points) {
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
        }
    if (!axis || !any)
        return;
    const double margin = std::max((high - low) * 0.1, 1.0);
    axis->setRange(low - margin, high + margin);
    axis->applyNiceNumbers();
}

// Gives (0, 0) when the chart has no vertical value axis.
std::pair<double, double> ChartView::valueAxisRange() const {
    QChart* chart = parts_->view->chart();
    const QList<QAbstractAxis*> axes = chart ? chart->axes(Qt::Vertical) : QList<QAbstractAxis*>();
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    return axis ? std::pair{axis->min(), axis->max()} : std::pair{0.0, 0.0};
}
