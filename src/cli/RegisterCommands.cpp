// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli avis and releve: the controlled sessions' checks and their printed record.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Formats.h"
#include "data/Settings.h"
#include "register/Authorisation.h"
#include "register/ControlledSessionsPrint.h"
#include "register/RegisterLoaders.h"
#include "register/RegisterText.h"

namespace Text = CliText;

namespace {

QString day(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString days(const std::vector<QDate>& list) {
    QStringList texts;
    for (const QDate& d : list)
        texts << day(d);
    return texts.isEmpty() ? Text::NoDays : texts.join(QStringLiteral(", "));
}

// The rules the user chose in the program, else the regulation's.
RegisterRules userRules() {
    return RegisterRules::read(Config::defaultConfigFile());
}

QString firstApplicationText(const RegisterChecks::FirstApplication& check) {
    QString text = Text::FirstApplicationTitle.arg(check.met ? Text::Met : Text::NotMet);
    text += Text::DaysInWindow.arg(day(check.windowStart), days(check.days));
    text += Text::ChainDays.arg(days(check.chain));
    if (!check.met) {
        text += Text::Missing.arg(check.missing);
        if (check.nextCountsFrom.isValid())
            text += Text::NextCountsFrom.arg(day(check.nextCountsFrom));
        if (check.earliestApplication.isValid())
            text += Text::EarliestApplication.arg(day(check.earliestApplication));
        else
            text += Text::CannotBeMet;
    }
    if (check.oldestLeavesOn.isValid() && !check.chain.empty())
        text += Text::OldestLeaves.arg(day(check.chain.front()), day(check.oldestLeavesOn));
    return text;
}

// Advice never names a day already past: a past date of filing is said to be overdue.
QString renewalText(const Authorisation& authorisation, const RegisterChecks::Renewal& check, bool ended,
                    const QDate& date) {
    QString text = Text::AuthorisationLine.arg(authorisation.libelle, day(check.start), day(check.end),
                                               ended ? Text::Ended : QString());
    if (check.regular)
        text += Text::Regular.arg(day(check.until));
    for (const RegisterChecks::Gap& gap : check.gaps)
        text += Text::GapLine.arg(day(gap.from), day(gap.to));
    if (!ended) {
        if (check.practiceNeededBy.isValid() && check.practiceNeededBy >= date)
            text += Text::PracticeNeededBy.arg(day(check.practiceNeededBy));
        if (check.urgency == RegisterChecks::RenewalUrgency::Overdue || check.fileBy < date)
            text += Text::FileOverdue.arg(day(check.fileBy));
        else
            text += Text::FileBy.arg(day(check.fileBy), check.urgency == RegisterChecks::RenewalUrgency::Soon
                                                            ? Text::FileBySoon
                                                            : QString());
    }
    return text;
}

} // namespace

namespace Commands {

int notice(const QStringList& arguments) {
    CliCommand command(QStringLiteral("avis"), Text::NoticeHelp, arguments);
    command.addValueOption(QStringLiteral("date"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(1))
        return *done;
    bool invalid = false;
    const QDate date = command.dateOption(QStringLiteral("date"), invalid).value_or(Clock::today());
    if (invalid)
        return ExitCode::Usage;
    const QString path = command.positionals().at(0);
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;

    const RegisterRules rules = userRules();
    const QString sessions = rules.sessionsRequired > 1
                                 ? Text::RuleSessions.arg(rules.sessionsRequired).arg(rules.spacingMonths)
                                 : Text::RuleOneSession;
    QString report = Text::NoticeTitle.arg(day(date), sessions)
                         .arg(rules.windowMonths)
                         .arg(rules.longestGapMonths)
                         .arg(rules.noticeMonths);
    bool met = false;
    try {
        Query& query = logbook.query();
        const RegisterChecks::FirstApplication first = RegisterLoaders::firstApplication(query, date, rules);
        report += firstApplicationText(first);

        report += Text::RenewalTitle;
        const std::vector<Authorisation> authorisations = Authorisation::readAll(query);
        if (authorisations.empty())
            report += Text::NoAuthorisation;
        // An authorisation that runs on the date is renewed on its practice; without any, the
        // application is a first one.
        bool running = false;
        bool allRegular = true;
        for (const Authorisation& a : authorisations) {
            const QDate start = a.datedebut.date();
            const QDate end = a.datefin.date();
            const bool ended = end < date;
            const RegisterChecks::Renewal renewal = RegisterLoaders::renewal(query, start, end, date, rules);
            report += renewalText(a, renewal, ended, date);
            if (!ended && start <= date) {
                running = true;
                allRegular = allRegular && renewal.regular;
            }
        }
        met = running ? allRegular : first.met;
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
    report += Text::Verdict.arg(met ? Text::Met : Text::NotMet);
    report += Text::Advice;
    CliCommand::out(report);
    return met ? ExitCode::Success : ExitCode::No;
}

int record(const QStringList& arguments) {
    CliCommand command(QStringLiteral("releve"), Text::RecordHelp, arguments);
    command.addValueOption(QStringLiteral("du"), QStringLiteral("JJ/MM/AAAA"));
    command.addValueOption(QStringLiteral("au"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(2))
        return *done;
    bool invalid = false;
    const std::optional<QDate> from = command.dateOption(QStringLiteral("du"), invalid);
    const std::optional<QDate> to = command.dateOption(QStringLiteral("au"), invalid);
    if (invalid)
        return ExitCode::Usage;
    if (from && to && *from > *to) {
        CliCommand::err(Text::BadRange.arg(command.name()));
        return ExitCode::Usage;
    }
    const QString path = command.positionals().at(0);
    const QString output = command.positionals().at(1);
    if (const auto refused = command.checkOutput(output, path))
        return *refused;
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;

    ControlledSessionsPrint record;
    try {
        record = ControlledSessionsPrint::load(logbook.query(), from.value_or(QDate()), to.value_or(QDate()),
                                               Clock::today(), userRules());
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
    logbook.close();
    QString error;
    if (!record.writePdf(output, &error)) {
        CliCommand::err(Text::WriteFailed.arg(command.name(), output, error));
        return ExitCode::Failure;
    }
    CliCommand::done(
        Text::RecordDone.arg(RegisterText::controlledSessions(int(record.sessions.size())), output), output);
    return ExitCode::Success;
}

} // namespace Commands
