// SPDX-License-Identifier: GPL-3.0-or-later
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

// The days a record may be given in the editors: the span "Tout" stands for.
inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 2999;
inline bool isRecordDate(const QDate& date) {
    return date.isValid() && date.year() >= FirstYear && date.year() <= LastYear;
}

} // namespace Periods
