// SPDX-License-Identifier: GPL-3.0-or-later
// The first-application tab: the date checked and the verdict, written out day by day.
#include "FirstApplicationPanel.h"

#include "RegisterLoaders.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"

#include <QFormLayout>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace Text = RegisterText;

namespace {
// The text is inserted as is, with no escaping; callers pass only dates, numbers and fixed texts.
QString paragraph(const QString& text, bool bold = false) {
    return bold ? QStringLiteral("<p><b>%1</b></p>").arg(text) : QStringLiteral("<p>%1</p>").arg(text);
}
} // namespace

FirstApplicationPanel::FirstApplicationPanel(Logbook& logbook, QWidget* parent)
    : RuleCheckPanel(logbook, parent) {
    date_ = Controls::dateField(this, "DateEditDemande");
    date_->setDate(Clock::today());
    // Only a valid date within the record's range triggers a check; other edits leave the last
    // result shown.
    connect(date_, &DateEdit::dateChanged, this, [this](const QDate& d) {
        if (d.isValid() && Periods::isRecordDate(d))
            check();
    });
    makeResult("TextPremiereDemande");
    auto* form = new QFormLayout;
    form->addRow(Text::ApplicationDate, date_);
    layOut(form);
}

void FirstApplicationPanel::check() {
    // An empty field gives an invalid date, which clears the result instead of checking.
    const QDate date = date_->date().value_or(QDate());
    if (!date.isValid() || !Periods::isRecordDate(date)) {
        result_->clear();
        return;
    }
    const RegisterChecks::FirstApplication f =
        RegisterLoaders::firstApplication(logbook_.query(), date, rules_);
    // Only dates and numbers enter this text: nothing from the logbook needs escaping.
    QString html =
        paragraph(Text::DaysInWindow.arg(Formats::shortDate(f.windowStart), Formats::shortDate(f.date)));
    if (f.days.empty()) {
        html += paragraph(Text::NoDays);
    } else {
        html += QStringLiteral("<ul>");
        for (const QDate& day : f.days) {
            // A day in the window counts only if it belongs to the chain; every other day is
            // marked as too close.
            const bool counts = std::find(f.chain.begin(), f.chain.end(), day) != f.chain.end();
            html += QStringLiteral("<li>%1 : %2</li>")
                        .arg(Formats::shortDate(day), counts ? Text::DayCounts : Text::DayTooClose);
        }
        html += QStringLiteral("</ul>");
    }
    if (f.met) {
        const QString date = Formats::shortDate(f.date);
        // One required session takes the shorter text, which names no spacing.
        html += paragraph(rules_.sessionsRequired > 1 ? Text::FirstMet.arg(rules_.sessionsRequired)
                                                            .arg(rules_.spacingMonths)
                                                            .arg(rules_.windowMonths)
                                                            .arg(date)
                                                      : Text::FirstMetOne.arg(rules_.windowMonths).arg(date),
                          true);
    } else {
        // When not met, the missing count comes in bold, followed by the next counting date and
        // the earliest application when each is valid.
        html += paragraph(Text::FirstMissing.arg(Text::controlledSessions(f.missing)), true);
        if (f.nextCountsFrom.isValid())
            html += paragraph(Text::FirstNextFrom.arg(Formats::shortDate(f.nextCountsFrom)));
        if (f.earliestApplication.isValid())
            html += paragraph(Text::FirstEarliest.arg(Formats::shortDate(f.earliestApplication)));
    }
    // Shown whether or not the rules are met, as long as the chain has a first day and a date on
    // which it leaves the window.
    if (!f.chain.empty() && f.oldestLeavesOn.isValid())
        html += paragraph(
            Text::FirstLeaves.arg(Formats::shortDate(f.chain.front()), Formats::shortDate(f.oldestLeavesOn)));
    // The whole text replaces the previous result at once.
    result_->setHtml(html);
}
