// SPDX-License-Identifier: GPL-3.0-or-later
// The printable record of the controlled sessions: its HTML, its document and its PDF.
#include "ControlledSessionsPrint.h"

#include "RegisterLoaders.h"
#include "data/StoredText.h"
#include "register/RegisterText.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLocale>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// ---- Texts ------------------------------------------------------------------------------------
namespace Text {
const QString Title = QStringLiteral("Relevé des séances contrôlées");
const QString Shooter = QStringLiteral("Tireur");
const QString Licence = QStringLiteral("N° de licence");
const QString Club = QStringLiteral("Club");
const QString Period = QStringLiteral("Période");
const QString PeriodFromTo = QStringLiteral("du %1 au %2");
const QString PeriodFrom = QStringLiteral("à partir du %1");
const QString PeriodTo = QStringLiteral("jusqu'au %1");
const QString PeriodAll = QStringLiteral("toutes les séances");
const QString MadeOn = QStringLiteral("Relevé établi le %1");
const QString Date = QStringLiteral("Date");
const QString Range = QStringLiteral("Stand");
const QString Weapon = QStringLiteral("Arme");
const QString Event = QStringLiteral("Épreuve");
const QString Shots = QStringLiteral("Tirs");
const QString Controller = QStringLiteral("Contrôleur");
const QString NoSession = QStringLiteral("Aucune séance contrôlée sur la période.");
const QString VerdictTitle = QStringLiteral("Première demande d'autorisation au %1");
const QString Met = QStringLiteral("Conditions remplies : %1 séances contrôlées espacées d'au moins %2 mois "
                                   "au cours des %3 mois précédents (%4).");
// The rules ask for a single session: no spacing concerns it.
const QString MetOne =
    QStringLiteral("Conditions remplies : 1 séance contrôlée au cours des %1 mois précédents (%2).");
const QString NotMet = QStringLiteral("Conditions non remplies : %1 sur %2 "
                                      "(espacées d'au moins %3 mois au cours des %4 mois précédents).");
const QString NotMetOne =
    QStringLiteral("Conditions non remplies : aucune séance contrôlée au cours des %1 mois précédents.");
const QString Counted = QStringLiteral("Séances retenues : %1.");
const QString NoneCounted = QStringLiteral("Aucune séance retenue.");
const QString NextCounts = QStringLiteral("La prochaine séance contrôlée comptera à partir du %1.");
const QString Earliest = QStringLiteral("Demande possible au plus tôt le %1.");
const QString Impossible = QStringLiteral("Ces règles ne peuvent pas être satisfaites.");
const QString Notice =
    QStringLiteral("Ce relevé aide le tireur ; l'avis préalable appartient à la fédération.");
const QString Signature = QStringLiteral("Visa du président du club (signature et cachet)");
const QString PageNumber = QStringLiteral("Page %1 / %2");
} // namespace Text

QString esc(const QString& text) {
    return StoredText::html(text);
}

// The federation reads dates as JJ/MM/AAAA, whatever the locale.
QString day(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dayList(const std::vector<QDate>& days) {
    QStringList texts;
    for (const QDate& d : days)
        texts << day(d);
    return texts.join(QStringLiteral(", "));
}

QString period(const QDate& from, const QDate& to) {
    if (from.isValid() && to.isValid())
        return Text::PeriodFromTo.arg(day(from), day(to));
    if (from.isValid())
        return Text::PeriodFrom.arg(day(from));
    if (to.isValid())
        return Text::PeriodTo.arg(day(to));
    return Text::PeriodAll;
}

QString weaponText(const ControlledSession& s) {
    QString text = s.make.trimmed();
    if (!s.model.trimmed().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + s.model.trimmed();
    // A calibre reads as one word: ".22 LR" never ends one line and starts the next. Its blanks
    // do not break, and a word joiner between each two characters leaves no other place to break
    // (after the point of ".22", say); neither changes what prints.
    QString calibre;
    for (const QChar c : s.calibre.trimmed()) {
        if (!calibre.isEmpty())
            calibre += QChar(0x2060);
        calibre += c == QLatin1Char(' ') ? QChar(QChar::Nbsp) : c;
    }
    if (!calibre.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + calibre;
    return text;
}

// A row of a table, the table by its rank among the document's tables.
struct TableRow {
    int table = 0;
    int row = 0;
};

// The first row (headers apart) whose text runs from one page onto the next although the row
// would fit on one page, as the document is laid out now; nothing when every row is whole.
std::optional<TableRow> firstCutRow(const QTextDocument& document) {
    const qreal page = document.pageSize().height();
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    int rank = 0;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int row = table->format().headerRowCount(); row < table->rows(); ++row) {
            qreal top = std::numeric_limits<qreal>::max();
            qreal bottom = std::numeric_limits<qreal>::lowest();
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                for (QTextBlock block = document.findBlock(cell.firstPosition());
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                    const QRectF rect = layout->blockBoundingRect(block);
                    top = std::min(top, rect.top());
                    bottom = std::max(bottom, rect.bottom());
                }
            }
            if (bottom - top < page && int(top / page) != int((bottom - 1) / page))
                return TableRow{rank, row};
        }
        ++rank;
    }
    return std::nullopt;
}

} // namespace

