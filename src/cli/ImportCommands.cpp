// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli importer and fusionner: sessions brought in from a CSV file, another logbook
// merged in. Both say what they would do with --simulation, and otherwise write after a dated
// copy of the logbook, in one transaction.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/ImportingText.h"
#include "importing/LogbookMerge.h"

#include <QFileInfo>

#include <algorithm>

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString ImportHelp = QStringLiteral(
    "Utilisation : carnetir-cli importer BASE FICHIER.csv [--simulation] [--colonnes CHAMPS]\n"
    "                                   [--arme N|NOM] [--doublons]\n"
    "\n"
    "Importe dans BASE les séances de FICHIER.csv (UTF-8, UTF-16 ou Windows-1252, champs séparés\n"
    "par « ; », « , » ou une tabulation). Les colonnes sont reconnues à leur titre (la première\n"
    "ligne qui nomme des champs connus ; les lignes au-dessus ne sont pas lues), les dates et les\n"
    "décimales à leur écriture ; les colonnes retenues sont affichées. Les armes, lieux, épreuves\n"
    "et munitions sont retrouvés par leur nom (sans\n"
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
    "                      temperature, vent, resultat. Sans ligne de titres reconnue, la\n"
    "                      première ligne du fichier est alors une séance comme les autres\n"
    "  --arme N|NOM        l'arme de toutes les lignes, pour un fichier sans colonne d'arme (l'export\n"
    "                      de la vue d'une arme) : l'arme numéro N, comme pour exporter, ou celle de\n"
    "                      ce nom, retrouvée comme une colonne d'arme le serait, ou créée\n"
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
const QString EmptyWeapon = QStringLiteral("--arme attend le numéro ou le nom d'une arme.");
const QString NoSuchWeapon = QStringLiteral("aucune arme numéro %1 dans la base.");
const QString ImportColumns = QStringLiteral("Dates lues au format %1\n");
const QString MappingTitle = QStringLiteral("Colonnes lues :\n");
const QString MappingLine = QStringLiteral("  « %1 » : %2\n");
const QString ImportDone[2] = {QStringLiteral("%1 séance importée ; copie datée d'avant l'import : %2\n"),
                               QStringLiteral("%1 séances importées ; copie datée d'avant l'import : %2\n")};
const QString BadWeaponPair = QStringLiteral("--meme-arme attend AUTRE=ICI : « %1 »");
const QString SameWeaponHint = QStringLiteral("  (--meme-arme « %1=%2 » la prend pour celle-ci)\n");
const QString MergeDone = QStringLiteral("Fusion faite ; copie datée d'avant la fusion : %1\n");
} // namespace Text

// The --colonnes list over the file's columns; nothing, and `error` says why, when it cannot be read.
std::optional<ImportFields::Mapping> columnsOption(const QString& option, int columns, QString& error) {
    // QStringList::split keeps empty entries, so each name stays at the position of its column;
    // with "date,,tirs" over five columns, column 0 is date, column 2 is tirs, and columns 1, 3
    // and 4 keep the Ignored they start with.
    const QStringList names = option.split(QLatin1Char(','));
    // Fewer names than columns is allowed, and the remaining columns stay Ignored. More is
    // refused: four names for three columns gives "--colonnes nomme 4 champs pour 3 colonnes."
    if (names.size() > columns) {
        error = Text::TooManyColumns.arg(names.size()).arg(columns);
        return std::nullopt;
    }
    ImportFields::Mapping mapping(columns, ImportFields::Ignored);
    for (int c = 0; c < names.size(); ++c) {
        // The first name that fromCommandName cannot read stops the parse, and the error names it.
        const std::optional<ImportFields::Field> field = ImportFields::fromCommandName(names.at(c));
        if (!field) {
            error = Text::UnknownField.arg(names.at(c));
            return std::nullopt;
        }
        mapping[c] = *field;
    }
    // Each name was read on its own, so only the whole mapping can show a field named twice.
    if (!ImportFields::isValid(mapping)) {
        error = Text::FieldTwice;
        return std::nullopt;
    }
    return mapping;
}

