// SPDX-License-Identifier: GPL-3.0-or-later
// The renewal tab: the typed period and every authorisation, each with its gaps and filing date.
#include "RenewalPanel.h"

#include "Authorisation.h"
#include "RegisterLoaders.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/Prompt.h"
#include "data/StoredText.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Text = RegisterText;

// The panel stays empty until its first check, which refresh or the button triggers.
RenewalPanel::RenewalPanel(Logbook& logbook, QWidget* parent) : RuleCheckPanel(logbook, parent) {
    from_ = Controls::dateField(this, "DateEditDebutRenouvellement");
    to_ = Controls::dateField(this, "DateEditFinRenouvellement");
    checkButton_ = Controls::button(this, "ButtonVerifierRenouvellement", Text::Check, this,
                                    &RenewalPanel::checkTypedDates);
    // Enter in either date checks them, as the button does.
    for (DateEdit* d : {from_, to_})
        connect(d->lineEdit(), &QLineEdit::returnPressed, this, &RenewalPanel::checkTypedDates);
    // The verdict's browser must exist before layOut, which places it under the controls.
    makeResult("TextRenouvellement");

    auto* typed = new QHBoxLayout;
    typed->addWidget(new QLabel(Text::TypedDates + QStringLiteral(" :"), this));
    typed->addWidget(new QLabel(Text::From, this));
    typed->addWidget(from_);
    typed->addWidget(new QLabel(Text::To, this));
    typed->addWidget(to_);
    typed->addWidget(checkButton_);
    typed->addStretch(1);
    layOut(typed);
}

// Each call asks RegisterLoaders for a verdict against today and the rules last given by refresh,
// so a change to rules_ changes every period's text.
QString RenewalPanel::periodHtml(const QString& title, const QDate& start, const QDate& end) const {
    const RegisterChecks::Renewal r =
        RegisterLoaders::renewal(logbook_.query(), start, end, Clock::today(), rules_);
    QString html = QStringLiteral("<h3>%1</h3>").arg(StoredText::html(title));
    if (r.regular) {
        // NoGap takes the longest allowed gap in months, then the span checked, from start to
        // until.
        html += QStringLiteral("<p><b>%1</b></p>")
                    .arg(Text::NoGap.arg(rules_.longestGapMonths)
                             .arg(Formats::shortDate(r.start), Formats::shortDate(r.until)));
    } else {
        html += QStringLiteral("<p><b>%1</b></p><ul>")
                    .arg(Text::GapsFound
                             .arg(Text::counted(int(r.gaps.size()), QStringLiteral("interruption"),
                                                QStringLiteral("interruptions")))
                             .arg(rules_.longestGapMonths));
        // Each gap is listed with the days strictly between its two ends: from the 1st to the
        // 10th, daysTo gives 9 and the list says 8 days.
        for (const RegisterChecks::Gap& g : r.gaps) {
            const int days = int(g.from.daysTo(g.to) - 1);
            html +=
                QStringLiteral("<li>%1</li>")
                    .arg(Text::Gap.arg(Formats::shortDate(g.from), Formats::shortDate(g.to),
                                       Text::counted(days, QStringLiteral("jour"), QStringLiteral("jours"))));
        }
        html += QStringLiteral("</ul>");
    }
    // Advice never names a day already past.
    if (r.practiceNeededBy.isValid() && r.practiceNeededBy >= Clock::today())
        html += QStringLiteral("<p>%1</p>")
                    .arg(Text::PracticeNeededBy.arg(Formats::shortDate(r.practiceNeededBy)));
    // Expired only states the end, and Overdue gives the passed filing date in bold. Every other
    // urgency gives the filing date with the notice in months and the end.
    switch (r.urgency) {
    case RegisterChecks::RenewalUrgency::Expired:
        html += QStringLiteral("<p>%1</p>").arg(Text::AuthorisationEnded.arg(Formats::shortDate(r.end)));
        break;
    case RegisterChecks::RenewalUrgency::Overdue:
        html += QStringLiteral("<p><b>%1</b></p>").arg(Text::FileOverdue.arg(Formats::shortDate(r.fileBy)));
        break;
    default:
        html += QStringLiteral("<p>%1</p>")
                    .arg(Text::FileBy.arg(Formats::shortDate(r.fileBy))
                             .arg(rules_.noticeMonths)
                             .arg(Formats::shortDate(r.end)));
        break;
    }
    return html;
}

void RenewalPanel::checkTypedDates() {
    // Asked for explicitly: dates that cannot be checked are said, not passed over.
    const std::optional<QDate> from = from_->date();
    const std::optional<QDate> to = to_->date();
    // Focus goes to the start field when it is unreadable, and otherwise to the end field.
    if (!from || !to || !Periods::isRecordDate(*from) || !Periods::isRecordDate(*to)) {
        prompt().plain(Text::PeriodUnreadable);
        (from ? to_ : from_)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A reversed period is refused before any check is run, with focus on the end date.
    if (*from > *to) {
        prompt().plain(Text::PeriodReversed);
        to_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // check reads both fields again, so the period it checks is the one just validated.
    check();
}

void RenewalPanel::check() {
    // Called by the button and by refresh. Here a typed period that is empty, reversed or outside
    // the record's dates is left out silently, unlike with the button.
    QString html;
    const QDate from = from_->date().value_or(QDate());
    const QDate to = to_->date().value_or(QDate());
    if (from.isValid() && to.isValid() && from <= to && Periods::isRecordDate(from) &&
        Periods::isRecordDate(to))
        html += periodHtml(Text::TypedDates, from, to);
    // Every stored authorisation follows the typed period, each one under its own label.
    const std::vector<Authorisation> authorisations = Authorisation::readAll(logbook_.query());
    for (const Authorisation& a : authorisations)
        html += periodHtml(a.libelle, a.datedebut.date(), a.datefin.date());
    // The text is empty only when no typed period was valid and the logbook holds no
    // authorisation.
    if (html.isEmpty())
        html = QStringLiteral("<p>%1</p>").arg(Text::NoAuthorisation);
    result_->setHtml(html);
}
