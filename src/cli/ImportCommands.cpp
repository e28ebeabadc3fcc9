// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli importer and fusionner: sessions brought in from a CSV file, another logbook
// merged in. Both say what they would do with --simulation, and otherwise write after a dated
// copy of the logbook, in one transaction.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/SafeFiles.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/ImportingText.h"
#include "importing/LogbookMerge.h"

#include <QFileInfo>

namespace Text = CliText;

namespace {

// Opens the logbook for writing (or only for reading, for a simulation); says why it cannot. A
// missing file, a folder, a file without rights or being written are said as every command says
// them, by the read-only opening tried first.
std::optional<int> openForWriting(const CliCommand& command, Logbook& logbook, const QString& path,
                                  bool simulation) {
    if (const auto failed = command.openLogbook(logbook, path))
        return failed;
    if (simulation)
        return std::nullopt;
    logbook.close();
    if (logbook.open(path))
        return std::nullopt;
    switch (logbook.openFailure()) {
    case Logbook::OpenFailure::InUse:
        CliCommand::err(Text::InUse.arg(command.name(), path));
        return ExitCode::Failure;
    case Logbook::OpenFailure::KeysNotRowIds:
        CliCommand::err(Text::KeysNotRowIds.arg(command.name(), path));
        return ExitCode::NotALogbook;
    default:
        CliCommand::err(Text::CannotWrite.arg(command.name(), path));
        return ExitCode::Failure;
    }
}

// The --colonnes list over the file's columns; says why it cannot be read.
std::optional<ImportFields::Mapping> columnsOption(const CliCommand& command, int columns) {
    const QStringList names = command.value(QStringLiteral("colonnes")).split(QLatin1Char(','));
    if (names.size() > columns) {
        CliCommand::err(Text::TooManyColumns.arg(command.name()).arg(names.size()).arg(columns));
        return std::nullopt;
    }
    ImportFields::Mapping mapping(columns, ImportFields::Ignored);
    for (int c = 0; c < names.size(); ++c) {
        const std::optional<ImportFields::Field> field = ImportFields::fromCommandName(names.at(c));
        if (!field) {
            CliCommand::err(Text::UnknownField.arg(command.name(), names.at(c)));
            return std::nullopt;
        }
        mapping[c] = *field;
    }
    if (!ImportFields::isValid(mapping)) {
        CliCommand::err(Text::FieldTwice.arg(command.name()));
        return std::nullopt;
    }
    return mapping;
}

} // namespace

namespace Commands {

int importSessions(const QStringList& arguments) {
    CliCommand command(QStringLiteral("importer"), Text::ImportHelp, arguments);
    command.addFlagOption(QStringLiteral("simulation"));
    command.addFlagOption(QStringLiteral("doublons"));
    command.addValueOption(QStringLiteral("colonnes"), QStringLiteral("CHAMPS"));
    if (const auto done = command.parse(2))
        return *done;
    const QString path = command.positionals().at(0);
    const QString file = command.positionals().at(1);
    const bool simulation = command.isSet(QStringLiteral("simulation"));
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(path).absoluteFilePath() || isSameFile(file, path)) {
        CliCommand::err(Text::ImportIsLogbook.arg(command.name()));
        return ExitCode::Usage;
    }

    const CsvFile::Table table = CsvFile::read(file);
    if (table.failure != CsvFile::Failure::None) {
        CliCommand::err(command.name() + QStringLiteral(" : ") + CsvFile::failureText(table, file));
        return table.failure == CsvFile::Failure::Unreadable ? ExitCode::Failure : ExitCode::No;
    }
    const QLocale locale = Formats::locale();
    ImportOptions options = ImportOptions::guess(table, locale);
    if (command.isSet(QStringLiteral("colonnes"))) {
        const std::optional<ImportFields::Mapping> mapping = columnsOption(command, int(table.header.size()));
        if (!mapping)
            return ExitCode::Usage;
        options = ImportOptions::guess(table, locale, *mapping);
    }
    options.keepDuplicates = command.isSet(QStringLiteral("doublons"));
    if (!options.mapping.contains(ImportFields::Date) || !options.mapping.contains(ImportFields::Weapon)) {
        CliCommand::err(command.name() + QStringLiteral(" : ") +
                        (!options.mapping.contains(ImportFields::Date) ? ImportingText::NoDateColumn
                                                                       : ImportingText::NoWeaponColumn));
        return ExitCode::Usage;
    }

    Logbook logbook;
    if (const auto failed = openForWriting(command, logbook, path, simulation))
        return *failed;
    try {
        const ImportPlan plan = ImportPlan::build(table, options, logbook.query(), locale);
        CliCommand::out(Text::ImportColumns.arg(ImportFields::title(options.dateOrder)));
        CliCommand::out(plan.report());
        const ImportPlan::Summary summary = plan.summary();
        if (!simulation) {
            const ImportWriter::Result result = ImportWriter::write(logbook, plan);
            if (!result.written) {
                CliCommand::err(command.name() + QStringLiteral(" : ") + result.error);
                return ExitCode::Failure;
            }
            CliCommand::out(Text::ImportDone.arg(result.added).arg(result.copyPath));
        }
        return summary.refused > 0 ? ExitCode::No : ExitCode::Success;
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
}

int merge(const QStringList& arguments) {
    CliCommand command(QStringLiteral("fusionner"), Text::MergeHelp, arguments);
    command.addFlagOption(QStringLiteral("simulation"));
    if (const auto done = command.parse(2))
        return *done;
    const QString path = command.positionals().at(0);
    const QString other = command.positionals().at(1);
    const bool simulation = command.isSet(QStringLiteral("simulation"));
    if (QFileInfo(other).absoluteFilePath() == QFileInfo(path).absoluteFilePath() ||
        isSameFile(other, path)) {
        CliCommand::err(Text::MergeIsLogbook.arg(command.name()));
        return ExitCode::Usage;
    }
    // Even a simulation writes, inside a transaction it rolls back: the logbook is opened for writing.
    Logbook logbook;
    if (const auto failed = openForWriting(command, logbook, path, false))
        return *failed;
    if (const QString refused = LogbookMerge::refusal(logbook, other); !refused.isEmpty()) {
        CliCommand::err(command.name() + QStringLiteral(" : ") + refused);
        return QFileInfo(other + QStringLiteral("-journal")).size() > 0 ? ExitCode::Failure
                                                                        : ExitCode::NotALogbook;
    }
    const LogbookMerge::Result result = LogbookMerge::run(logbook, other, simulation);
    if (!result.done) {
        CliCommand::err(command.name() + QStringLiteral(" : ") + result.error);
        return ExitCode::Failure;
    }
    CliCommand::out(LogbookMerge::report(result));
    if (!simulation)
        CliCommand::out(Text::MergeDone.arg(result.copyPath));
    return ExitCode::Success;
}

} // namespace Commands
