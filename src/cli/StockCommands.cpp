// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli stock: the ammunition left on a day, as a table or in CSV; a negative answer when
// an ammunition is below its threshold.

#include "CliText.h"
#include "LogbookCommand.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "stock/StockRule.h"
#include "stock/StockTable.h"

#include <memory>

namespace {

namespace Text {
using namespace CliText;

const QString StockHelp = QStringLiteral(
    "Utilisation : carnetir-cli stock BASE [--date JJ/MM/AAAA] [--csv SORTIE.csv]\n"
    "\n"
    "Affiche le stock de chaque munition du catalogue à la fin du jour donné (aujourd'hui par\n"
    "défaut) : le dernier comptage fait ce jour-là ou avant, plus les achats qui le suivent,\n"
    "moins les tirs des séances qui le suivent ; sans comptage, à partir de zéro. La valeur est\n"
    "celle du prix moyen payé. Les munitions sous leur seuil d'alerte sont rappelées à la fin.\n"
    "\n"
    "Options :\n"
    "  --date JJ/MM/AAAA   le stock à la fin de ce jour\n"
    "  --csv SORTIE.csv    écrit aussi le tableau en CSV (UTF-8, champs séparés par « ; »)\n"
    "\n"
    "Codes de sortie : 0 aucune munition sous son seuil, 1 une munition au moins sous son seuil,\n"
    "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
const QString StockTitle = QStringLiteral("Stock de munitions au %1\n\n");
const QString NoAmmunition = QStringLiteral("Aucune munition dans le catalogue.\n");
const QString BelowLine = QStringLiteral("Sous le seuil d'alerte : %1\n");
} // namespace Text

// The table in columns as wide as their longest cell; numbers to the right.
QString layOut(const std::vector<AmmunitionStock>& stocks) {
    std::vector<QStringList> lines{StockTable::titles()};
    for (const AmmunitionStock& s : stocks)
        lines.push_back(StockTable::cells(s));
    // One width per table column; a line with more cells than StockTable::ColumnCount would index
    // past the end of this vector.
    std::vector<int> widths(size_t(StockTable::ColumnCount), 0);
    for (const QStringList& line : lines)
        for (int c = 0; c < line.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], int(line.at(c).size()));
    // Only the stock, threshold and value columns are numbers and line up on the right; every
    // other column is padded on the right.
    const auto rightAligned = [](int c) {
        return c == StockTable::Stock || c == StockTable::Threshold || c == StockTable::Value;
    };
    QString text;
    for (const QStringList& line : lines) {
        QString row;
        for (int c = 0; c < line.size(); ++c) {
            if (c > 0)
                row += QStringLiteral("  ");
            const int width = widths[size_t(c)];
            row += rightAligned(c) ? line.at(c).rightJustified(width) : line.at(c).leftJustified(width);
        }
        // Cells empty at the end of a line leave no trailing blanks.
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
        text += row + QLatin1Char('\n');
    }
    return text;
}

// The logbook is read once into per-ammunition stocks and closed; the optional CSV file, the
// printed table and the exit code all come from that one vector.
class StockCommand : public LogbookCommand {
public:
    StockCommand() : LogbookCommand(Text::StockHelp, 1, Access::ReadOnly) {
        addDayOption();
        addValueOption(QStringLiteral("csv"), QStringLiteral("SORTIE.csv"));
    }

private:
    // The output file is checked only when --csv is given; no result lets the command go on.
    std::optional<int> check() override {
        const QString output = value(QStringLiteral("csv"));
        if (!output.isEmpty())
            return checkOutput(output);
        return std::nullopt;
    }

    int executeWithLogbook(Logbook& logbook) override {
        const QDate& date = dateOrToday();
        const QString output = value(QStringLiteral("csv"));
        // The stock at the end of that day, computed before the logbook is closed.
        const std::vector<AmmunitionStock> stocks = StockRule::perAmmunition(logbook.query(), date);
        logbook.close();

        if (!output.isEmpty()) {
            QString error;
            // The CSV is written before anything is reported; when it fails, the command stops
            // with code 4 and no table is printed.
            if (!StockTable::writeCsv(output, stocks, &error)) {
                fail(Text::WriteFailed.arg(output, error));
                return ExitCode::Failure;
            }
        }
        QString report = Text::StockTitle.arg(date.toString(QStringLiteral("dd/MM/yyyy")));
        // An empty catalogue prints a sentence in place of a table that would hold only titles.
        report += stocks.empty() ? Text::NoAmmunition : layOut(stocks);
        const std::vector<AmmunitionStock> below = StockRule::belowThreshold(stocks);
        for (const AmmunitionStock& s : below)
            report += Text::BelowLine.arg(StockTable::reminder(s));
        CliCommand::done(report, output);
        // A single ammunition below its threshold is enough to answer No, the code 1 of the help;
        // otherwise the result is Success.
        return below.empty() ? ExitCode::Success : ExitCode::No;
    }
};

} // namespace

namespace Commands {

extern const CommandBuilder stock = &buildCommand<StockCommand>;

} // namespace Commands
