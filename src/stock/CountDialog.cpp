// SPDX-License-Identifier: GPL-3.0-or-later
// The count dialog: a day, the stock computed for it, and what was counted.
#include "CountDialog.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Periods.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// Every text the dialog shows.
namespace Text {
const QString Caption = QStringLiteral("Compter le stock");
const QString Ammunition = QStringLiteral("Munition :");
const QString Date = QStringLiteral("Compté le :");
const QString Computed = QStringLiteral("Stock calculé :");
const QString ComputedValue = QStringLiteral("%1 cartouches");
const QString Counted = QStringLiteral("Cartouches comptées");
const QString Explanation = QStringLiteral(
    "Un comptage vaut pour la fin de sa journée : il remplace le stock calculé, puis les achats "
    "et les séances des jours suivants s'y ajoutent ou s'en retranchent.");
const QString DateRequired = QStringLiteral("La date du comptage est obligatoire.");
const QString CountRequired =
    QStringLiteral("Le nombre de cartouches comptées doit être un nombre entier positif ou nul.");
} // namespace Text

} // namespace

// computed_ is kept and called again each time the date changes, so the label always shows the
// stock of the day on view.
CountDialog::CountDialog(const QString& ammunition, std::function<qint64(const QDate&)> computed,
                         QWidget* parent)
    : EntryDialog(parent), computed_(std::move(computed)) {
    setObjectName(QStringLiteral("FormComptage"));
    setWindowTitle(Text::Caption);
    ammunition_ = new QLabel(ammunition, this);
    ammunition_->setObjectName(QStringLiteral("LabelMunitionComptage"));
    ammunition_->setTextFormat(Qt::PlainText);
    date_ = Controls::dateField(this, "DateEditComptage");
    computedLabel_ = new QLabel(this);
    computedLabel_->setObjectName(QStringLiteral("LabelStockCalcule"));
    counted_ = EditorParts::field(this, "EditComptees", Text::Counted, {FieldRule::Integer, 9, false});
    auto* explanation = new QLabel(Text::Explanation, this);
    explanation->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(Text::Ammunition, ammunition_);
    form->addRow(Text::Date, date_);
    form->addRow(Text::Computed, computedLabel_);
    form->addRow(counted_);
    form->addRow(explanation);
    band_ = DialogParts::layOutFormAndBand(this, form);
    // showComputed() is also called directly after setting the date, so the label is filled even
    // if setDate() emits no change.
    connect(date_, &DateEdit::dateChanged, this, &CountDialog::showComputed);
    date_->setDate(Clock::today());
    showComputed();
    // The width is at least 460 and the height follows the size hint; the dialog then cannot be
    // resized.
    setFixedSize(QSize(460, 0).expandedTo(sizeHint()));
}

// The date already defaults to today, so the count is the field the user is most likely to fill
// first.
void CountDialog::prepareShow() {
    counted_->edit()->setFocus(Qt::OtherFocusReason);
}

void CountDialog::showComputed() {
    const std::optional<QDate> day = date_->date();
    // computed_ is called only for a date that is set and valid as a record date; otherwise the
    // label is empty. Example: computed_ returning 250 shows "250 cartouches".
    computedLabel_->setText(day && Periods::isRecordDate(*day) ? Text::ComputedValue.arg(computed_(*day))
                                                               : QString());
}

// No date gives a null QDate; checkEntry() refuses that case before acceptance.
QDate CountDialog::day() const {
    return date_->date().value_or(QDate());
}

// -1 stands for a text that is not a whole number; after checkEntry() succeeds the result is zero
// or more.
int CountDialog::counted() const {
    int value = -1;
    textToInt(counted_->text().trimmed(), value);
    return value;
}

// The date is checked before the count, so the first fault found is the one refused and focused.
// Example: " 12 " is trimmed and accepted as 12, while "-3" is refused as negative.
bool CountDialog::checkEntry() {
    const std::optional<QDate> d = date_->date();
    if (!d || !Periods::isRecordDate(*d))
        return refuse(Text::DateRequired, date_);
    int value = -1;
    if (!textToInt(counted_->text().trimmed(), value) || value < 0)
        return refuse(Text::CountRequired, counted_->edit());
    return true;
}
