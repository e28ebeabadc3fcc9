// carnetir-cli avis and releve: the controlled sessions' checks and printed record.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

namespace Text = CliText;

namespace Commands {

int notice(const QStringList& arguments) {
    CliCommand command(QStringLiteral("avis"), Text::NoticeHelp, arguments);
    command.addValueOption(QStringLiteral("date"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(1))
        return *done;
    bool invalid = false;
    command.dateOption(QStringLiteral("date"), invalid);
    if (invalid)
        return ExitCode::Usage;
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, command.positionals().at(0)))
        return *failed;
    return ExitCode::Failure;
}

int record(const QStringList& arguments) {
    CliCommand command(QStringLiteral("releve"), Text::RecordHelp, arguments);
    command.addValueOption(QStringLiteral("du"), QStringLiteral("JJ/MM/AAAA"));
    command.addValueOption(QStringLiteral("au"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(2))
        return *done;
    if (const auto refused = command.checkOutput(command.positionals().at(1), command.positionals().at(0)))
        return *refused;
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, command.positionals().at(0)))
        return *failed;
    return ExitCode::Failure;
}

} // namespace Commands