class ImportCommand : public LogbookCommand {
public:
    // The two positionals are BASE and FICHIER.csv. The Write given here is what the base keeps,
    // but access() below decides for each run.
    ImportCommand() : LogbookCommand(Text::ImportHelp, 2, Access::Write) {
        addFlagOption(QStringLiteral("simulation"));
        addFlagOption(QStringLiteral("doublons"));
        addValueOption(QStringLiteral("colonnes"), QStringLiteral("CHAMPS"));
        addValueOption(QStringLiteral("arme"), QStringLiteral("N|NOM"));
    }

private:
    // check() fills table_ and options_, and executeWithLogbook relies on both, so check() must
    // run first.
    CsvFile::Table table_;
    ImportOptions options_;

    bool simulation() const { return isSet(QStringLiteral("simulation")); }
    // A simulation only reads.
    Access access() const override { return simulation() ? Access::ReadOnly : Access::Write; }

    std::optional<int> check() override {
        const QString file = argument(1);
        // Refused before anything is read, so the logbook is never parsed as a CSV file.
        if (isTheLogbook(file)) {
            fail(Text::ImportIsLogbook);
            return ExitCode::Usage;
        }
        table_ = CsvFile::read(file);
        const bool columnsGiven = isSet(QStringLiteral("colonnes"));
        // Columns given for a file whose first lines name no field: it has no titles, and its
        // first line is a session like the others.
        if (columnsGiven &&
            (table_.failure == CsvFile::Failure::None || table_.failure == CsvFile::Failure::HeaderOnly))
            CsvFile::setTitles(table_, CsvFile::namesFields(table_));
        // Any failure still set after the retitling above stops the command. An unreadable file
        // gives Failure, and any other failure gives No.
        if (table_.failure != CsvFile::Failure::None) {
            fail(CsvFile::failureText(table_, file));
            return table_.failure == CsvFile::Failure::Unreadable ? ExitCode::Failure : ExitCode::No;
        }
        const QLocale locale = Formats::locale();
        // Titles and formats are always guessed from the file. With --colonnes the guess is made
        // again over the user's mapping, and that second guess replaces the first, so dates and
        // decimals are still recognised from the data.
        options_ = ImportOptions::guess(table_, locale);
        if (columnsGiven) {
            QString error;
            const std::optional<ImportFields::Mapping> mapping = columnsOption(
                value(QStringLiteral("colonnes")), int(CsvFile::columnNames(table_).size()), error);
            if (!mapping) {
                fail(error);
                return ExitCode::Usage;
            }
            options_ = ImportOptions::guess(table_, locale, *mapping);
        }
        // Without --doublons, sessions like ones already present are left out by the plan.
        options_.keepDuplicates = isSet(QStringLiteral("doublons"));
        if (isSet(QStringLiteral("arme"))) {
            // The value is trimmed, so "--arme '  '" becomes empty and is refused as a usage error
            // just below.
            options_.weapon = value(QStringLiteral("arme")).trimmed();
            // The weapon given for the whole file wins over a column guessed from its titles.
            if (!columnsGiven)
                std::replace(options_.mapping.begin(), options_.mapping.end(), ImportFields::Weapon,
                             ImportFields::Ignored);
            if (options_.weapon.isEmpty()) {
                fail(Text::EmptyWeapon);
                return ExitCode::Usage;
            }
        }
        // The last check on the assembled options: any text problem() returns is reported as a
        // usage error.
        if (const QString problem = options_.problem(); !problem.isEmpty()) {
            fail(problem);
            return ExitCode::Usage;
        }
        return std::nullopt;
    }

    // Each column of the file and the field it was read into.
    QString mappingText() const {
        // Each column is listed, even one past the mapping's end. value() gives Ignored for such a
        // column instead of reading out of range.
        const QStringList names = CsvFile::columnNames(table_);
        QString text = Text::MappingTitle;
        for (int c = 0; c < names.size(); ++c)
            text += Text::MappingLine.arg(
                names.at(c), ImportFields::title(options_.mapping.value(c, ImportFields::Ignored)));
        if (!options_.weapon.isEmpty())
            text += ImportingText::WholeFileWeapon.arg(options_.weapon);
        return text;
    }

