// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli scores: the scored sessions as CSV on standard output. Reads the logbook only.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/CatalogLists.h"
#include "data/Logbook.h"
#include "data/SafeFiles.h"
#include "scores/Progression.h"

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString ScoresHelp = QStringLiteral(
    "Utilisation : carnetir-cli scores BASE [--epreuve NUMERO] [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
    "\n"
    "Écrit sur la sortie standard, en CSV (UTF-8, « ; » entre les champs), une ligne par session\n"
    "dont les séries sont saisies : date, arme, épreuve, points de chaque série, mouches et total.\n"
    "\n"
    "Options :\n"
    "  --epreuve NUMERO    les sessions de cette épreuve seulement (F_idx de T_EPREUVES)\n"
    "  --du JJ/MM/AAAA     les sessions à partir de ce jour\n"
    "  --au JJ/MM/AAAA     les sessions jusqu'à ce jour inclus\n"
    "\n"
    "Codes de sortie : 0 scores écrits, 2 erreur d'utilisation,\n"
    "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
const QString BadEvent = QStringLiteral("numéro d'épreuve invalide : %1");
const QString UnknownEvent = QStringLiteral("aucune épreuve n'a le numéro %1.");
} // namespace Text

// filter_ is filled by check() from the options and read by executeWithLogbook(); the first is
// where bad values are refused, the second only narrows the query.
class ScoresCommand : public LogbookCommand {
public:
    // Adds --epreuve NUMERO and the --du/--au period options that check() reads back below.
    ScoresCommand() : LogbookCommand(Text::ScoresHelp, 1, Access::ReadOnly) {
        addValueOption(QStringLiteral("epreuve"), QStringLiteral("NUMERO"));
        addPeriodOptions();
    }

private:
    // executeWithLogbook() takes an event of zero or less as no event filter, so only the
    // --epreuve branch of check() can make it positive.
    Progression::Filter filter_;

    std::optional<int> check() override {
        // One flag gathers every failed option, so each of --du, --au and --epreuve is checked and
        // reported before the usage error is returned.
        bool invalid = false;
        filter_.from = dateOption(QStringLiteral("du"), invalid);
        filter_.to = dateOption(QStringLiteral("au"), invalid);
        if (isSet(QStringLiteral("epreuve"))) {
            bool ok = false;
            filter_.event = value(QStringLiteral("epreuve")).toInt(&ok);
            // Both "--epreuve abc" (toInt leaves ok false) and "--epreuve 0" (ok but not positive)
            // are refused here, with the text the user typed in the message.
            if (!ok || filter_.event <= 0) {
                fail(Text::BadEvent.arg(value(QStringLiteral("epreuve"))));
                invalid = true;
            }
        }
        if (invalid)
            return ExitCode::Usage;
        // Only reached when each option parsed; the period's own order rule decides the result.
        return checkPeriod(filter_.from, filter_.to);
    }

    int executeWithLogbook(Logbook& logbook) override {
        // The number must be a key of the events catalogue; an unknown one is a usage error, code
        // 2 of the help, not an empty CSV.
        if (filter_.event > 0) {
            bool known = false;
            for (const CatalogLists::Item& item : CatalogLists::read(logbook.query(), CatalogLists::Events))
                known = known || item.key == filter_.event;
            if (!known) {
                fail(Text::UnknownEvent.arg(filter_.event));
                return ExitCode::Usage;
            }
        }
        // The CSV is built while the logbook is still open, since it reads through the logbook's
        // query; the logbook is closed before any byte is written.
        QByteArray csv = Progression::csv(logbook.query(), filter_);
        logbook.close();
        // The bytes as they are: the text is UTF-8 already, whatever the terminal's locale says. No
        // byte-order mark on a stream that other commands read.
        if (csv.startsWith("\xEF\xBB\xBF"))
            csv.remove(0, 3);
        // "-" is the standard output here; a write that fails gives code 4.
        if (!OutputFile::writeAll(QStringLiteral("-"), csv))
            return ExitCode::Failure;
        return ExitCode::Success;
    }
};

} // namespace

namespace Commands {

extern const CommandBuilder scores = &buildCommand<ScoresCommand>;

} // namespace Commands
