// The CSV and PDF forms of a sessions view, both made from the view's own model.

#include "SessionsExport.h"

#include "PrintDocument.h"
#include "data/Formats.h"
#include "data/TextGridModel.h"

#include <QSaveFile>

namespace {

namespace Text {
const QString Weapon = QStringLiteral("Arme");
const QString Amount = QStringLiteral("Montant");
const QString Results = QStringLiteral("Résultat");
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
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    return html;
}

// Columns whose texts the logbook stores as typed; the others the program formats itself.
bool isStoredText(int column) {
    return column == SessionsModel::Range || column == SessionsModel::Event ||
           column == SessionsModel::Ammunition;
}

} // namespace

QString SessionsExport::csvField(const QString& text, bool fromLogbook) {
    QString field = text;
    if (fromLogbook && !field.isEmpty() && isFormulaStart(field.front()))
        field.prepend(QLatin1Char('\''));
    const bool quote = field.contains(kSeparator) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
                       (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quote)
        return field;
    field.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray SessionsExport::csv(const std::vector<Block>& blocks, bool weaponColumn) {
    QByteArray out("\xEF\xBB\xBF");
    QString line;
    const auto endRecord = [&] {
        line.append(kRecordEnd);
        out.append(line.toUtf8());
        line.clear();
    };

    QStringList titles;
    if (weaponColumn)
        titles << Text::Weapon;
    titles << SessionsModel::titles() << Text::Amount << Text::Results;
    for (int c = 0; c < titles.size(); ++c) {
        if (c > 0)
            line.append(kSeparator);
        line.append(csvField(titles.at(c), false));
    }
    endRecord();

    for (const Block& block : blocks) {
        if (!block.sessions)
            continue;
        const SessionsModel& model = *block.sessions;
        const QString weapon = csvField(block.weapon, true);
        for (int r = 0; r < model.rowCount(); ++r) {
            if (weaponColumn) {
                line.append(weapon);
                line.append(kSeparator);
            }
            for (int c = 0; c < SessionsModel::ColumnCount; ++c) {
                line.append(csvField(model.text(r, c), isStoredText(c)));
                line.append(kSeparator);
            }
            line.append(Formats::fixed(model.amount(r), 2));
            line.append(kSeparator);
            line.append(csvField(model.row(r)->carrier.results, true));
            endRecord();
        }
    }
    return out;
}

bool SessionsExport::writeCsv(const QString& path, const std::vector<Block>& blocks, bool weaponColumn,
                              QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = csv(blocks, weaponColumn);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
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
                html += (value ? QStringLiteral("<td align=\"right\" style=\"padding-right: 24px\"><b>")
                               : QStringLiteral("<td>")) +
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

bool SessionsExport::writePdf(const QString& path, const Report& report, QString* error) {
    PrintDocument document;
    document.setHtml(html(report));
    // Landscape: the ten columns of the view keep their titles on one line.
    return document.writePdf(path, Text::DocumentTitle.arg(report.weaponTitle), error,
                             QPageLayout::Landscape);
}
