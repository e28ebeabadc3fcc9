// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and PDF forms of a sessions view, both made from the view's own model.

#include "SessionsExport.h"

#include "data/CsvWriter.h"
#include "data/SafeFiles.h"
#include "data/StoredText.h"

#include "data/Formats.h"
#include "data/PrintDocument.h"
#include "data/TextGridModel.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>

namespace {

namespace Text {
const QString Weapon = QStringLiteral("Arme");
const QString Amount = QStringLiteral("Montant");
const QString Results = QStringLiteral("Résultat");
const QString Total = QStringLiteral("Total");
const QString Period = QStringLiteral("Période : %1");
const QString Statistics = QStringLiteral("Statistiques");
const QString TotalAmount = QStringLiteral("Montant total en munitions de la vue : %1");
const QString NoSessions = QStringLiteral("Aucune session sur cette période.");
const QString DocumentTitle = QStringLiteral("Sessions de tir - %1");
} // namespace Text

// Every text put into the HTML passes through here.
QString escaped(const QString& text) {
    return StoredText::html(text);
}

// Columns whose texts the logbook stores as typed; the others the program formats itself.
bool isStoredText(int column) {
    return column == SessionsModel::Range || column == SessionsModel::Event ||
           column == SessionsModel::Ammunition;
}

} // namespace

namespace {

// Writes the CSV to `device`.
bool writeCsvTo(QIODevice& device, const std::vector<SessionsExport::Block>& blocks, bool weaponColumn) {
    CsvWriter writer(device);
    QStringList titles;
    if (weaponColumn)
        titles << Text::Weapon;
    // The titles' order must match the fields each row adds below: optional weapon, the model's
    // columns, amount, results, total.
    titles << SessionsModel::titles() << Text::Amount << Text::Results << Text::Total;
    writer.addRecord(titles, titles.size());

    // The texts of the view's own cells, made once for each day and each amount: a long view
    // repeats both, and formatting through the locale is what an export spends most on.
    QHash<qint64, QString> dates;
    // Keyed by the value itself: every row of 12.5 reuses the text formatted for the first one.
    QHash<double, QString> amounts;
    for (const SessionsExport::Block& block : blocks) {
        // A block without a model adds no row.
        if (!block.sessions)
            continue;
        const SessionsModel& model = *block.sessions;
        // Prepared once per block, then added as it stands on each row.
        const QString weapon = CsvWriter::field(block.weapon, true);
        // After a write failure, writer.ok() stops the rows; finish() then gives the result.
        for (int r = 0; r < model.rowCount() && writer.ok(); ++r) {
            const SessionsModel::Row& row = *model.row(r);
            if (weaponColumn)
                writer.addFormatted(weapon);
            // Rows of the same day reuse the Date cell text of the first such row.
            const qint64 day = row.date.date().toJulianDay();
            auto date = dates.constFind(day);
            if (date == dates.constEnd())
                date = dates.insert(day, model.text(r, SessionsModel::Date));
            writer.addFormatted(*date);
            for (int c = SessionsModel::Date + 1; c < SessionsModel::ColumnCount; ++c)
                writer.add(model.text(r, c), isStoredText(c));
            const double value = model.amount(r);
            auto amount = amounts.constFind(value);
            if (amount == amounts.constEnd())
                amount = amounts.insert(value, Formats::fixed(value, 2));
            writer.addFormatted(*amount);
            writer.add(row.carrier.results, true);
            QString total;
            // Empty when the block has no totals or the session has no entry in them.
            if (block.totals) {
                if (const auto found = block.totals->constFind(row.carrier.id);
                    found != block.totals->constEnd())
                    total = Formats::upTo(*found, 1);
            }
            writer.addFormatted(total);
            writer.endRecord();
        }
    }
    return writer.finish();
}

} // namespace

// The bytes are returned as written, whatever writeCsvTo reports.
QByteArray SessionsExport::csv(const std::vector<Block>& blocks, bool weaponColumn) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeCsvTo(buffer, blocks, weaponColumn);
    return bytes;
}