    // --arme N: the weapon numbered N, as `exporter --arme N` wrote it, by its name.
    bool resolveWeaponNumber(Query& query) {
        // A value that is not a number is left as a weapon name and accepted. Only a number is
        // looked up here.
        bool number = false;
        const int key = options_.weapon.toInt(&number);
        if (!number)
            return true;
        ReadGuard read{query};
        // The lookup needs the open logbook, which is why it runs here and not in check().
        query.setSql(QStringLiteral("SELECT F_marque, F_modele FROM T_ARMES WHERE F_idx = :idx"));
        query.bindInt("idx", key);
        query.open();
        // No row for that key means the number names no weapon, and the caller turns this into a
        // usage error.
        if (query.eof()) {
            fail(Text::NoSuchWeapon.arg(key));
            return false;
        }
        // The number is replaced by the weapon's name: "--arme 12" becomes "marque - modèle" of
        // row 12. The plan then finds the weapon by name, as it would a value in a weapon column.
        options_.weapon = query.textAt(0) + QStringLiteral(" - ") + query.textAt(1);
        return true;
    }

    int executeWithLogbook(Logbook& logbook) override {
        if (!resolveWeaponNumber(logbook.query()))
            return ExitCode::Usage;
        // The plan is built and reported in both modes, so a simulation prints exactly what a real
        // run would write.
        const ImportPlan plan = ImportPlan::build(table_, options_, logbook.query(), Formats::locale());
        CliCommand::out(mappingText());
        CliCommand::out(Text::ImportColumns.arg(ImportFields::title(options_.dateOrder)));
        CliCommand::out(plan.report());
        const ImportPlan::Summary summary = plan.summary();
        // A simulation stops after the report. access() opened the logbook read-only for it, so
        // nothing can be written.
        if (!simulation()) {
            const ImportWriter::Result result = ImportWriter::write(logbook, plan);
            if (!result.written) {
                fail(result.error);
                return ExitCode::Failure;
            }
            // Formats::plural picks the singular or plural text from the count, and the count and
            // the copy's path then fill %1 and %2.
            CliCommand::out(Formats::plural(result.added, Text::ImportDone[0], Text::ImportDone[1])
                                .arg(result.added)
                                .arg(result.copyPath));
        }
        // Refused lines give No even after a successful write, because the help says a refused
        // line does not keep the others out.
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
    // The --meme-arme pairs in the order given, each as (name in AUTRE.db, name in BASE).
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
                // A piece without "=" has equal at -1 and is refused here. So is "=B" or "A=",
                // whose trimmed side is empty.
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
        // The other file is checked before anything else. An Unreadable refusal is a read failure,
        // and any other kind means it is not a logbook.
        if (const QString refused = LogbookMerge::refusal(logbook, other, &kind); !refused.isEmpty()) {
            fail(refused);
            return kind == LogbookMerge::Refusal::Unreadable ? ExitCode::Failure : ExitCode::NotALogbook;
        }
        LogbookMerge::WeaponMatches matches;
        if (!sameWeapons_.empty()) {
            QString error;
            // This is called only when pairs were given. An empty result therefore means a pair
            // could not be matched, and error says which.
            matches = LogbookMerge::weaponsByName(logbook, other, sameWeapons_, &error);
            if (matches.empty()) {
                fail(error);
                return ExitCode::Usage;
            }
        }
        // One call for both modes. The simulation flag decides whether the work is kept.
        const LogbookMerge::Result result = LogbookMerge::run(logbook, other, simulation, matches);
        if (!result.done) {
            fail(result.error);
            return ExitCode::Failure;
        }
        CliCommand::out(LogbookMerge::report(result));
        if (simulation) {
            CliCommand::out(LogbookMerge::detailReport(result));
            // A nonzero likeKey marks a new weapon whose sessions repeat those of a BASE weapon.
            // The hint prints the pair that --meme-arme would take to join them.
            for (const LogbookMerge::NewWeapon& weapon : result.detail.weapons)
                if (weapon.likeKey != 0)
                    CliCommand::out(Text::SameWeaponHint.arg(weapon.name, weapon.like));
        } else {
            CliCommand::out(Text::MergeDone.arg(result.copyPath));
        }
        // Success holds whatever was added, even nothing, because a merge has no refused rows to
        // report in its exit code.
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

// These builders are the module's only external symbols; each creates its command type.
extern const CommandBuilder importSessions = &buildCommand<ImportCommand>;
extern const CommandBuilder merge = &buildCommand<MergeCommand>;

} // namespace Commands
