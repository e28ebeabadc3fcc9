// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli stock: the ammunition left on a day, as a table or in CSV; a negative answer when
// an ammunition is below its threshold.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Formats.h"
#include "stock/StockRule.h"
#include "stock/StockTable.h"

namespace Text = CliText;

namespace {

// The table in columns as wide as their longest cell; numbers to the right.
QString layOut(const std::vector<AmmunitionStock>& stocks) {
    std::vector<QStringList> lines{StockTable::titles()};
    for (const AmmunitionStock& s : stocks)
        lines.push_back(StockTable::cells(s));
    std::vector<int> widths(size_t(StockTable::ColumnCount), 0);
    for (const QStringList& line : lines)
        for (int c = 0; c < line.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], int(line.at(c).size()));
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

} // namespace

namespace Commands {

int stock(const QStringList& arguments) {
    CliCommand command(QStringLiteral("stock"), Text::StockHelp, arguments);
    command.addValueOption(QStringLiteral("date"), QStringLiteral("JJ/MM/AAAA"));
    command.addValueOption(QStringLiteral("csv"), QStringLiteral("SORTIE.csv"));
    if (const auto done = command.parse(1))
        return *done;
    bool invalid = false;
    const QDate date = command.dateOption(QStringLiteral("date"), invalid).value_or(Clock::today());
    if (invalid)
        return ExitCode::Usage;
    const QString path = command.positionals().at(0);
    const QString output = command.value(QStringLiteral("csv"));
    if (!output.isEmpty())
        if (const auto refused = command.checkOutput(output, path))
            return *refused;

    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;
    std::vector<AmmunitionStock> stocks;
    try {
        stocks = StockRule::perAmmunition(logbook.query(), date);
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
    logbook.close();

    if (!output.isEmpty()) {
        QString error;
        if (!StockTable::writeCsv(output, stocks, &error)) {
            CliCommand::err(Text::WriteFailed.arg(command.name(), output, error));
            return ExitCode::Failure;
        }
    }
    QString report = Text::StockTitle.arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    report += stocks.empty() ? Text::NoAmmunition : layOut(stocks);
    const std::vector<AmmunitionStock> below = StockRule::belowThreshold(stocks);
    for (const AmmunitionStock& s : below)
        report += Text::BelowLine.arg(StockTable::reminder(s));
    CliCommand::done(report, output);
    return below.empty() ? ExitCode::Success : ExitCode::No;
}

} // namespace Commands