bool SessionsExport::writeCsv(const QString& path, const std::vector<Block>& blocks, bool weaponColumn,
                              QString* error) {
    OutputFile file(path);
    // Evaluation stops at the first failure, so nothing is committed after a failed write; each
    // failure reports the file's error string.
    if (!file.open() || !writeCsvTo(file.device(), blocks, weaponColumn) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString SessionsExport::html(const Report& report) {
    QString html;
    html += QStringLiteral("<html><body style=\"font-size: 9pt\">");
    html += QStringLiteral("<h2>") + escaped(report.weaponTitle) + QStringLiteral("</h2>");
    html += QStringLiteral("<p>") + escaped(Text::Period.arg(report.period)) + QStringLiteral("</p>");

    const SessionsModel* model = report.sessions;
    // Without rows the table gives way to a message; the statistics and the total amount still
    // follow.
    if (!model || model->rowCount() == 0) {
        html += QStringLiteral("<p>") + escaped(Text::NoSessions) + QStringLiteral("</p>");
    } else {
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                               "<thead><tr>");
        for (const QString& title : SessionsModel::titles())
            html += QStringLiteral("<th nowrap>") + escaped(title) + QStringLiteral("</th>");
        html += QStringLiteral("<th nowrap>") + escaped(Text::Amount) + QStringLiteral("</th></tr></thead>");
        for (int r = 0; r < model->rowCount(); ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < SessionsModel::ColumnCount; ++c) {
                // Dates and marks never wrap; the texts take the width that is left.
                html += (c >= SessionsModel::Shots  ? QStringLiteral("<td nowrap align=\"center\">")
                         : c == SessionsModel::Date ? QStringLiteral("<td nowrap>")
                                                    : QStringLiteral("<td>")) +
                        escaped(model->text(r, c)) + QStringLiteral("</td>");
            }
            // The amount, one column beyond the model's, always with two decimals.
            html += QStringLiteral("<td nowrap align=\"right\">") +
                    escaped(Formats::fixed(model->amount(r), 2)) + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</table>");
    }

    if (report.statistics) {
        const TextGridModel& stats = *report.statistics;
        html += QStringLiteral("<h3>") + escaped(Text::Statistics) + QStringLiteral("</h3>");
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
        for (int r = 0; r < stats.rowCount(); ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < stats.columnCount(); ++c) {
                // Odd columns are values, right-aligned in bold, even ones their labels; a spacer
                // precedes each label after the first, so four columns give label, value, spacer,
                // label, value.
                const bool value = c % 2 == 1;
                // The weapon's figures, then the view's, apart from each other.
                if (c > 0 && !value)
                    html += QStringLiteral("<td width=\"30\"></td>");
                html += (value ? QStringLiteral("<td align=\"right\"><b>") : QStringLiteral("<td>")) +
                        escaped(stats.cell(r, c)) +
                        (value ? QStringLiteral("</b></td>") : QStringLiteral("</td>"));
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    // Shown whenever there is a model, including an empty one.
    if (model)
        html += QStringLiteral("<p>") +
                escaped(Text::TotalAmount.arg(Formats::fixed(model->totalAmount(), 2))) +
                QStringLiteral("</p>");
    html += QStringLiteral("</body></html>");
    return html;
}

// Landscape: the ten columns of the view keep their titles on one line.
constexpr QPageLayout::Orientation kPdfOrientation = QPageLayout::Landscape;

bool SessionsExport::writePdf(const QString& path, const Report& report, QString* error) {
    PrintDocument document;
    // The same HTML as pdfPageImage, so a preview matches the written PDF.
    document.setHtml(html(report));
    // The PDF title carries the weapon's title.
    return document.writePdf(path, Text::DocumentTitle.arg(report.weaponTitle), error, kPdfOrientation);
}

QImage SessionsExport::pdfPageImage(const Report& report, int page, int resolution) {
    PrintDocument document;
    document.setHtml(html(report));
    return document.pageImage(page, resolution, kPdfOrientation);
}
