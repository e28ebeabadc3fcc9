// SPDX-License-Identifier: GPL-3.0-or-later
// The first-application and renewal checks (see the header for the calendar they follow).
#include "RegisterChecks.h"

#include <algorithm>

namespace RegisterChecks {

namespace {

void sortDistinct(std::vector<QDate>& days) {
    days.erase(std::remove_if(days.begin(), days.end(), [](const QDate& d) { return !d.isValid(); }),
               days.end());
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
}

// Adding months clamps to the month's end, so it never goes backwards as the day moves forward:
// taking the earliest day that may follow the last one gives the longest chain.
std::vector<QDate> greedyChain(std::vector<QDate>::const_iterator first,
                               std::vector<QDate>::const_iterator last, int spacingMonths) {
    std::vector<QDate> chain;
    for (auto it = first; it != last; ++it)
        if (chain.empty() || *it >= chain.back().addMonths(spacingMonths))
            chain.push_back(*it);
    return chain;
}

// True when `day` counts for an application on `date`.
bool inWindow(const QDate& day, const QDate& date, int windowMonths) {
    return day <= date && day > date.addMonths(-windowMonths);
}

} // namespace

QDate windowStart(const QDate& date, int windowMonths) {
    return date.addMonths(-windowMonths).addDays(1);
}

QDate leavesWindowOn(const QDate& day, int windowMonths) {
    // day + window months, then a day at a time past the dates whose window, clamped to a shorter
    // month, still reaches back to it (29/02 stays in the window of 28/02 a year later).
    QDate date = day.addMonths(windowMonths);
    while (inWindow(day, date, windowMonths))
        date = date.addDays(1);
    return date;
}

FirstApplication checkFirstApplication(std::vector<QDate> controlledDays, const QDate& date,
                                       const RegisterRules& rules) {
    FirstApplication result;
    result.date = date;
    if (!date.isValid())
        return result;
    const int spacing = std::max(rules.spacingMonths, 0);
    const int required = std::max(rules.sessionsRequired, 1);
    result.windowStart = windowStart(date, rules.windowMonths);
    sortDistinct(controlledDays);
    for (const QDate& day : controlledDays)
        if (inWindow(day, date, rules.windowMonths))
            result.days.push_back(day);

    result.chain = greedyChain(result.days.begin(), result.days.end(), spacing);
    result.met = int(result.chain.size()) >= required;
    result.missing = result.met ? 0 : required - int(result.chain.size());
    if (!result.chain.empty())
        result.oldestLeavesOn = leavesWindowOn(result.chain.front(), rules.windowMonths);
    if (result.met)
        return result;

    result.nextCountsFrom =
        result.chain.empty() ? date : std::max(date, result.chain.back().addMonths(spacing));

    // The earliest application: for each day the chain could start from (a day of the window, or
    // a session still to come), the chain of the days recorded from there, completed by the missing
    // sessions held as early as the spacing allows; it is possible when its first day still counts
    // on the day of its last one.
    QDate earliest;
    const auto consider = [&](const std::vector<QDate>& recorded) {
        int count = int(recorded.size());
        QDate next = recorded.empty() ? date : std::max(date, recorded.back().addMonths(spacing));
        const QDate first = recorded.empty() ? next : recorded.front();
        QDate last = recorded.empty() ? QDate() : recorded.back();
        while (count < required) {
            last = next;
            next = next.addMonths(spacing);
            ++count;
        }
        if (inWindow(first, last, rules.windowMonths) && (!earliest.isValid() || last < earliest))
            earliest = last;
    };
    for (auto it = result.days.begin(); it != result.days.end(); ++it)
        consider(greedyChain(it, result.days.end(), spacing));
    consider({});
    result.earliestApplication = earliest;
    return result;
}

QDate renewalFileBy(const QDate& end, const RegisterRules& rules) {
    return end.isValid() ? end.addMonths(-rules.noticeMonths) : QDate();
}

RenewalUrgency renewalUrgency(const QDate& end, const QDate& today, const RegisterRules& rules) {
    if (!end.isValid() || !today.isValid())
        return RenewalUrgency::None;
    if (today > end)
        return RenewalUrgency::Expired;
    const QDate fileBy = renewalFileBy(end, rules);
    if (today > fileBy)
        return RenewalUrgency::Overdue;
    if (today > fileBy.addMonths(-rules.noticeMonths))
        return RenewalUrgency::Soon;
    return RenewalUrgency::None;
}

Renewal checkRenewal(std::vector<QDate> sessionDays, const QDate& start, const QDate& end, const QDate& today,
                     const RegisterRules& rules) {
    Renewal result;
    result.start = start;
    result.end = end;
    result.fileBy = renewalFileBy(end, rules);
    result.urgency = renewalUrgency(end, today, rules);
    if (!start.isValid() || !end.isValid() || end < start)
        return result;
    result.until = today.isValid() ? std::min(end, today) : end;
    if (result.until < start)
        return result; // not begun yet: nothing to judge
    sortDistinct(sessionDays);

    const int gapMonths = std::max(rules.longestGapMonths, 1);
    QDate previous = start;
    const auto close = [&](const QDate& next) {
        if (next >= previous.addMonths(gapMonths))
            result.gaps.push_back({previous, next});
        previous = next;
    };
    for (const QDate& day : sessionDays)
        if (day > previous && day <= result.until)
            close(day);
    const QDate lastPractice = previous;
    close(result.until);
    result.regular = result.gaps.empty();
    // While it runs: the last day on which a session still avoids a gap since the last practice,
    // when that day falls before the end.
    if (today.isValid() && today <= end) {
        const QDate needed = lastPractice.addMonths(gapMonths).addDays(-1);
        if (needed <= end)
            result.practiceNeededBy = needed;
    }
    return result;
}

} // namespace RegisterChecks
