// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli verifier, sauvegarder and exporter: looking at a logbook, copying it, exporting
// its sessions. None of them writes to the logbook.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Backup.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/ReadGuard.h"
#include "reports/SessionsExport.h"
#include "scores/Progression.h"

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString VerifyHelp =
    QStringLiteral("Utilisation : carnetir-cli verifier BASE\n"
                   "\n"
                   "Vérifie que BASE est une base de données Carnetir, contrôle son intégrité\n"
                   "(PRAGMA integrity_check) et affiche le nombre d'armes, de sessions et de notes.\n"
                   "La base est ouverte en lecture seule.\n"
                   "\n"
                   "Codes de sortie : 0 base saine, 1 défauts trouvés, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture.\n");
const QString BackupHelp = QStringLiteral(
    "Utilisation : carnetir-cli sauvegarder BASE DESTINATION\n"
    "\n"
    "Copie BASE dans DESTINATION par l'interface de sauvegarde de SQLite : la copie est\n"
    "cohérente même si Carnetir a la base ouverte, et DESTINATION est soit la copie complète,\n"
    "soit ce qu'elle était avant. Un fichier DESTINATION existant est remplacé.\n"
    "\n"
    "Codes de sortie : 0 copie faite, 2 erreur d'utilisation,\n"
    "3 pas une base de données Carnetir, 4 échec de la copie.\n");
const QString ExportHelp = QStringLiteral(
    "Utilisation : carnetir-cli exporter BASE SORTIE.csv [--arme N] [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
    "\n"
    "Écrit les sessions dans SORTIE.csv, comme « Exporter la vue » de Carnetir : UTF-8 avec\n"
    "indicateur d'ordre des octets, champs séparés par « ; », nombres avec le séparateur décimal\n"
    "de la langue, montant de chaque session. Sans --arme, les sessions de toutes les armes,\n"
    "précédées d'une colonne « Arme ». Un fichier SORTIE.csv existant est remplacé.\n"
    "\n"
    "Options :\n"
    "  --arme N            les sessions de l'arme numéro N seulement (F_idx de T_ARMES)\n"
    "  --du JJ/MM/AAAA     les sessions à partir de ce jour\n"
    "  --au JJ/MM/AAAA     les sessions jusqu'à ce jour inclus\n"
    "\n"
    "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation (arme inconnue, date invalide),\n"
    "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
// %1 is the --arme text exactly as given.
const QString BadWeapon = QStringLiteral("numéro d'arme invalide : %1");
const QString UnknownWeapon = QStringLiteral("aucune arme n'a le numéro %1.");
const QString Unreadable = QStringLiteral("illisible");
const QString Damaged = QStringLiteral("%1 présente des défauts.");
// %2 is either "correcte" or the integrity check's lines joined by newlines; %3 to %5 are the
// counts or "illisible".
const QString VerifyReport = QStringLiteral("Base de données : %1\n"
                                            "Intégrité : %2\n"
                                            "Armes : %3\n"
                                            "Sessions : %4\n"
                                            "Notes : %5\n");
const QString IntegrityOk = QStringLiteral("correcte");
const QString BackupDone = QStringLiteral("Sauvegarde écrite : %1\n");
const QString ExportDone = QStringLiteral("%1 session(s) exportée(s) dans %2\n");
} // namespace Text

// The number of rows of a table; "illisible" when the logbook is damaged and the table cannot be
// counted: the integrity report says why.
QString countRows(Query& query, const QString& table, bool damaged) {
    // On a sound logbook a failed count is a real read error and is rethrown, so it reaches run()
    // and gives Failure. Only on a damaged logbook does it become "illisible".
    try {
        ReadGuard read{query};
        // The table name goes into the SQL text as is; the three callers here pass fixed names
        // only.
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        query.open();
        return QString::number(query.intAt(0));
    } catch (const DbError&) {
        if (!damaged)
            throw;
        return Text::Unreadable;
    }
}

class VerifyCommand : public LogbookCommand {
public:
    // The command takes one argument, the logbook, opened read-only.
    VerifyCommand() : LogbookCommand(Text::VerifyHelp, 1, Access::ReadOnly) {}

private:
    int executeWithLogbook(Logbook& logbook) override {
        const QString& path = logbookPath();
        Query& query = logbook.query();
        QStringList problems;
        try {
            ReadGuard read{query};
            // SQLite's integrity_check returns the single row "ok" for a sound database, otherwise
            // one row per problem found.
            query.setSql(QStringLiteral("PRAGMA integrity_check"));
            for (query.open(); !query.eof(); query.next())
                problems << query.textAt(0);
        } catch (const DbError& e) {
            // Pages so damaged that the check itself stops: that is its report.
            problems << e.message();
        }
        // The logbook is sound only when the whole report is exactly one "ok" row; any other text,
        // or a thrown error, marks it damaged.
        const bool sound = problems == QStringList{QStringLiteral("ok")};
        // The counts run after the check, so that what the check found decides whether a failed
        // count is shown as unreadable or rethrown.
        const QString weapons = countRows(query, QStringLiteral("T_ARMES"), !sound);
        const QString sessions = countRows(query, QStringLiteral("T_SESSIONS"), !sound);
        const QString notes = countRows(query, QStringLiteral("T_NOTES"), !sound);
        // The report is printed even for a damaged logbook, before the fault message and exit code
        // No.
        CliCommand::out(Text::VerifyReport.arg(
            path, sound ? Text::IntegrityOk : problems.join(QLatin1Char('\n')), weapons, sessions, notes));
        if (!sound) {
            fail(Text::Damaged.arg(path));
            return ExitCode::No;
        }
        return ExitCode::Success;
    }
};

