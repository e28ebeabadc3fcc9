// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressionChart: the "Progression" chart of the charts window: an event's totals along time,
// their moving average and the personal best as it stood, with the bests in the title.
#pragma once

#include "Progression.h"

#include <QColor>
#include <QString>

class ChartView;
class Query;

namespace ProgressionChart {

// How many totals the moving average spans.
constexpr int AverageWindow = 5;

// Draws the sessions of the filter's period, or the sentence saying why there is nothing to draw;
// the bests in the title count every session of the event. `title` names the event, the weapons
// and the period; `color` is the totals' line.
void draw(ChartView& chart, Query& query, const Progression::Filter& filter, const QString& title,
          const QColor& color, const QDate& today);

// "Record : 590 - Saison : 585 - Moyenne des 5 derniers : 580,2", as the title ends.
QString bestsText(const Progression::Bests& bests);

} // namespace ProgressionChart
