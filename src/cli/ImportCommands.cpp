// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli importer and fusionner: sessions brought in from a CSV file, another logbook
// merged in. Both say what they would do with --simulation, and otherwise write after a dated
// copy of the logbook, in one transaction.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/ImportingText.h"
#include "importing/LogbookMerge.h"

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString ImportHelp = QStringLiteral(
    "Utilisation : carnetir-cli importer BASE FICHIER.csv [--simulation] [--colonnes CHAMPS] [--doublons]\n"
    "\n"
    "Importe dans BASE les séances de FICHIER.csv (UTF-8 ou Windows-1252, champs séparés par « ; »,\n"
    "« , » ou une tabulation). Les colonnes sont reconnues à leur titre, les dates et les décimales\n"
    "à leur écriture. Les armes, lieux, épreuves et munitions sont retrouvés par leur nom (sans\n"
    "tenir compte des majuscules, des accents ni des espaces) ou créés. Une séance semblable à une\n"
    "séance déjà présente (même arme, jour, nombre de tirs et munition) est ignorée. Une copie datée\n"
    "de BASE est faite d'abord, puis tout est écrit en une seule transaction ; une ligne refusée\n"
    "n'empêche pas les autres d'entrer.\n"
    "\n"
    "Options :\n"
    "  --simulation        dit ce qui serait fait, sans rien écrire\n"
    "  --colonnes CHAMPS   le champ de chaque colonne, dans l'ordre, séparés par des virgules ;\n"
    "                      un champ vide ignore la colonne. Champs : date, arme, lieu, epreuve,\n"
    "                      munition, tirs, mds, decuivrant, decarbonant, nettoyagemds, meteo,\n"
    "                      temperature, vent, resultat\n"
    "  --doublons          ajoute aussi les séances semblables à des séances déjà présentes\n"
    "\n"
    "Codes de sortie : 0 toutes les lignes sont entrées, 1 des lignes ont été refusées,\n"
    "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
const QString MergeHelp = QStringLiteral(
    "Utilisation : carnetir-cli fusionner BASE AUTRE.db [--simulation] [--meme-arme AUTRE=ICI]\n"
    "\n"
    "Ajoute à BASE ce que AUTRE.db contient et qu'elle n'a pas : armes et entrées des catalogues\n"
    "retrouvées par leur nom, séances par arme, jour, nombre de tirs et munition, notes par nom et\n"
    "date, contrôles du carnet de tir, autorisations, fiche du tireur, fiches des armes et\n"
    "documents, stock de munitions, formats des épreuves, séries et groupements. AUTRE.db est\n"
    "ouverte en lecture seule et n'est jamais modifiée. Une copie datée de BASE est faite d'abord,\n"
    "puis tout est écrit en une seule transaction. Une valeur illisible (date, nombre) fait refuser\n"
    "sa ligne, qui est nommée. La simulation nomme les armes, notes et séances à ajouter, et l'arme\n"
    "de BASE dont une nouvelle arme répète les séances (une arme renommée d'un côté).\n"
    "\n"
    "Options :\n"
    "  --simulation        dit ce qui serait ajouté, sans rien écrire\n"
    "  --meme-arme AUTRE=ICI\n"
    "                      prend l'arme AUTRE de AUTRE.db pour l'arme ICI de BASE, quels que soient\n"
    "                      leurs noms (« marque - modèle » comme les listes les montrent) ; plusieurs\n"
    "                      paires se séparent par « ; »\n"
    "\n"
    "Codes de sortie : 0 fusion faite, 2 erreur d'utilisation, 3 pas une base de données Carnetir,\n"
    "4 échec de lecture ou d'écriture.\n");
const QString ImportIsLogbook =
    QStringLiteral("le fichier à lire ne peut pas être la base de données elle-même.");
const QString MergeIsLogbook =
    QStringLiteral("la base à fusionner ne peut pas être la base de données elle-même.");
const QString TooManyColumns = QStringLiteral("--colonnes nomme %1 champs pour %2 colonnes.");
const QString UnknownField = QStringLiteral("champ inconnu dans --colonnes : %1");
const QString FieldTwice = QStringLiteral("--colonnes nomme deux fois le même champ.");
const QString ImportColumns = QStringLiteral("Dates lues au format %1\n");
const QString ImportDone = QStringLiteral("%1 séance(s) importée(s) ; copie datée d'avant l'import : %2\n");
const QString BadWeaponPair = QStringLiteral("--meme-arme attend AUTRE=ICI : « %1 »");
const QString SameWeaponHint = QStringLiteral("  (--meme-arme « %1=%2 » la prend pour celle-ci)\n");
const QString MergeDone = QStringLiteral("Fusion faite ; copie datée d'avant la fusion : %1\n");
} // namespace Text

// The --colonnes list over the file's columns; nothing, and `error` says why, when it cannot be read.
std::optional<ImportFields::Mapping> columnsOption(const QString& option, int columns, QString& error) {
    const QStringList names = option.split(QLatin1Char(','));
    if (names.size() > columns) {
        error = Text::TooManyColumns.arg(names.size()).arg(columns);
        return std::nullopt;
    }
    ImportFields::Mapping mapping(columns, ImportFields::Ignored);
    for (int c = 0; c < names.size(); ++c) {
        const std::optional<ImportFields::Field> field = ImportFields::fromCommandName(names.at(c));
        if (!field) {
            error = Text::UnknownField.arg(names.at(c));
            return std::nullopt;
        }
        mapping[c] = *field;
    }
    if (!ImportFields::isValid(mapping)) {
        error = Text::FieldTwice;
        return std::nullopt;
    }
    return mapping;
}