class BackupCommand : public LogbookCommand {
public:
    // The command takes two arguments, the logbook and the destination.
    BackupCommand() : LogbookCommand(Text::BackupHelp, 2, Access::ReadOnly) {}

private:
    // The destination is checked before any file is read, so a bad destination ends the command
    // early.
    std::optional<int> check() override { return checkOutput(argument(1)); }

    int executeWithLogbook(Logbook& logbook) override {
        // Only a logbook is copied; the check holds nothing, the program may have it open.
        logbook.close();
        const QString destination = argument(1);
        QString error;
        // The copy is made from the logbook's path, not from the connection that has just been
        // closed.
        if (!backupDatabase(logbookPath(), destination, &error)) {
            fail(Text::WriteFailed.arg(destination, error));
            return ExitCode::Failure;
        }
        // When the destination is standard output itself, done() sends this message to standard
        // error so it does not mix into the copy.
        CliCommand::done(Text::BackupDone.arg(destination), destination);
        return ExitCode::Success;
    }
};

class ExportCommand : public LogbookCommand {
public:
    // --arme takes a weapon number, and --du and --au bound the period.
    ExportCommand() : LogbookCommand(Text::ExportHelp, 2, Access::ReadOnly) {
        addValueOption(QStringLiteral("arme"), QStringLiteral("N"));
        addPeriodOptions();
    }

private:
    // This is set whenever --arme is given, even to 0 when the text does not parse; in that case
    // check() ends the command before the value is used.
    std::optional<int> weaponKey_;
    // Without dates, every session whatever its stored date, as the view's "Tout".
    std::optional<Periods::Range> range_;

    std::optional<int> check() override {
        bool invalid = false;
        // Both dates are read before invalid is tested, so two bad dates are both reported in one
        // run.
        const std::optional<QDate> from = dateOption(QStringLiteral("du"), invalid);
        const std::optional<QDate> to = dateOption(QStringLiteral("au"), invalid);
        if (isSet(QStringLiteral("arme"))) {
            bool ok = false;
            // toInt fails on anything that is not a whole number, such as "abc" or "3.5".
            weaponKey_ = value(QStringLiteral("arme")).toInt(&ok);
            if (!ok) {
                fail(Text::BadWeapon.arg(value(QStringLiteral("arme"))));
                invalid = true;
            }
        }
        if (invalid)
            return ExitCode::Usage;
        if (const auto reversed = checkPeriod(from, to))
            return reversed;
        // A one-sided period is closed with the extreme dates: --du alone runs from that day to
        // 31/12/9999, and --au alone from 1/1/1 to that day.
        if (from || to)
            range_ = Periods::Range{from.value_or(QDate(1, 1, 1)), to.value_or(QDate(9999, 12, 31))};
        return checkOutput(argument(1));
    }

    int executeWithLogbook(Logbook& logbook) override {
        const QString output = argument(1);
        std::vector<std::unique_ptr<SessionsModel>> models;
        std::vector<SessionsExport::Block> blocks;
        // The totals are computed once and shared by every block through a pointer.
        const QHash<int, double> totals = Progression::totals(logbook.query());
        int count = 0;
        LogbookViews views(logbook);
        views.loadWeapons();
        const WeaponsModel& weapons = views.weapons();
        // A negative findKey result means no weapon has the key. This counts as a usage error
        // (exit 2), as the help says, even though the logbook had to be read to find it out.
        if (weaponKey_ && weapons.findKey(*weaponKey_) < 0) {
            fail(Text::UnknownWeapon.arg(*weaponKey_));
            return ExitCode::Usage;
        }
        // There is one block per weapon, in the weapons model's row order; with --arme only the
        // matching weapon's block is kept.
        for (const WeaponsModel::Row& weapon : weapons.rows()) {
            if (weaponKey_ && weapon.carrier.id != *weaponKey_)
                continue;
            auto model = std::make_unique<SessionsModel>();
            model->setRows(views.readSessions(weapon.carrier.id, range_, true));
            count += model->rowCount();
            // Each block holds a raw pointer to its model, while models keeps ownership, so the
            // pointers stay valid until writeCsv has finished.
            blocks.push_back({weapon.name, model.get(), &totals});
            models.push_back(std::move(model));
        }
        // All reads are done by this point, so the logbook is closed before the CSV is written.
        logbook.close();

        QString error;
        // Passing !weaponKey_ adds the leading "Arme" column only when every weapon is exported.
        if (!SessionsExport::writeCsv(output, blocks, !weaponKey_, &error)) {
            fail(Text::WriteFailed.arg(output, error));
            return ExitCode::Failure;
        }
        // count sums the sessions across all the blocks, so it is the total number of rows
        // exported.
        CliCommand::done(Text::ExportDone.arg(count).arg(output), output);
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

// Each builder is the buildCommand instance for its class; CommandTable.cpp refers to these three
// names through its extern declarations.
extern const CommandBuilder verify = &buildCommand<VerifyCommand>;
extern const CommandBuilder backup = &buildCommand<BackupCommand>;
extern const CommandBuilder exportSessions = &buildCommand<ExportCommand>;

} // namespace Commands
