// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli scores: the scored sessions as CSV on standard output. Reads the logbook only.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/CatalogLists.h"
#include "data/SafeFiles.h"
#include "scores/Progression.h"

namespace Text = CliText;

namespace Commands {

int scores(const QStringList& arguments) {
    CliCommand command(QStringLiteral("scores"), Text::ScoresHelp, arguments);
    command.addValueOption(QStringLiteral("epreuve"), QStringLiteral("NUMERO"));
    command.addValueOption(QStringLiteral("du"), QStringLiteral("JJ/MM/AAAA"));
    command.addValueOption(QStringLiteral("au"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(1))
        return *done;
    const QString path = command.positionals().at(0);

    bool invalid = false;
    Progression::Filter filter;
    filter.from = command.dateOption(QStringLiteral("du"), invalid);
    filter.to = command.dateOption(QStringLiteral("au"), invalid);
    if (command.isSet(QStringLiteral("epreuve"))) {
        bool ok = false;
        filter.event = command.value(QStringLiteral("epreuve")).toInt(&ok);
        if (!ok || filter.event <= 0) {
            CliCommand::err(Text::BadEvent.arg(command.name(), command.value(QStringLiteral("epreuve"))));
            invalid = true;
        }
    }
    if (invalid)
        return ExitCode::Usage;
    if (filter.from && filter.to && *filter.from > *filter.to) {
        CliCommand::err(Text::BadRange.arg(command.name()));
        return ExitCode::Usage;
    }

    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;
    QByteArray csv;
    try {
        if (filter.event > 0) {
            bool known = false;
            for (const CatalogLists::Item& item : CatalogLists::read(logbook.query(), CatalogLists::Events))
                known = known || item.key == filter.event;
            if (!known) {
                CliCommand::err(Text::UnknownEvent.arg(command.name()).arg(filter.event));
                return ExitCode::Usage;
            }
        }
        csv = Progression::csv(logbook.query(), filter);
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
    logbook.close();
    // The bytes as they are: the text is UTF-8 already, whatever the terminal's locale says. No
    // byte-order mark on a stream that other commands read.
    if (csv.startsWith("\xEF\xBB\xBF"))
        csv.remove(0, 3);
    if (!OutputFile::writeAll(QStringLiteral("-"), csv))
        return ExitCode::Failure;
    return ExitCode::Success;
}

} // namespace Commands
