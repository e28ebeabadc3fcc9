// SPDX-License-Identifier: GPL-3.0-or-later
// The printable record of the controlled sessions: its HTML, its document and its PDF.
#include "ControlledSessionsRecord.h"

#include "RegisterLoaders.h"
#include "data/StoredText.h"

#include <QFont>
#include <QLocale>

namespace {

// ---- Texts ------------------------------------------------------------------------------------
namespace Text {
// The title heads the record and also names the PDF in writePdf.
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
// Filled with the number of sessions in the chain, the spacing, the window and the chain's dates.
const QString Met = QStringLiteral("Conditions remplies : %1 séances contrôlées espacées d'au moins %2 mois "
                                   "au cours des %3 mois précédents (%4).");
// Filled with the missing count, the required count, the spacing and the window, in that order.
const QString NotMet =
    QStringLiteral("Conditions non remplies : %1 séance(s) contrôlée(s) manquante(s) sur %2 "
                   "(espacées d'au moins %3 mois au cours des %4 mois précédents).");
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

// Every value that reaches the markup passes through this; only the fixed tags are written raw.
QString esc(const QString& text) {
    return StoredText::html(text);
}

// The federation reads dates as JJ/MM/AAAA, whatever the locale.
QString day(const QDate& date) {
    // An invalid date gives an empty text, so a missing date prints as nothing rather than a
    // placeholder.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Dates joined by ", "; an empty list gives an empty text.
QString dayList(const std::vector<QDate>& days) {
    QStringList texts;
    for (const QDate& d : days)
        texts << day(d);
    return texts.join(QStringLiteral(", "));
}

// Four cases: both ends, start only, end only, or neither, which names the whole logbook.
QString period(const QDate& from, const QDate& to) {
    if (from.isValid() && to.isValid())
        return Text::PeriodFromTo.arg(day(from), day(to));
    if (from.isValid())
        return Text::PeriodFrom.arg(day(from));
    if (to.isValid())
        return Text::PeriodTo.arg(day(to));
    return Text::PeriodAll;
}

// Make, then model after a space, then calibre after a comma, each trimmed; a blank part adds no
// separator, so a session with only a calibre ".22 LR" gives ".22 LR" with no leading comma.
QString weaponText(const ControlledSession& s) {
    QString text = s.make.trimmed();
    if (!s.model.trimmed().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + s.model.trimmed();
    if (!s.calibre.trimmed().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + s.calibre.trimmed();
    return text;
}

} // namespace

// The same query reads the shooter, the sessions of the period and the verdict; from and to limit
// only the listed sessions, while the verdict depends on madeOn and the rules alone.
ControlledSessionsRecord ControlledSessionsRecord::load(Query& query, const QDate& from, const QDate& to,
                                                        const QDate& madeOn, const RegisterRules& rules) {
    ControlledSessionsRecord record;
    record.shooter = ShooterFile::read(query);
    record.from = from;
    record.to = to;
    record.madeOn = madeOn;
    record.sessions = ControlledSessions::read(query, from, to);
    record.verdict = RegisterLoaders::firstApplication(query, madeOn, rules);
    record.rules = rules;
    return record;
}

// Sections in print order: title, shooter's details, date of the record, sessions, verdict, notice
// and signature box.
QString ControlledSessionsRecord::html() const {
    const RegisterChecks::FirstApplication& v = verdict;
    QString h;
    h += QStringLiteral("<html><body>");
    h += QStringLiteral("<h2 align=\"center\">") + esc(Text::Title) + QStringLiteral("</h2>");
    h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    // Appends one label/value row to the details table; both sides are escaped.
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

    // With no session in the period, a sentence replaces the whole table.
    if (sessions.empty()) {
        h += QStringLiteral("<p><i>") + esc(Text::NoSession) + QStringLiteral("</i></p>");
    } else {
        // The title row sits in thead, which Qt's rich text takes as the table's header row.
        h += QStringLiteral(
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
        for (const QString& title :
             {Text::Date, Text::Range, Text::Weapon, Text::Event, Text::Shots, Text::Controller})
            h += QStringLiteral("<th>") + esc(title) + QStringLiteral("</th>");
        h += QStringLiteral("</tr></thead>");
        // Rows follow the order of sessions as read.
        for (const ControlledSession& s : sessions) {
            // Only the day of the session's date-time prints; the shot count is formatted in the
            // default locale.
            h += QStringLiteral("<tr><td>") + esc(day(s.date.date())) + QStringLiteral("</td><td>") +
                 esc(s.range) + QStringLiteral("</td><td>") + esc(weaponText(s)) +
                 QStringLiteral("</td><td>") + esc(s.event) + QStringLiteral("</td><td align=\"right\">") +
                 esc(QLocale().toString(s.shots)) + QStringLiteral("</td><td>") + esc(s.controller) +
                 QStringLiteral("</td></tr>");
        }
        h += QStringLiteral("</table>");
    }

    h += QStringLiteral("<h3>") + esc(Text::VerdictTitle.arg(day(madeOn))) + QStringLiteral("</h3><p>");
    // When met, the verdict names the chain's size and dates.
    if (v.met)
        h += esc(Text::Met.arg(int(v.chain.size()))
                     .arg(rules.spacingMonths)
                     .arg(rules.windowMonths)
                     .arg(dayList(v.chain)));
    else {
        // When not met, the counts and rules come first, then the chain, the next counting date
        // and the earliest application.
        h += esc(Text::NotMet.arg(v.missing)
                     .arg(rules.sessionsRequired)
                     .arg(rules.spacingMonths)
                     .arg(rules.windowMonths));
        // An empty chain gets its own sentence rather than an empty list.
        h += QStringLiteral("<br>") +
             esc(v.chain.empty() ? Text::NoneCounted : Text::Counted.arg(dayList(v.chain)));
        // The next counting date is shown only when the verdict gives one.
        if (v.nextCountsFrom.isValid())
            h += QStringLiteral("<br>") + esc(Text::NextCounts.arg(day(v.nextCountsFrom)));
        // An invalid earliest date means the rules cannot be met at all, and says so.
        h += QStringLiteral("<br>") + esc(v.earliestApplication.isValid()
                                              ? Text::Earliest.arg(day(v.earliestApplication))
                                              : Text::Impossible);
    }
    // The notice prints whatever the verdict.
    h += QStringLiteral("</p><p><i>") + esc(Text::Notice) + QStringLiteral("</i></p>");

    // Rich text has no cell height: blank lines leave the room to sign and stamp.
    h += QStringLiteral("<br><table width=\"60%\" align=\"right\" border=\"1\" cellspacing=\"0\" "
                        "cellpadding=\"6\"><tr><td>") +
         esc(Text::Signature) + QStringLiteral("<br><br><br><br><br><br><br></td></tr></table>");
    // The body is closed after the signature box, so the box is the last thing printed.
    h += QStringLiteral("</body></html>");
    return h;
}

// The 9.5 point base font and the page number format are set on the document before the HTML goes
// in.
std::unique_ptr<PrintDocument> ControlledSessionsRecord::document() const {
    auto doc = std::make_unique<PrintDocument>();
    QFont base = doc->defaultFont();
    base.setPointSizeF(9.5);
    doc->setDefaultFont(base);
    doc->setPageNumberFormat(Text::PageNumber);
    doc->setHtml(html());
    return doc;
}

// Builds a fresh document on each call and returns the writer's result; the title goes to the PDF.
bool ControlledSessionsRecord::writePdf(const QString& path, QString* error) const {
    return document()->writePdf(path, Text::Title, error);
}
