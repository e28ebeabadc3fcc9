// SPDX-License-Identifier: GPL-3.0-or-later
// Reminders: what the register has to remind the shooter of when a logbook opens.
#pragma once

#include "Authorisation.h"
#include "RegisterRules.h"
#include "ShooterFile.h"

#include <QDate>
#include <QString>

#include <vector>

class Query;

struct Reminder {
    enum class Kind {
        RenewalSoon,             // date = filing date, label = the authorisation
        RenewalOverdue,          // date = filing date, label = the authorisation
        CertificateOld,          // date = the certificate's date
        LicenceEnding,           // date = the licence's end (today or later, within 30 days)
        LicenceEnded,            // date = the licence's end (passed)
        FirstApplicationMissing, // date = the planned application, count = sessions missing
    };
    Kind kind;
    QDate date;
    int count = 0;
    QString label;
    int authorisationId = -1;
};

namespace Reminders {

// A certificate older than this many months is to be renewed; a licence ending within this many
// days is to be renewed.
constexpr int CertificateMonths = 11;
constexpr int LicenceDays = 30;

// The reminders due on `today`, in the order of the kinds above. Ended authorisations remind of
// nothing; a planned first application already past is not checked any more.
// `controlledDays` are the controlled-session days (for the planned first application).
std::vector<Reminder> due(const ShooterFile& shooter, const std::vector<Authorisation>& authorisations,
                          const std::vector<QDate>& controlledDays, const QDate& today,
                          const RegisterRules& rules);

// The same, read from a logbook (nothing on a logbook without the register).
std::vector<Reminder> load(Query& query, const QDate& today, const RegisterRules& rules);

} // namespace Reminders
