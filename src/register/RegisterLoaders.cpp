// SPDX-License-Identifier: GPL-3.0-or-later
// The checks run on a logbook: one statement fetches the dates, the pure check does the rest.
#include "RegisterLoaders.h"

#include "ControlledSession.h"

namespace RegisterLoaders {

// Loads the window's controlled-session days, then hands them to checkFirstApplication.
RegisterChecks::FirstApplication firstApplication(Query& query, const QDate& date,
                                                  const RegisterRules& rules) {
    // An invalid date needs no query. The check returns at once with only the date set.
    if (!date.isValid())
        return RegisterChecks::checkFirstApplication({}, date, rules);
    // The fetch is limited to the window, from its first day through the date. The check then
    // filters again with the same window rule.
    const std::vector<QDate> days = ControlledSessions::controlledDays(
        query, RegisterChecks::windowStart(date, rules.windowMonths), date);
    return RegisterChecks::checkFirstApplication(days, date, rules);
}

RegisterChecks::Renewal renewal(Query& query, const QDate& start, const QDate& end, const QDate& today,
                                const RegisterRules& rules) {
    // These tests mirror the early returns of checkRenewal. Neither an unusable period nor one
    // that has not begun runs the statement.
    if (!start.isValid() || !end.isValid() || end < start)
        return RegisterChecks::checkRenewal({}, start, end, today, rules);
    const QDate until = today.isValid() ? std::min(end, today) : end;
    std::vector<QDate> days;
    if (until >= start)
        days = ControlledSessions::sessionDays(query, start, until);
    return RegisterChecks::checkRenewal(std::move(days), start, end, today, rules);
}

} // namespace RegisterLoaders
