// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterChecks: the first-application and renewal checks, as pure functions over dates.
//
// Calendar: months are added the way QDate::addMonths does, keeping the day of the month and
// falling back to the month's last day when it has none. So two months after 31/12 is the last day
// of February: 31/12 then 28/02 are spaced enough in a common year, and 29/02 is needed in a
// leap year; twelve months after 29/02 is 28/02.
// - Spacing: day b follows day a in the chain when b >= a + spacing months.
// - Window: a first application on day D counts the days d with D - window months < d <= D (the day
//   exactly one window before D no longer counts; D itself counts).
// - Gap: two dates a < b with no session between them make a gap when b >= a + longest gap months
//   (10/01/2024 then 10/01/2025 is a twelve-month gap; then 09/01/2025 is not).
#pragma once

#include "RegisterRules.h"

#include <QDate>

#include <vector>

namespace RegisterChecks {

// The first day whose window still holds `day`... seen from the other side: the first application
// date on which `day` no longer counts.
QDate leavesWindowOn(const QDate& day, int windowMonths);
// The first day of the window of an application on `date`.
QDate windowStart(const QDate& date, int windowMonths);

struct FirstApplication {
    QDate date;               // the application date checked
    QDate windowStart;        // first day that counts
    std::vector<QDate> days;  // controlled-session days in the window, oldest first
    std::vector<QDate> chain; // the longest chain spaced by the rule, taken from the oldest
    bool met = false;         // chain holds at least the sessions required
    int missing = 0;          // sessions still needed (0 when met)
    // When not met: the first day on which the next controlled session counts (the last of the
    // chain plus the spacing, and not before the application date checked); the earliest
    // application date if every missing session is held as early as the rules allow (invalid
    // when the rules cannot be met at all).
    QDate nextCountsFrom;
    QDate earliestApplication;
    // The first application date on which the oldest session of the chain no longer counts
    // (invalid when the chain is empty).
    QDate oldestLeavesOn;
};

// `controlledDays` need not be sorted nor distinct; days outside the window are ignored.
FirstApplication checkFirstApplication(std::vector<QDate> controlledDays, const QDate& date,
                                       const RegisterRules& rules);

struct Gap {
    QDate from; // the last day of practice (or the start of the authorisation)
    QDate to;   // the next day of practice (or the end considered)
};

enum class RenewalUrgency {
    None,    // the filing date is more than the notice period away
    Soon,    // the filing date is within the notice period
    Overdue, // the filing date has passed, the authorisation still runs
    Expired, // the authorisation has ended
};

struct Renewal {
    QDate start;
    QDate end;
    QDate until;           // the end, or today when earlier: gaps are looked for up to there
    std::vector<Gap> gaps; // every gap of the longest allowed length or more, in order
    bool regular = true;   // no gap
    // While the authorisation runs: the last day on which a session avoids a gap since the last
    // practice (or the start). Invalid once it has ended.
    QDate practiceNeededBy;
    QDate fileBy; // end minus the notice months
    RenewalUrgency urgency = RenewalUrgency::None;
};

// `sessionDays` are the days of every session of any weapon, controlled or not; they need not be
// sorted; days outside start..until are ignored.
Renewal checkRenewal(std::vector<QDate> sessionDays, const QDate& start, const QDate& end, const QDate& today,
                     const RegisterRules& rules);

// The filing date of a renewal and how urgent it is on `today`.
QDate renewalFileBy(const QDate& end, const RegisterRules& rules);
RenewalUrgency renewalUrgency(const QDate& end, const QDate& today, const RegisterRules& rules);

} // namespace RegisterChecks
