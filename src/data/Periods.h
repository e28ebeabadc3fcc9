#pragma once

#include <QDate>
#include <QStringList>

// The periods offered above the sessions view and the inclusive date range of each.
namespace Periods {

enum Index { CurrentMonth = 0, ThreeMonths, SixMonths, TwelveMonths, CurrentYear, All };
inline constexpr int InitialIndex = CurrentYear;

const QStringList& items();

struct Range {
    QDate start;
    QDate end;
};
// Moving back n months keeps the day of the month, clamped to the target month's last day.
Range range(int index, const QDate& today);

} // namespace Periods