class ImportCommand : public LogbookCommand {
public:
    ImportCommand() : LogbookCommand(Text::ImportHelp, 2, Access::Write) {
        addFlagOption(QStringLiteral("simulation"));
        addFlagOption(QStringLiteral("doublons"));
        addValueOption(QStringLiteral("colonnes"), QStringLiteral("CHAMPS"));
    }

private:
    CsvFile::Table table_;
    ImportOptions options_;

    bool simulation() const { return isSet(QStringLiteral("simulation")); }
    // A simulation only reads.
    Access access() const override { return simulation() ? Access::ReadOnly : Access::Write; }

    std::optional<int> check() override {
        const QString file = argument(1);
        if (isTheLogbook(file)) {
            fail(Text::ImportIsLogbook);
            return ExitCode::Usage;
        }
        table_ = CsvFile::read(file);
        if (table_.failure != CsvFile::Failure::None) {
            fail(CsvFile::failureText(table_, file));
            return table_.failure == CsvFile::Failure::Unreadable ? ExitCode::Failure : ExitCode::No;
        }
        const QLocale locale = Formats::locale();
        options_ = ImportOptions::guess(table_, locale);
        if (isSet(QStringLiteral("colonnes"))) {
            QString error;
            const std::optional<ImportFields::Mapping> mapping =
                columnsOption(value(QStringLiteral("colonnes")), int(table_.header.size()), error);
            if (!mapping) {
                fail(error);
                return ExitCode::Usage;
            }
            options_ = ImportOptions::guess(table_, locale, *mapping);
        }
        options_.keepDuplicates = isSet(QStringLiteral("doublons"));
        if (!options_.mapping.contains(ImportFields::Date) ||
            !options_.mapping.contains(ImportFields::Weapon)) {
            fail(!options_.mapping.contains(ImportFields::Date) ? ImportingText::NoDateColumn
                                                                : ImportingText::NoWeaponColumn);
            return ExitCode::Usage;
        }
        return std::nullopt;
    }

    int executeWithLogbook(Logbook& logbook) override {
        const ImportPlan plan = ImportPlan::build(table_, options_, logbook.query(), Formats::locale());
        CliCommand::out(Text::ImportColumns.arg(ImportFields::title(options_.dateOrder)));
        CliCommand::out(plan.report());
        const ImportPlan::Summary summary = plan.summary();
        if (!simulation()) {
            const ImportWriter::Result result = ImportWriter::write(logbook, plan);
            if (!result.written) {
                fail(result.error);
                return ExitCode::Failure;
            }
            CliCommand::out(Text::ImportDone.arg(result.added).arg(result.copyPath));
        }
        return summary.refused > 0 ? ExitCode::No : ExitCode::Success;
    }
};

// Even a simulation writes, inside a transaction it rolls back: the logbook is opened for writing.
class MergeCommand : public LogbookCommand {
public:
    MergeCommand() : LogbookCommand(Text::MergeHelp, 2, Access::Write) {
        addFlagOption(QStringLiteral("simulation"));
        addValueOption(QStringLiteral("meme-arme"), QStringLiteral("AUTRE=ICI"));
    }

private:
    std::vector<std::pair<QString, QString>> sameWeapons_;

    std::optional<int> check() override {
        if (isTheLogbook(argument(1))) {
            fail(Text::MergeIsLogbook);
            return ExitCode::Usage;
        }
        if (isSet(QStringLiteral("meme-arme"))) {
            for (const QString& pair :
                 value(QStringLiteral("meme-arme")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const qsizetype equal = pair.indexOf(QLatin1Char('='));
                const QString other = pair.left(equal).trimmed();
                const QString here = pair.mid(equal + 1).trimmed();
                if (equal < 0 || other.isEmpty() || here.isEmpty()) {
                    fail(Text::BadWeaponPair.arg(pair));
                    return ExitCode::Usage;
                }
                sameWeapons_.emplace_back(other, here);
            }
        }
        return std::nullopt;
    }

    int executeWithLogbook(Logbook& logbook) override {
        const QString other = argument(1);
        const bool simulation = isSet(QStringLiteral("simulation"));
        LogbookMerge::Refusal kind = LogbookMerge::Refusal::None;
        if (const QString refused = LogbookMerge::refusal(logbook, other, &kind); !refused.isEmpty()) {
            fail(refused);
            return kind == LogbookMerge::Refusal::Unreadable ? ExitCode::Failure : ExitCode::NotALogbook;
        }
        LogbookMerge::WeaponMatches matches;
        if (!sameWeapons_.empty()) {
            QString error;
            matches = LogbookMerge::weaponsByName(logbook, other, sameWeapons_, &error);
            if (matches.empty()) {
                fail(error);
                return ExitCode::Usage;
            }
        }
        const LogbookMerge::Result result = LogbookMerge::run(logbook, other, simulation, matches);
        if (!result.done) {
            fail(result.error);
            return ExitCode::Failure;
        }
        CliCommand::out(LogbookMerge::report(result));
        if (simulation) {
            CliCommand::out(LogbookMerge::detailReport(result));
            for (const LogbookMerge::NewWeapon& weapon : result.detail.weapons)
                if (weapon.likeKey != 0)
                    CliCommand::out(Text::SameWeaponHint.arg(weapon.name, weapon.like));
        } else {
            CliCommand::out(Text::MergeDone.arg(result.copyPath));
        }
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

extern const CommandBuilder importSessions = &buildCommand<ImportCommand>;
extern const CommandBuilder merge = &buildCommand<MergeCommand>;

} // namespace Commands
