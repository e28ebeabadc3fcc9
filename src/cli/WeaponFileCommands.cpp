// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli rga and ratelier: the national weapons reference imported and searched, the rack
// printed.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Formats.h"
#include "data/Settings.h"
#include "weaponfile/RackPrint.h"
#include "weaponfile/RgaReference.h"

#include <QFileInfo>

namespace Text = CliText;

namespace {

int importReference(const QString& csv) {
    const QString path = RgaReference::defaultPath();
    const RgaReference::ImportResult result = RgaReference::import(csv, path);
    if (!result.ok) {
        CliCommand::err(Text::RgaImportFailed.arg(result.error));
        return ExitCode::Failure;
    }
    CliCommand::out(Formats::plural(result.info.models, Text::RgaImportDoneOne, Text::RgaImportDone)
                        .arg(path, Formats::shortDate(result.info.exportDate))
                        .arg(result.info.models));
    if (result.skipped > 0)
        CliCommand::out(Formats::plural(result.skipped, Text::RgaImportSkipped, Text::RgaImportSkippedMany)
                            .arg(result.skipped));
    return ExitCode::Success;
}

int searchReference(const QString& text) {
    RgaReference::Search search(RgaReference::defaultPath());
    if (!search.isOpen()) {
        CliCommand::err(Text::RgaNone);
        return ExitCode::Failure;
    }
    const std::vector<RgaModel> models = search.find(text, 1000);
    for (const RgaModel& m : models)
        CliCommand::out(
            QStringList{m.reference, m.marque, m.modele, m.calibre, m.categorie}.join(QLatin1Char('\t')) +
            QLatin1Char('\n'));
    return models.empty() ? ExitCode::No : ExitCode::Success;
}

} // namespace

namespace Commands {

int rga(const QStringList& arguments) {
    CliCommand command(QStringLiteral("rga"), Text::RgaHelp, arguments);
    if (const auto done = command.parse(2))
        return *done;
    const QString action = command.positionals().at(0);
    if (action == QLatin1String("importer"))
        return importReference(command.positionals().at(1));
    if (action == QLatin1String("chercher"))
        return searchReference(command.positionals().at(1));
    CliCommand::err(Text::RgaUnknownAction.arg(action));
    return ExitCode::Usage;
}

int rack(const QStringList& arguments) {
    CliCommand command(QStringLiteral("ratelier"), Text::RackHelp, arguments);
    command.addFlagOption(QStringLiteral("assurance"));
    if (const auto done = command.parse(2))
        return *done;
    const QString path = command.positionals().at(0);
    const QString output = command.positionals().at(1);
    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool insurance = command.isSet(QStringLiteral("assurance"));
    if (suffix != QLatin1String("pdf") && (insurance || suffix != QLatin1String("csv"))) {
        CliCommand::err(Text::RackBadOutput);
        return ExitCode::Usage;
    }
    if (const auto refused = command.checkOutput(output, path))
        return *refused;
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;
    QString error;
    bool written = false;
    Rack rack;
    try {
        rack = Rack::read(logbook.query());
        if (insurance) {
            rack.readPhotos(logbook.query(), QSize(240, 180));
            written = RackPrint::writeInsurancePdf(output, rack, Clock::today(), &error);
        } else if (suffix == QLatin1String("csv")) {
            written = RackPrint::writeCsv(output, rack, &error);
        } else {
            written = RackPrint::writeRackPdf(output, rack, RackLimits::read(Config::defaultConfigFile()),
                                              Clock::today(), &error);
        }
    } catch (const DbError& failure) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, failure.message()));
        return ExitCode::Failure;
    }
    if (!written) {
        CliCommand::err(Text::WriteFailed.arg(command.name(), output, error));
        return ExitCode::Failure;
    }
    const int held = rack.heldCount();
    const int handedOn = int(rack.handedOn.size());
    CliCommand::done(Text::RackDone.arg(
                         Formats::plural(held, Text::RackHeld, Text::RackHeldMany).arg(held),
                         Formats::plural(handedOn, Text::RackHandedOn, Text::RackHandedOnMany).arg(handedOn),
                         output),
                     output);
    return ExitCode::Success;
}

} // namespace Commands
