// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli avis and releve: the controlled sessions' checks and their printed record.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Settings.h"
#include "register/Authorisation.h"
#include "register/ControlledSessionsPrint.h"
#include "register/RegisterLoaders.h"
#include "register/RegisterText.h"

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString NoticeHelp =
    QStringLiteral("Utilisation : carnetir-cli avis BASE [--date JJ/MM/AAAA]\n"
                   "\n"
                   "Affiche la vérification de la première demande (séances contrôlées) et celle du\n"
                   "renouvellement de chaque autorisation, à la date donnée (aujourd'hui par défaut).\n"
                   "Le programme aide ; la fédération décide.\n"
                   "\n"
                   "Options :\n"
                   "  --date JJ/MM/AAAA   la date de la demande\n"
                   "\n"
                   "Codes de sortie : 0 conditions remplies, 1 conditions non remplies,\n"
                   "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture.\n");
const QString RecordHelp =
    QStringLiteral("Utilisation : carnetir-cli releve BASE SORTIE.pdf [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
                   "\n"
                   "Écrit le relevé des séances contrôlées de la période dans SORTIE.pdf (A4). Un fichier\n"
                   "SORTIE.pdf existant est remplacé.\n"
                   "\n"
                   "Options :\n"
                   "  --du JJ/MM/AAAA     les séances à partir de ce jour\n"
                   "  --au JJ/MM/AAAA     les séances jusqu'à ce jour inclus\n"
                   "\n"
                   "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
// Five placeholders: the day, the sessions rule, then the window, longest gap and notice lengths
// in months. They are filled in that order by one two-argument arg and three chained ones.
const QString NoticeTitle =
    QStringLiteral("Avis préalable au %1\n"
                   "Règles : %2 sur %3 mois ; interruption refusée à partir de %4 mois ; "
                   "renouvellement à déposer %5 mois avant la fin.\n");
const QString RuleSessions = QStringLiteral("%1 séances contrôlées espacées d'au moins %2 mois");
const QString RuleOneSession = QStringLiteral("1 séance contrôlée");
const QString FirstApplicationTitle = QStringLiteral("\nPremière demande : %1\n");
const QString Met = QStringLiteral("conditions remplies");
const QString NotMet = QStringLiteral("conditions non remplies");
const QString DaysInWindow = QStringLiteral("  Séances contrôlées depuis le %1 : %2\n");
const QString ChainDays = QStringLiteral("  Séances retenues : %1\n");
const QString NoDays = QStringLiteral("aucune");
const QString Missing = QStringLiteral("  Séances manquantes : %1\n");
const QString NextCountsFrom = QStringLiteral("  La prochaine séance contrôlée comptera à partir du %1.\n");
const QString EarliestApplication = QStringLiteral("  Demande possible au plus tôt le %1.\n");
const QString CannotBeMet =
    QStringLiteral("  Les règles choisies ne permettent pas de réunir ces séances dans la période.\n");
const QString OldestLeaves = QStringLiteral("  La séance du %1 ne comptera plus à partir du %2.\n");
const QString RenewalTitle = QStringLiteral("\nRenouvellement :\n");
const QString NoAuthorisation = QStringLiteral("  Aucune autorisation enregistrée.\n");
const QString AuthorisationLine = QStringLiteral("  %1 (du %2 au %3)%4\n");
const QString Ended = QStringLiteral(", terminée");
const QString Regular = QStringLiteral("    Pratique régulière jusqu'au %1.\n");
const QString GapLine = QStringLiteral("    Interruption du %1 au %2.\n");
const QString PracticeNeededBy =
    QStringLiteral("    Prochaine séance à faire au plus tard le %1 pour éviter une interruption.\n");
const QString FileBy = QStringLiteral("    Demande de renouvellement à déposer avant le %1%2.\n");
const QString FileBySoon = QStringLiteral(" (bientôt)");
const QString FileOverdue =
    QStringLiteral("    La date de dépôt de la demande de renouvellement (%1) est dépassée : déposez-la sans "
                   "attendre.\n");
const QString Verdict = QStringLiteral("\nConclusion : %1.\n");
const QString Advice = QStringLiteral("Le programme aide ; la fédération décide.\n");
const QString RecordDone = QStringLiteral("%1 dans le relevé %2\n");
} // namespace Text

