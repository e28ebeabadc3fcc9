// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli rga and ratelier: the national weapons reference imported and searched, the rack
// printed.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Settings.h"
#include "weaponfile/RackPrint.h"
#include "weaponfile/RgaReference.h"

#include <QFileInfo>

#include <memory>

namespace {

namespace Text {
using namespace CliText;

// RgaHelp is the usage text for the rga command, printed for its two actions.
const QString RgaHelp = QStringLiteral(
    "Utilisation : carnetir-cli rga importer FICHIER.csv\n"
    "              carnetir-cli rga chercher TEXTE\n"
    "\n"
    "importer lit l'export CSV du Référentiel général des armes (RGA), téléchargé sur\n"
    "data.gouv.fr (export-catalogue-AAAAMMJJ.csv, Latin-1 ou UTF-8), dans le référentiel de\n"
    "Carnetir, un fichier à part dans le dossier de données de l'utilisateur (jamais dans une\n"
    "base de données). Le référentiel précédent reste en place si la lecture échoue.\n"
    "\n"
    "chercher affiche les modèles dont la référence, la marque, le modèle, le fabricant ou le\n"
    "calibre commencent par chacun des mots de TEXTE (majuscules et accents indifférents), un\n"
    "par ligne : référence, marque, modèle, calibre, classement, séparés par des tabulations.\n"
    "\n"
    "Codes de sortie : 0 succès, 1 aucun modèle trouvé, 2 erreur d'utilisation,\n"
    "3 le fichier à importer n'existe pas,\n"
    "4 échec de lecture ou d'écriture, ou aucun référentiel importé.\n");
// The singular and plural messages come in pairs; Formats::plural picks one from the count, and
// the dated pair adds the export date as %2.
const QString RgaImportDone = QStringLiteral("Référentiel importé dans %1 : export du %2, %3 modèles.\n");
const QString RgaImportDoneOne = QStringLiteral("Référentiel importé dans %1 : export du %2, %3 modèle.\n");
const QString RgaImportUndated =
    QStringLiteral("Référentiel importé dans %1 : export non daté, %2 modèles.\n");
const QString RgaImportUndatedOne =
    QStringLiteral("Référentiel importé dans %1 : export non daté, %2 modèle.\n");
// Printed only when the import skipped rows that have no reference.
const QString RgaImportSkipped = QStringLiteral("%1 ligne sans référence ignorée.\n");
const QString RgaImportSkippedMany = QStringLiteral("%1 lignes sans référence ignorées.\n");
const QString RgaNone = QStringLiteral("aucun référentiel importé (carnetir-cli rga importer FICHIER.csv).");
const QString RgaUnknownAction = QStringLiteral("action inconnue : %1 (importer ou chercher).");
const QString RackHelp =
    QStringLiteral("Utilisation : carnetir-cli ratelier BASE SORTIE.pdf|SORTIE.csv|- [--assurance]\n"
                   "\n"
                   "Écrit l'état du râtelier : les armes détenues par catégorie avec leur numéro de série,\n"
                   "leur référence RGA, leur statut SIA, leur acquisition et leur autorisation, les armes\n"
                   "cédées à part, et le compte par catégorie face aux limites saisies dans Carnetir.\n"
                   "En PDF (A4) pour le comparer ligne à ligne au râtelier numérique, ou en CSV\n"
                   "(« - » : le CSV sur la sortie standard).\n"
                   "\n"
                   "Options :\n"
                   "  --assurance   l'inventaire pour l'assureur en PDF : prix, valeurs, total et photos\n"
                   "\n"
                   "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
// %1 and %2 are the held and handed-on counts, each already in its own singular or plural form,
// and %3 is the output.
const QString RackDone = QStringLiteral("%1, %2, dans %3\n");
const QString RackHeld = QStringLiteral("%1 arme détenue");
const QString RackHeldMany = QStringLiteral("%1 armes détenues");
const QString RackHandedOn = QStringLiteral("%1 cédée");
const QString RackHandedOnMany = QStringLiteral("%1 cédées");
const QString RackBadOutput =
    QStringLiteral("la sortie doit être un fichier .pdf ou .csv (.pdf avec --assurance).");
} // namespace Text

// Built on CliCommand, not LogbookCommand, so it opens no logbook; its two arguments are the
// action and then either a file or a search text.
class RgaCommand : public CliCommand {
public:
    RgaCommand() : CliCommand(Text::RgaHelp, 2) {}

private:
    QString readSource() const override { return RgaReference::defaultPath(); }

    // Any action other than importer or chercher is a usage error, with the action named in the
    // message.
    int execute() override {
        const QString action = argument(0);
        if (action == QLatin1String("importer"))
            return importReference(argument(1));
        if (action == QLatin1String("chercher"))
            return searchReference(argument(1));
        fail(Text::RgaUnknownAction.arg(action));
        return ExitCode::Usage;
    }