// Where the record starts a new page, so that no row is cut at a page's foot: before these rows
// of the sessions' table (indexes in the record's sessions, increasing), and before the box
// for the signature.
struct ControlledSessionsPrint::PageBreaks {
    std::vector<size_t> beforeSessions;
    bool beforeSignature = false;
};

ControlledSessionsPrint ControlledSessionsPrint::load(Query& query, const QDate& from, const QDate& to,
                                                      const QDate& madeOn, const RegisterRules& rules) {
    ControlledSessionsPrint record;
    record.shooter = ShooterFile::read(query);
    record.from = from;
    record.to = to;
    record.madeOn = madeOn;
    record.sessions = ControlledSessions::read(query, from, to);
    record.verdict = RegisterLoaders::firstApplication(query, madeOn, rules);
    record.rules = rules;
    return record;
}

QString ControlledSessionsPrint::html() const {
    return html(PageBreaks());
}

QString ControlledSessionsPrint::html(const PageBreaks& breaks) const {
    const RegisterChecks::FirstApplication& v = verdict;
    const QString newPage = QStringLiteral(" style=\"page-break-before: always\"");
    QString h;
    h += QStringLiteral("<html><body>");
    h += QStringLiteral("<h2 align=\"center\">") + esc(Text::Title) + QStringLiteral("</h2>");
    h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    const auto field = [&](const QString& label, const QString& value) {
        h += QStringLiteral("<tr><td><b>") + esc(label) + QStringLiteral(" :</b></td><td>") + esc(value) +
             QStringLiteral("</td></tr>");
    };
    field(Text::Shooter, shooter.fullName());
    field(Text::Licence, shooter.licence);
    field(Text::Club, shooter.club);
    field(Text::Period, period(from, to));
    h += QStringLiteral("</table>");
    h += QStringLiteral("<p>") + esc(Text::MadeOn.arg(day(madeOn))) + QStringLiteral("</p>");

    if (sessions.empty()) {
        h += QStringLiteral("<p><i>") + esc(Text::NoSession) + QStringLiteral("</i></p>");
    } else {
        // A table for each page's rows, each with its titles.
        const auto startTable = [&](bool onNewPage) {
            h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"") +
                 (onNewPage ? newPage : QString()) + QStringLiteral("><thead><tr>");
            for (const QString& title :
                 {Text::Date, Text::Range, Text::Weapon, Text::Event, Text::Shots, Text::Controller})
                h += QStringLiteral("<th>") + esc(title) + QStringLiteral("</th>");
            h += QStringLiteral("</tr></thead>");
        };
        startTable(false);
        auto nextBreak = breaks.beforeSessions.begin();
        for (size_t i = 0; i < sessions.size(); ++i) {
            if (nextBreak != breaks.beforeSessions.end() && *nextBreak == i) {
                h += QStringLiteral("</table>");
                startTable(true);
                ++nextBreak;
            }
            const ControlledSession& s = sessions[i];
            h += QStringLiteral("<tr><td>") + esc(day(s.date.date())) + QStringLiteral("</td><td>") +
                 esc(s.range) + QStringLiteral("</td><td>") + esc(weaponText(s)) +
                 QStringLiteral("</td><td>") + esc(s.event) + QStringLiteral("</td><td align=\"right\">") +
                 esc(QLocale().toString(s.shots)) + QStringLiteral("</td><td>") + esc(s.controller) +
                 QStringLiteral("</td></tr>");
        }
        h += QStringLiteral("</table>");
    }

    h += QStringLiteral("<h3>") + esc(Text::VerdictTitle.arg(day(madeOn))) + QStringLiteral("</h3><p>");
    if (v.met && v.chain.size() > 1)
        h += esc(Text::Met.arg(int(v.chain.size()))
                     .arg(rules.spacingMonths)
                     .arg(rules.windowMonths)
                     .arg(dayList(v.chain)));
    else if (v.met)
        h += esc(Text::MetOne.arg(rules.windowMonths).arg(dayList(v.chain)));
    else {
        h += esc(rules.sessionsRequired > 1
                     ? Text::NotMet
                           .arg(RegisterText::counted(v.missing, QStringLiteral("séance contrôlée manquante"),
                                                      QStringLiteral("séances contrôlées manquantes")))
                           .arg(rules.sessionsRequired)
                           .arg(rules.spacingMonths)
                           .arg(rules.windowMonths)
                     : Text::NotMetOne.arg(rules.windowMonths));
        h += QStringLiteral("<br>") +
             esc(v.chain.empty() ? Text::NoneCounted : Text::Counted.arg(dayList(v.chain)));
        if (v.nextCountsFrom.isValid())
            h += QStringLiteral("<br>") + esc(Text::NextCounts.arg(day(v.nextCountsFrom)));
        h += QStringLiteral("<br>") + esc(v.earliestApplication.isValid()
                                              ? Text::Earliest.arg(day(v.earliestApplication))
                                              : Text::Impossible);
    }
    h += QStringLiteral("</p><p><i>") + esc(Text::Notice) + QStringLiteral("</i></p>");

    // Rich text has no cell height: blank lines leave the room to sign and stamp.
    h += QStringLiteral("<br><table width=\"60%\" align=\"right\" border=\"1\" cellspacing=\"0\" "
                        "cellpadding=\"6\"") +
         (breaks.beforeSignature ? newPage : QString()) + QStringLiteral("><tr><td>") + esc(Text::Signature) +
         QStringLiteral("<br><br><br><br><br><br><br></td></tr></table>");
    h += QStringLiteral("</body></html>");
    return h;
}

