// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and PDF forms of a sessions view, both made from the view's own model.

#include "SessionsExport.h"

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

const QLatin1Char kSeparator(';');
const QLatin1String kRecordEnd("\r\n");

bool isFormulaStart(QChar c) {
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

QString escaped(const QString& text) {
    return StoredText::html(text);
}

// Columns whose texts the logbook stores as typed; the others the program formats itself.
bool isStoredText(int column) {
    return column == SessionsModel::Range || column == SessionsModel::Event ||
           column == SessionsModel::Ammunition;
}

} // namespace

QString SessionsExport::csvField(const QString& text, bool fromLogbook) {
    if (text.isEmpty())
        return text;
    const bool formula = fromLogbook && isFormulaStart(text.front());
    // Edge spaces are kept by quoting; a neutralised text begins with its apostrophe instead. A
    // stored text holding a comma is quoted too: a reader that splits on commas would otherwise
    // find a new field, perhaps a formula, after it. Our own numbers keep their decimal comma bare.
    bool quote = (!formula && text.front().isSpace()) || text.back().isSpace();
    for (const QChar c : text) {
        if (c == kSeparator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            (fromLogbook && c == QLatin1Char(','))) {
            quote = true;
            break;
        }
    }
    // Most texts need neither: they are written as they are, without a copy.
    if (!formula && !quote)
        return text;
    QString field = formula ? QLatin1Char('\'') + text : text;
    if (!quote)
        return field;
    field.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

namespace {

// Writes the CSV to `device` in chunks of some ten thousand characters, so a long view never
// stands in memory twice over.
bool writeCsvTo(QIODevice& device, const std::vector<SessionsExport::Block>& blocks, bool weaponColumn) {
    constexpr qsizetype kChunk = 16384;
    QString text;
    text.reserve(kChunk + 4096);
    bool written = device.write("\xEF\xBB\xBF", 3) == 3;
    const auto flush = [&] {
        const QByteArray bytes = text.toUtf8();
        written = written && device.write(bytes) == bytes.size();
        text.resize(0);
    };

    QStringList titles;
    if (weaponColumn)
        titles << Text::Weapon;
    titles << SessionsModel::titles() << Text::Amount << Text::Results << Text::Total;
    for (int c = 0; c < titles.size(); ++c) {
        if (c > 0)
            text += kSeparator;
        text += SessionsExport::csvField(titles.at(c), false);
    }
    text += kRecordEnd;

    // The texts of the view's own cells, made once for each day and each amount: a long view
    // repeats both, and formatting through the locale is what an export spends most on.
    QHash<qint64, QString> dates;
    QHash<double, QString> amounts;
    for (const SessionsExport::Block& block : blocks) {
        if (!block.sessions)
            continue;
        const SessionsModel& model = *block.sessions;
        const QString weapon = SessionsExport::csvField(block.weapon, true);
        for (int r = 0; r < model.rowCount() && written; ++r) {
            const SessionsModel::Row& row = *model.row(r);
            if (weaponColumn) {
                text += weapon;
                text += kSeparator;
            }
            const qint64 day = row.date.date().toJulianDay();
            auto date = dates.constFind(day);
            if (date == dates.constEnd())
                date = dates.insert(day, model.text(r, SessionsModel::Date));
            text += *date;
            text += kSeparator;
            for (int c = SessionsModel::Date + 1; c < SessionsModel::ColumnCount; ++c) {
                text += SessionsExport::csvField(model.text(r, c), isStoredText(c));
                text += kSeparator;
            }
            const double value = model.amount(r);
            auto amount = amounts.constFind(value);
            if (amount == amounts.constEnd())
                amount = amounts.insert(value, Formats::fixed(value, 2));
            text += *amount;
            text += kSeparator;
            text += SessionsExport::csvField(row.carrier.results, true);
            text += kSeparator;
            if (block.totals) {
                if (const auto total = block.totals->constFind(row.carrier.id);
                    total != block.totals->constEnd())
                    text += Formats::upTo(*total, 1);
            }
            text += kRecordEnd;
            if (text.size() >= kChunk)
                flush();
        }
    }
    flush();
    return written;
}

} // namespace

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
    document.setHtml(html(report));
    return document.writePdf(path, Text::DocumentTitle.arg(report.weaponTitle), error, kPdfOrientation);
}

QImage SessionsExport::pdfPageImage(const Report& report, int page, int resolution) {
    PrintDocument document;
    document.setHtml(html(report));
    return document.pageImage(page, resolution, kPdfOrientation);
}
