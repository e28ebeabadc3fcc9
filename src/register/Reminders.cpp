// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders due on a day, from the shooter's file, the authorisations and the controlled days.
#include "Reminders.h"

#include "ControlledSession.h"
#include "RegisterChecks.h"

namespace Reminders {

std::vector<Reminder> due(const ShooterFile& shooter, const std::vector<Authorisation>& authorisations,
                          const std::vector<QDate>& controlledDays, const QDate& today,
                          const RegisterRules& rules) {
    // Soon and overdue renewals are gathered apart so that every Soon reminder comes before every
    // Overdue one, whatever the order of the authorisations.
    std::vector<Reminder> soon, overdue, rest;
    // An invalid today yields no reminder at all, not even for the licence or the certificate.
    if (!today.isValid())
        return {};
    for (const Authorisation& a : authorisations) {
        const QDate end = a.datefin.date();
        // Any other urgency, such as an ended authorisation, adds nothing. Both renewal kinds
        // carry the filing date, not the authorisation's end.
        const RegisterChecks::RenewalUrgency urgency = RegisterChecks::renewalUrgency(end, today, rules);
        if (urgency == RegisterChecks::RenewalUrgency::Soon)
            soon.push_back(
                {Reminder::Kind::RenewalSoon, RegisterChecks::renewalFileBy(end, rules), 0, a.libelle, a.id});
        else if (urgency == RegisterChecks::RenewalUrgency::Overdue)
            overdue.push_back({Reminder::Kind::RenewalOverdue, RegisterChecks::renewalFileBy(end, rules), 0,
                               a.libelle, a.id});
    }
    std::vector<Reminder> all = std::move(soon);
    all.insert(all.end(), overdue.begin(), overdue.end());

    // The certificate reminds from the day after it turns eleven months old: one dated the 15th of
    // a month is flagged from the 16th, eleven months later.
    if (shooter.datecertificat.isValid() && today > shooter.datecertificat.addMonths(CertificateMonths))
        all.push_back({Reminder::Kind::CertificateOld, shooter.datecertificat, 0, QString(), -1});
    if (shooter.finlicence.isValid()) {
        // Only a day strictly after the end counts as ended. On the end day itself daysTo gives 0,
        // so the licence is still ending; an end 30 days away reminds, and one 31 days away does
        // not.
        if (today > shooter.finlicence)
            all.push_back({Reminder::Kind::LicenceEnded, shooter.finlicence, 0, QString(), -1});
        else if (today.daysTo(shooter.finlicence) <= LicenceDays)
            all.push_back({Reminder::Kind::LicenceEnding, shooter.finlicence, 0, QString(), -1});
    }
    // A planned application already past is skipped; the sessions counted are those in
    // controlledDays.
    if (shooter.datedemande.isValid() && shooter.datedemande >= today) {
        const RegisterChecks::FirstApplication check =
            RegisterChecks::checkFirstApplication(controlledDays, shooter.datedemande, rules);
        if (!check.met)
            all.push_back(
                {Reminder::Kind::FirstApplicationMissing, shooter.datedemande, check.missing, QString(), -1});
    }
    return all;
}

std::vector<Reminder> load(Query& query, const QDate& today, const RegisterRules& rules) {
    const ShooterFile shooter = ShooterFile::read(query);
    const std::vector<Authorisation> authorisations = Authorisation::readAll(query);
    std::vector<QDate> days;
    // Controlled days are read only under the same condition that due checks, from the window's
    // start to the planned day, so no query runs when nothing would use the result.
    if (shooter.datedemande.isValid() && today.isValid() && shooter.datedemande >= today)
        days = ControlledSessions::controlledDays(
            query, RegisterChecks::windowStart(shooter.datedemande, rules.windowMonths), shooter.datedemande);
    return due(shooter, authorisations, days, today, rules);
}

} // namespace Reminders