std::unique_ptr<PrintDocument> ControlledSessionsPrint::document() const {
    // Laid out as printed, then again with a new page before the first row cut at a page's foot,
    // until no row is cut: the record's tables, the sessions' first, then the signature's.
    PageBreaks breaks;
    for (;;) {
        auto doc = std::make_unique<PrintDocument>();
        QFont base = doc->defaultFont();
        base.setPointSizeF(9.5);
        doc->setDefaultFont(base);
        doc->setPageNumberFormat(Text::PageNumber);
        doc->setHtml(html(breaks));
        std::optional<TableRow> cut;
        doc->measureAsPrinted([&] { cut = firstCutRow(*doc); });
        if (!cut)
            return doc;
        // The tables by rank: the shooter's details, the sessions' (one a page), the signature's.
        const int sessionTables = sessions.empty() ? 0 : int(breaks.beforeSessions.size()) + 1;
        if (cut->table >= 1 && cut->table <= sessionTables) {
            const size_t start = cut->table == 1 ? 0 : breaks.beforeSessions[size_t(cut->table - 2)];
            const size_t row = start + size_t(cut->row - 1); // under the titles' row
            if (row == start)
                return doc; // already the first row of its page: taller than the page
            breaks.beforeSessions.push_back(row);
        } else if (cut->table == sessionTables + 1 && !breaks.beforeSignature) {
            breaks.beforeSignature = true;
        } else {
            return doc;
        }
    }
}

bool ControlledSessionsPrint::writePdf(const QString& path, QString* error) const {
    return document()->writePdf(path, Text::Title, error);
}
