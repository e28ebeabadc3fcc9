// The period of a printed record: two date fields and the OK/Cancel band.
#include "PrintPeriodDialog.h"

#include "data/Periods.h"
#include "data/Prompt.h"
#include "register/RegisterText.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

PrintPeriodDialog::PrintPeriodDialog(const QDate& from, const QDate& to, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormPeriodeReleve"));
    setWindowTitle(RegisterText::PrintTitle);
    from_ = new DateEdit(this);
    from_->setObjectName(QStringLiteral("DateEditDebutReleve"));
    from_->setDate(from);
    to_ = new DateEdit(this);
    to_->setObjectName(QStringLiteral("DateEditFinReleve"));
    to_->setDate(to);
    for (DateEdit* d : {from_, to_})
        d->setFixedWidth(150);

    auto* intro = new QLabel(RegisterText::PrintPeriodIntro, this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(intro);
    form->addRow(RegisterText::PeriodFrom, from_);
    form->addRow(RegisterText::PeriodTo, to_);

    const DialogParts::ButtonBand band = DialogParts::layOutFormAndBand(this, form);
    okButton_ = band.ok;
    cancelButton_ = band.cancel;
    setFixedSize(QSize(380, 0).expandedTo(sizeHint()));
}

QDate PrintPeriodDialog::from() const {
    return from_->date().value_or(QDate());
}

QDate PrintPeriodDialog::to() const {
    return to_->date().value_or(QDate());
}

bool PrintPeriodDialog::checkEntry() {
    const QDate start = from();
    const QDate end = to();
    if (!start.isValid() || !end.isValid() || !Periods::isRecordDate(start) || !Periods::isRecordDate(end)) {
        prompt().plain(RegisterText::PeriodUnreadable);
        (start.isValid() ? to_ : from_)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (start > end) {
        prompt().plain(RegisterText::PeriodReversed);
        to_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void PrintPeriodDialog::accept() {
    if (checkEntry())
        QDialog::accept();
}
