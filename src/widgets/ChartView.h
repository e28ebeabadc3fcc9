// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that knows the charting library: bars by month and lines along time, a plain
// sentence when there is nothing to draw, tooltips, and the picture saved as PNG or PDF. Every text
// it is given (title, names, tooltips, sentence) is shown as typed, never read as markup.
#pragma once

#include <QColor>
#include <QDate>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QChart;

// A chart area of our own, so that windows never depend on the charting library itself.
class ChartView : public QWidget {
    Q_OBJECT
public:
    struct Series {
        QString name;
        QColor color;
        std::vector<double> values;  // bars: one per category
        std::vector<QPointF> points; // lines: x in days since 1899-12-30
        bool dashed = false;
        // Lines: the value holds from one point to the next, drawn as stairs.
        bool steps = false;
    };
    // The text shown under the pointer for point `index` of series `series`.
    using ToolTip = std::function<QString(int series, int index)>;

    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // Bars over the categories, stacked when there are several series. `labelFormat` is a printf
    // form for the value axis ("%.0f", "%.2f"); numbers follow the default locale.
    void showBars(const QString& title, const QStringList& categories, const std::vector<Series>& series,
                  const QString& labelFormat, const ToolTip& toolTip);
    // Lines along time, the months named on the time axis.
    void showLines(const QString& title, const std::vector<Series>& series, const QString& labelFormat,
                   const ToolTip& toolTip);
    // Lines whose values sit far from zero (scores): the value axis spans the lines' own values,
    // with round numbers at its ends, instead of starting at zero. Call after showLines().
    void fitValueAxisToLines();
    // The value axis's ends, for the tests.
    std::pair<double, double> valueAxisRange() const;
    // Nothing to draw: a sentence in place of empty axes.
    void showMessage(const QString& text);

    bool isShowingMessage() const;
    QString message() const;
    QString title() const;
    int seriesCount() const;
    QColor seriesColor(int series) const;
    // The names the legend shows, as read (empty when it is hidden).
    QStringList legendNames() const;
    // The names along the bars' axis (empty for lines).
    QStringList categoryNames() const;
    // Whether line `series` is drawn dashed.
    bool seriesDashed(int series) const;
    // What the tooltip says over a point; empty when there is no such point.
    QString toolTipText(int series, int index) const;

    // Writes the chart to path, as PDF when its suffix is .pdf, else as PNG, through a temporary
    // file renamed at the end. Returns the reason of a failure, or an empty text.
    QString saveImage(const QString& path) const;

private:
    // A new empty chart in place of the shown one, with what the tooltips need of its series.
    QChart* startChart(const QString& title, const std::vector<Series>& series, const ToolTip& toolTip);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    ToolTip toolTip_;
    QString title_;
    int seriesCount_ = 0;
    std::vector<QColor> colors_;
    std::vector<std::vector<QPointF>> linePoints_; // to find the point under the pointer
};
