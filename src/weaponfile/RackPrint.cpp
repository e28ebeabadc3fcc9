// SPDX-License-Identifier: GPL-3.0-or-later
// The rack as CSV and as its two printed documents.
#include "RackPrint.h"

#include "WeaponFileText.h"
#include "data/CsvWriter.h"
#include "data/Formats.h"
#include "data/PrintDocument.h"
#include "data/SafeFiles.h"

#include <QBuffer>
#include <QUrl>

namespace Text = WeaponFileText;

namespace {

QString day(const QDate& date) {
    // An invalid date, such as a missing purchase day, gives an empty cell rather than a text.
    return date.isValid() ? Formats::shortDate(date) : QString();
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// "2 800,00 €": the thousands apart, as an amount is read.
QString money(const std::optional<double>& amount) {
    // No amount gives an empty cell, not a zero.
    return amount ? Text::Euros.arg(WeaponFile::amountText(*amount)) : QString();
}

// A cell kept on one line: a serial number, a make or an amount cut in two reads as two.
QString cell(const QString& text, const char* align = nullptr) {
    // The text is HTML-escaped, so names holding "<" or "&" print as typed.
    return QStringLiteral("<td style=\"white-space: nowrap\"") +
           (align ? QStringLiteral(" align=\"%1\"").arg(QLatin1String(align)) : QString()) +
           QLatin1Char('>') + escaped(text) + QStringLiteral("</td>");
}

// The state's columns, for the CSV (and, without the money, for the printed state).
QStringList stateTitles() {
    // These eleven titles must stay in the same order as the eleven cells of stateCells, because
    // the CSV and the printed tables pair them by position.
    return {Text::ColWeapon,   Text::ColType,          Text::ColCalibre,         Text::ColCategory,
            Text::ColSerial,   Text::ColReference,     Text::ColSiaNumber,       Text::ColSiaStatus,
            Text::ColAcquired, Text::ColAuthorisation, Text::ColAuthorisationEnd};
}

QStringList stateCells(const RackLine& line) {
    return {line.name(),
            line.type,
            line.calibre,
            line.file.categorie,
            line.file.numserie,
            line.file.refrga,
            line.file.numsia,
            line.file.statutsia,
            day(line.dateachat),
            line.authorisation,
            day(line.authorisationEnd)};
}

QString printedOn(const Rack& rack, const QDate& printed) {
    const int held = rack.heldCount();
    // The plural form follows the number of weapons held; weapons handed on are not counted.
    return Formats::plural(held, Text::PrintedOnOne, Text::PrintedOn).arg(day(printed)).arg(held);
}

QString tableStart() {
    // The header row is left open; each caller adds its own <th> cells and then closes the row and
    // the <thead>.
    return QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>");
}

QString stateTable(const std::vector<RackLine>& lines, bool handedOn) {
    QString html = tableStart();
    QStringList titles = stateTitles();
    // Handed-on tables get two more columns, the hand-over date and the receiver, and each of
    // their rows gets two matching cells below.
    if (handedOn)
        titles << Text::ColHandedOn << Text::ColReceiver;
    for (const QString& title : titles)
        html +=
            QStringLiteral("<th style=\"white-space: nowrap\">") + escaped(title) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>");
    for (const RackLine& line : lines) {
        QStringList cells = stateCells(line);
        if (handedOn)
            cells << day(line.file.datecession) << line.file.cessionnaire;
        html += QStringLiteral("<tr>");
        for (const QString& text : cells)
            html += cell(text);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

namespace RackPrint {

QByteArray csv(const Rack& rack) {
    // Seventeen columns: the group, the eleven state columns, then price, seller, value, hand-over
    // date and receiver. The fields built in the lambda below follow the same order.
    QStringList titles{Text::ColGroup};
    titles << stateTitles() << Text::ColPrice << Text::ColSeller << Text::ColValue << Text::ColHandedOn
           << Text::ColReceiver;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    writer.addRecord(titles, titles.size());
    const auto line = [&](const QString& group, const RackLine& l) {
        QStringList fields{group};
        fields << stateCells(l);
        // In the CSV, amounts are plain numbers with two decimals and no currency sign, unlike the
        // printed inventory.
        fields << (l.file.prixachat ? Formats::fixed(*l.file.prixachat, 2) : QString()) << l.file.vendeur
               << (l.file.valeur ? Formats::fixed(*l.file.valeur, 2) : QString()) << day(l.file.datecession)
               << l.file.cessionnaire;
        writer.addRecord(fields, 1);
    };
    // Held weapons come first, group by group from A to the Unknown group, then every weapon
    // handed on under one group title.
    for (int g = 0; g < Rack::GroupCount; ++g)
        for (const RackLine& l : rack.held[size_t(g)].lines)
            line(Rack::groupTitle(g), l);
    for (const RackLine& l : rack.handedOn)
        line(Text::HandedOnTitle, l);
    // The writer is finished before the bytes are returned; without it, output still held by the
    // writer could be missing from the returned bytes.
    writer.finish();
    return bytes;
}

bool writeCsv(const QString& path, const Rack& rack, QString* error) {
    return OutputFile::writeAll(path, csv(rack), error);
}

QString rackHtml(const Rack& rack, const RackLimits& limits, const QDate& printed) {
    QString html = QStringLiteral("<html><body style=\"font-size: 8pt\"><h2>") + escaped(Text::RackTitle) +
                   QStringLiteral("</h2><p>") + escaped(printedOn(rack, printed)) +
                   QStringLiteral("</p><ul>");
    // A count line is written for each of the five groups, including empty ones, while the tables
    // below skip the empty groups.
    for (int g = 0; g < Rack::GroupCount; ++g)
        html += QStringLiteral("<li>") + escaped(rack.countText(g, limits)) + QStringLiteral("</li>");
    html += QStringLiteral("</ul>");
    for (int g = 0; g < Rack::GroupCount; ++g) {
        const Rack::Group& group = rack.held[size_t(g)];
        if (group.lines.empty())
            continue;
        html += QStringLiteral("<h3>") + escaped(Rack::groupTitle(g)) + QStringLiteral("</h3>");
        html += stateTable(group.lines, false);
    }
    if (!rack.handedOn.empty()) {
        html += QStringLiteral("<h3>") + escaped(Text::HandedOnTitle) + QStringLiteral("</h3>");
        html += stateTable(rack.handedOn, true);
    }
    // The "no weapon" line appears only when there is neither a held weapon nor one handed on.
    if (rack.heldCount() == 0 && rack.handedOn.empty())
        html += QStringLiteral("<p>") + escaped(Text::NoWeapon) + QStringLiteral("</p>");
    return html + QStringLiteral("</body></html>");
}

bool writeRackPdf(const QString& path, const Rack& rack, const RackLimits& limits, const QDate& printed,
                  QString* error) {
    PrintDocument document;
    document.setHtml(rackHtml(rack, limits, printed));
    return document.writePdf(path, Text::RackTitle, error, QPageLayout::Landscape);
}

// Only held weapons are listed, with no limits and no count per group; weapons handed on do not
// appear.
bool writeInsurancePdf(const QString& path, const Rack& rack, const QDate& printed, QString* error) {
    PrintDocument document;
    QString html = QStringLiteral("<html><body style=\"font-size: 9pt\"><h2>") +
                   escaped(Text::InsuranceTitle) + QStringLiteral("</h2><p>") +
                   escaped(printedOn(rack, printed)) + QStringLiteral("</p>");
    html += tableStart();
    for (const QString& title : {Text::ColWeapon, Text::ColCategory, Text::ColCalibre, Text::ColSerial,
                                 Text::ColAcquired, Text::ColPrice, Text::ColSeller, Text::ColValue})
        html +=
            QStringLiteral("<th style=\"white-space: nowrap\">") + escaped(title) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>");
    double prices = 0.0;
    double values = 0.0;
    std::vector<std::pair<QUrl, QImage>> pictures;
    for (const Rack::Group& group : rack.held)
        for (const RackLine& line : group.lines) {
            // A missing price or value counts as 0 in the totals, while its cell stays empty.
            prices += line.file.prixachat.value_or(0.0);
            values += line.file.valeur.value_or(0.0);
            html += QStringLiteral("<tr>");
            for (const QString& text :
                 {line.name(), line.file.categorie, line.calibre, line.file.numserie, day(line.dateachat)})
                html += cell(text);
            html += cell(money(line.file.prixachat), "right") + cell(line.file.vendeur) +
                    cell(money(line.file.valeur), "right") + QStringLiteral("</tr>");
            if (line.photos.empty())
                continue;
            // The photos under their weapon: images the document holds, never loaded from a name.
            html += QStringLiteral("<tr><td colspan=\"8\" style=\"white-space: nowrap\">");
            for (const QImage& photo : line.photos) {
                // Names run "photo:1", "photo:2" and so on across the whole document, because the
                // count is taken before each image is added. Each name is unique, so no photo
                // takes the place of another.
                const QUrl name(QStringLiteral("photo:%1").arg(pictures.size() + 1));
                pictures.emplace_back(name, photo);
                // Drawn at the image's own size in pixels, which readPhotos has already scaled to
                // its box.
                html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"> ")
                            .arg(name.toString())
                            .arg(photo.width())
                            .arg(photo.height());
            }
            html += QStringLiteral("</td></tr>");
        }
    // The label spans the five text columns, so the price total sits under the price column and
    // the value total under the value column, with the seller column left empty.
    html += QStringLiteral("<tr><td colspan=\"5\"><b>") + escaped(Text::Total) +
            QStringLiteral("</b></td><td align=\"right\" style=\"white-space: nowrap\"><b>") +
            escaped(money(prices)) +
            QStringLiteral("</b></td><td></td><td align=\"right\" style=\"white-space: nowrap\"><b>") +
            escaped(money(values)) + QStringLiteral("</b></td></tr></table></body></html>");
    document.setHtml(html);
    // Set after the text, which would clear them.
    for (const auto& [name, photo] : pictures)
        document.addResource(QTextDocument::ImageResource, name, photo);
    // Across the page, like the state: eight columns and the photos.
    return document.writePdf(path, Text::InsuranceTitle, error, QPageLayout::Landscape);
}

} // namespace RackPrint
