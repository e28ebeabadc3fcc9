// SPDX-License-Identifier: GPL-3.0-or-later
// The period of a printed record: two date fields and the OK/Cancel band.
#include "PrintPeriodDialog.h"

#include "data/Periods.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"

#include <QFormLayout>
#include <QLabel>

#include <algorithm>

namespace Text = RegisterText;

// The fields start at the dates given, so reopening shows the last period.
PrintPeriodDialog::PrintPeriodDialog(const QDate& from, const QDate& to, QWidget* parent)
    : EntryDialog(parent) {
    setObjectName(QStringLiteral("FormPeriodeReleve"));
    setWindowTitle(Text::PrintTitle);
    from_ = Controls::dateField(this, "DateEditDebutReleve");
    from_->setDate(from);
    to_ = Controls::dateField(this, "DateEditFinReleve");
    to_->setDate(to);

    auto* intro = new QLabel(Text::PrintPeriodIntro, this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(intro);
    form->addRow(Text::PeriodFrom, from_);
    form->addRow(Text::PeriodTo, to_);

    band_ = DialogParts::layOutFormAndBand(this, form);
    // Wide enough for the whole title, which is long.
    setFixedSize(QSize(std::max(380, DialogParts::widthForTitle(windowTitle())), 0).expandedTo(sizeHint()));
}

QDate PrintPeriodDialog::from() const {
    // An empty field gives an invalid date, which checkEntry refuses.
    return from_->date().value_or(QDate());
}

QDate PrintPeriodDialog::to() const {
    return to_->date().value_or(QDate());
}

bool PrintPeriodDialog::checkEntry() {
    const QDate start = from();
    const QDate end = to();
    // The refusal points at the end field whenever the start date is valid, and at the start field
    // otherwise.
    if (!start.isValid() || !end.isValid() || !Periods::isRecordDate(start) || !Periods::isRecordDate(end))
        return refuse(Text::PeriodUnreadable, start.isValid() ? to_ : from_);
    // Equal dates pass: a period of a single day.
    if (start > end)
        return refuse(Text::PeriodReversed, to_);
    return true;
}
