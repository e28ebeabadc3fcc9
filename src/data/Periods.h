#pragma once

#include <QDate>
#include <QStringList>

// The periods offered above the sessions view and the inclusive date range of each.
namespace Periods {

enum Index { MoisEnCours = 0, TroisMois, SixMois, DouzeMois, AnneeEnCours, Tout };
inline constexpr int InitialIndex = AnneeEnCours;

const QStringList& items();

struct Range {
    QDate debut;
    QDate fin;
};
// Moving back n months keeps the day of the month, clamped to the target month's last day.
Range range(int index, const QDate& today);

} // namespace Periods