    // The reference is always imported to its default path; the CSV given on the command line is
    // only the source.
    int importReference(const QString& csv) const {
        const QString path = RgaReference::defaultPath();
        const RgaReference::ImportResult result = RgaReference::import(csv, path);
        if (!result.ok) {
            fail(result.error);
            // A missing source file gives code 3, which the help gives to this case; every other
            // import failure gives code 4.
            return result.failure == RgaReference::ImportResult::Failure::Missing ? ExitCode::NotALogbook
                                                                                  : ExitCode::Failure;
        }
        // With 1 model the singular text is used; with 2 or more, the plural. In the dated text %1
        // and %2 are filled first and the count then fills %3.
        const int models = result.info.models;
        if (result.info.exportDate.isValid())
            CliCommand::out(Formats::plural(models, Text::RgaImportDoneOne, Text::RgaImportDone)
                                .arg(path, Formats::shortDate(result.info.exportDate))
                                .arg(models));
        else
            CliCommand::out(Formats::plural(models, Text::RgaImportUndatedOne, Text::RgaImportUndated)
                                .arg(path)
                                .arg(models));
        if (result.skipped > 0)
            CliCommand::out(
                Formats::plural(result.skipped, Text::RgaImportSkipped, Text::RgaImportSkippedMany)
                    .arg(result.skipped));
        return ExitCode::Success;
    }

    // Searching needs a reference imported earlier; without one the command fails with code 4 and
    // tells the user how to import.
    int searchReference(const QString& text) const {
        RgaReference::Search search(RgaReference::defaultPath());
        if (!search.isOpen()) {
            fail(Text::RgaNone);
            return ExitCode::Failure;
        }
        // At most 1000 models are returned for one search.
        const std::vector<RgaWeaponModel> models = search.find(text, 1000);
        for (const RgaWeaponModel& m : models)
            CliCommand::out(
                QStringList{m.reference, m.marque, m.modele, m.calibre, m.categorie}.join(QLatin1Char('\t')) +
                QLatin1Char('\n'));
        // A search that matches nothing answers No, code 1, after printing nothing.
        return models.empty() ? ExitCode::No : ExitCode::Success;
    }
};

// The rack is read from the logbook and written as a PDF or CSV file chosen by the output's
// suffix, or as an insurance PDF when --assurance is set.
class RackCommand : public LogbookCommand {
public:
    RackCommand() : LogbookCommand(Text::RackHelp, 2, Access::ReadOnly) {
        addFlagOption(QStringLiteral("assurance"));
    }

private:
    // "-", the standard output, takes the CSV.
    QString suffix() const {
        // The suffix is lowercased, so "ETAT.PDF" counts as a PDF.
        return argument(1) == QLatin1String("-") ? QStringLiteral("csv")
                                                 : QFileInfo(argument(1)).suffix().toLower();
    }
    bool insurance() const { return isSet(QStringLiteral("assurance")); }

    std::optional<int> check() override {
        // Accepted: a .pdf with or without --assurance, and a .csv or "-" without it. For example,
        // "-" with --assurance gives the suffix csv and insurance set, and is refused.
        if (suffix() != QLatin1String("pdf") && (insurance() || suffix() != QLatin1String("csv"))) {
            fail(Text::RackBadOutput);
            return ExitCode::Usage;
        }
        // The output path is checked only once its format is known to be accepted.
        return checkOutput(argument(1));
    }

    int executeWithLogbook(Logbook& logbook) override {
        const QString output = argument(1);
        QString error;
        bool written = false;
        Rack rack = Rack::read(logbook.query());
        if (insurance()) {
            // Photos are read only for the insurance inventory, at 240 by 180.
            rack.readPhotos(logbook.query(), QSize(240, 180));
            written = RackPrint::writeInsurancePdf(output, rack, Clock::today(), &error);
        } else if (suffix() == QLatin1String("csv")) {
            // This branch also takes "-", whose suffix() is csv.
            written = RackPrint::writeCsv(output, rack, &error);
        } else {
            // The plain rack PDF sets the counts per category against the limits read from the
            // configuration file.
            written = RackPrint::writeRackPdf(output, rack, RackLimits::read(Config::defaultConfigFile()),
                                              Clock::today(), &error);
        }
        if (!written) {
            // The message names the output and the writer's own error text; the counts are not
            // printed then.
            fail(Text::WriteFailed.arg(output, error));
            return ExitCode::Failure;
        }
        // The counts are taken from the rack that was just written, so the summary matches the
        // file.
        const int held = rack.heldCount();
        const int handedOn = int(rack.handedOn.size());
        CliCommand::done(
            Text::RackDone.arg(
                Formats::plural(held, Text::RackHeld, Text::RackHeldMany).arg(held),
                Formats::plural(handedOn, Text::RackHandedOn, Text::RackHandedOnMany).arg(handedOn), output),
            output);
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

// rga and rack each build their command through buildCommand.
extern const CommandBuilder rga = &buildCommand<RgaCommand>;
extern const CommandBuilder rack = &buildCommand<RackCommand>;

} // namespace Commands
