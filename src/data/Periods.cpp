// SPDX-License-Identifier: GPL-3.0-or-later
#include "Periods.h"

namespace Periods {

// The order follows the Index enum, so a list position can be passed to range as it stands.
const QStringList& items() {
    static const QStringList list{
        QStringLiteral("Le mois en cours"),    QStringLiteral("Les 3 derniers mois"),
        QStringLiteral("Les 6 derniers mois"), QStringLiteral("Les 12 derniers mois"),
        QStringLiteral("L'année en cours"),    QStringLiteral("Tout")};
    return list;
}

Range range(int index, const QDate& today) {
    // The default case also takes any index outside the enum, giving the current year.
    switch (index) {
    case CurrentMonth:
        return {QDate(today.year(), today.month(), 1), today};
    case ThreeMonths:
        // For example, on 31 May this starts on the last day of February.
        return {today.addMonths(-3), today};
    case SixMonths:
        return {today.addMonths(-6), today};
    case TwelveMonths:
        return {today.addMonths(-12), today};
    case All:
        // The whole span a record's date may have in the editors.
        return {QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31)};
    case CurrentYear:
    default:
        return {QDate(today.year(), 1, 1), today};
    }
}

} // namespace Periods