// Dates are always written as dd/MM/yyyy, whatever the locale, to match the JJ/MM/AAAA form the
// options take.
QString day(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// An empty list reads "aucune" and not a blank.
QString days(const std::vector<QDate>& list) {
    QStringList texts;
    for (const QDate& d : list)
        texts << day(d);
    return texts.isEmpty() ? Text::NoDays : texts.join(QStringLiteral(", "));
}

// The rules the user chose in the program, else the regulation's.
RegisterRules userRules() {
    // The rules are read from the default configuration file.
    return RegisterRules::read(Config::defaultConfigFile());
}

QString firstApplicationText(const RegisterChecks::FirstApplication& check) {
    // The window's sessions and the retained chain are always listed. The missing count and the
    // next steps appear only when the conditions are not met.
    QString text = Text::FirstApplicationTitle.arg(check.met ? Text::Met : Text::NotMet);
    text += Text::DaysInWindow.arg(day(check.windowStart), days(check.days));
    text += Text::ChainDays.arg(days(check.chain));
    if (!check.met) {
        text += Text::Missing.arg(check.missing);
        if (check.nextCountsFrom.isValid())
            text += Text::NextCountsFrom.arg(day(check.nextCountsFrom));
        // An invalid earliest date means the rules cannot be met within the period, so that text
        // is given instead of a date.
        if (check.earliestApplication.isValid())
            text += Text::EarliestApplication.arg(day(check.earliestApplication));
        else
            text += Text::CannotBeMet;
    }
    // Shown even when the conditions are met: the first day of the chain is named together with
    // the day it stops counting.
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
    // An ended authorisation gets only its history, with no practice or filing advice.
    if (!ended) {
        // A practice deadline already before the date is left out.
        if (check.practiceNeededBy.isValid() && check.practiceNeededBy >= date)
            text += Text::PracticeNeededBy.arg(day(check.practiceNeededBy));
        // Overdue is said when the check marks it or when the filing date is before the date. With
        // a date of 10/03/2025 and fileBy 01/03/2025, the overdue line appears even if urgency is
        // Soon.
        if (check.urgency == RegisterChecks::RenewalUrgency::Overdue || check.fileBy < date)
            text += Text::FileOverdue.arg(day(check.fileBy));
        else
            text += Text::FileBy.arg(day(check.fileBy), check.urgency == RegisterChecks::RenewalUrgency::Soon
                                                            ? Text::FileBySoon
                                                            : QString());
    }
    return text;
}

class NoticeCommand : public LogbookCommand {
public:
    // A single positional, BASE. addDayOption supplies --date, which dateOrToday reads.
    NoticeCommand() : LogbookCommand(Text::NoticeHelp, 1, Access::ReadOnly) { addDayOption(); }

private:
    int executeWithLogbook(Logbook& logbook) override {
        const QDate& date = dateOrToday();
        const RegisterRules rules = userRules();
        // A rule of one session gets its own text, with no spacing to state.
        const QString sessions = rules.sessionsRequired > 1
                                     ? Text::RuleSessions.arg(rules.sessionsRequired).arg(rules.spacingMonths)
                                     : Text::RuleOneSession;
        QString report = Text::NoticeTitle.arg(day(date), sessions)
                             .arg(rules.windowMonths)
                             .arg(rules.longestGapMonths)
                             .arg(rules.noticeMonths);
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
        // Each authorisation is reported, ended or not, but only one running on the date sets the
        // verdict.
        for (const Authorisation& a : authorisations) {
            const QDate start = a.datedebut.date();
            const QDate end = a.datefin.date();
            const bool ended = end < date;
            const RegisterChecks::Renewal renewal = RegisterLoaders::renewal(query, start, end, date, rules);
            report += renewalText(a, renewal, ended, date);
            // An authorisation that starts after the date, or has ended, does not count as
            // running.
            if (!ended && start <= date) {
                running = true;
                allRegular = allRegular && renewal.regular;
            }
        }
        // With a running authorisation, every running one must be regular. Without one, the
        // first-application check decides. For example, one ended irregular authorisation and one
        // running regular one give conditions met.
        const bool met = running ? allRegular : first.met;
        report += Text::Verdict.arg(met ? Text::Met : Text::NotMet);
        report += Text::Advice;
        CliCommand::out(report);
        return met ? ExitCode::Success : ExitCode::No;
    }
};

class RecordCommand : public LogbookCommand {
public:
    // BASE and SORTIE.pdf. addPeriodOptions supplies --du and --au.
    RecordCommand() : LogbookCommand(Text::RecordHelp, 2, Access::ReadOnly) { addPeriodOptions(); }

private:
    std::optional<QDate> from_;
    std::optional<QDate> to_;

    std::optional<int> check() override {
        bool invalid = false;
        // Both options share one invalid flag, so each is read, and can report its own error,
        // before the usage code is returned.
        from_ = dateOption(QStringLiteral("du"), invalid);
        to_ = dateOption(QStringLiteral("au"), invalid);
        if (invalid)
            return ExitCode::Usage;
        // checkPeriod returns an exit code only when the period is reversed.
        if (const auto reversed = checkPeriod(from_, to_))
            return reversed;
        // Refuses an output that is the logbook itself, which the PDF would otherwise replace.
        return checkOutput(argument(1));
    }

    int executeWithLogbook(Logbook& logbook) override {
        const QString output = argument(1);
        // A bound not given is passed as a null QDate.
        const ControlledSessionsPrint record = ControlledSessionsPrint::load(
            logbook.query(), from_.value_or(QDate()), to_.value_or(QDate()), Clock::today(), userRules());
        // Everything to print is already loaded into record, so the logbook is closed before the
        // PDF is written.
        logbook.close();
        QString error;
        if (!record.writePdf(output, &error)) {
            fail(Text::WriteFailed.arg(output, error));
            return ExitCode::Failure;
        }
        // done gets the output path as well as the message.
        CliCommand::done(
            Text::RecordDone.arg(RegisterText::controlledSessions(int(record.sessions.size())), output),
            output);
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

extern const CommandBuilder notice = &buildCommand<NoticeCommand>;
extern const CommandBuilder record = &buildCommand<RecordCommand>;

} // namespace Commands
