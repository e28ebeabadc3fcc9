// SPDX-License-Identifier: GPL-3.0-or-later
// The purchase editor: date, rounds (in or out), price paid, supplier, lot and remarks.
#include "PurchaseEditor.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Periods.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Every text the editor shows.
namespace Text {
const QString Ammunition = QStringLiteral("Munition :");
const QString Date = QStringLiteral("Date :");
const QString Quantity = QStringLiteral("Nombre de cartouches");
const QString Out = QStringLiteral("Cartouches sorties du stock (données, vendues ou perdues)");
const QString Price = QStringLiteral("Prix total payé (facultatif)");
const QString Supplier = QStringLiteral("Fournisseur");
const QString Lot = QStringLiteral("Numéro de lot");
const QString Remarks = QStringLiteral("Observations");
const QString DateRequired = QStringLiteral("La date de l'achat est obligatoire.");
const QString QuantityRequired =
    QStringLiteral("Le nombre de cartouches doit être un nombre entier supérieur à 0.");
const QString PriceInvalid = QStringLiteral("Le prix total doit être un nombre positif, ou rester vide.");
} // namespace Text

} // namespace

PurchaseEditor::PurchaseEditor(const QString& caption, const QString& ammunition, QWidget* parent)
    : EntryDialog(parent) {
    setObjectName(QStringLiteral("FormAchat"));
    setWindowTitle(caption);
    ammunition_ = new QLabel(ammunition, this);
    ammunition_->setObjectName(QStringLiteral("LabelMunitionAchat"));
    // Plain text keeps an ammunition name that contains markup characters from being shown as rich
    // text.
    ammunition_->setTextFormat(Qt::PlainText);
    date_ = Controls::dateField(this, "DateEditAchat");
    // A new entry starts on today; setPurchase replaces this date when an existing purchase is
    // edited.
    date_->setDate(Clock::today());
    quantity_ = EditorParts::field(this, "EditQuantiteAchat", Text::Quantity, {FieldRule::Integer, 9, false});
    out_ = new QCheckBox(Text::Out, this);
    out_->setObjectName(QStringLiteral("CheckBoxSortie"));
    price_ = EditorParts::field(this, "EditPrixAchat", Text::Price, {FieldRule::Decimal, 12, false});
    // The supplier, lot and remarks fields take their limits from the same Purchase constants that
    // bindPurchase cuts stored text to, so what can be typed is what gets written.
    supplier_ = EditorParts::field(this, "EditFournisseur", Text::Supplier,
                                   {FieldRule::Plain, Purchase::SupplierMaxLength, false});
    lot_ = EditorParts::field(this, "EditLot", Text::Lot, {FieldRule::Plain, Purchase::LotMaxLength, false});
    remarks_ = EditorParts::field(this, "EditObservationsAchat", Text::Remarks,
                                  {FieldRule::Plain, Purchase::RemarksMaxLength, false});

    auto* form = new QFormLayout;
    form->addRow(Text::Ammunition, ammunition_);
    form->addRow(Text::Date, date_);
    form->addRow(quantity_);
    form->addRow(out_);
    form->addRow(price_);
    form->addRow(supplier_);
    form->addRow(lot_);
    form->addRow(remarks_);
    band_ = DialogParts::layOutFormAndBand(this, form);
    // The width is at least 520 and the height is taken from sizeHint: expandedTo keeps the larger
    // value of each dimension, and the dialog is then fixed at that size.
    setFixedSize(QSize(520, 0).expandedTo(sizeHint()));
}

void PurchaseEditor::prepareShow() {
    // Focus goes to the quantity rather than to the date, which is already filled in.
    quantity_->edit()->setFocus(Qt::OtherFocusReason);
}

void PurchaseEditor::setPurchase(const Purchase& p) {
    date_->setDate(p.date.date());
    // The direction lives in the sign of the stored quantity: the edit shows its magnitude and the
    // checkbox shows the sign, so -50 appears as "50" with the box checked. Widening to qint64
    // before qAbs lets even the lowest int have a magnitude.
    quantity_->setText(QString::number(qAbs(qint64(p.quantite))));
    out_->setChecked(p.quantite < 0);
    // An unknown price (an empty optional) leaves the field blank instead of showing 0.
    price_->setText(p.prixtotal ? Formats::general(*p.prixtotal) : QString());
    supplier_->setText(p.fournisseur);
    lot_->setText(p.lot);
    remarks_->setText(p.observations);
}

Purchase PurchaseEditor::entry() const {
    Purchase p;
    // An empty date edit gives today here; checkEntry refuses an empty date before an entry is
    // accepted.
    p.date = DateValue::fromDate(date_->date().value_or(Clock::today()));
    int rounds = 0;
    // The parse result is ignored: unparsable text leaves rounds at 0, which checkEntry refuses
    // and bindPurchase will not write.
    textToInt(quantity_->text().trimmed(), rounds);
    // The checkbox turns the typed count negative, so 50 with the box checked is stored as -50,
    // the form that setPurchase reads back.
    p.quantite = out_->isChecked() ? -rounds : rounds;
    double price = 0.0;
    // A blank or unparsable price leaves prixtotal empty, which is written as NULL rather than 0.
    if (textToFloat(price_->text().trimmed(), localeDecimalSeparator(), price))
        p.prixtotal = price;
    p.fournisseur = supplier_->text().trimmed();
    p.lot = lot_->text().trimmed();
    p.observations = remarks_->text().trimmed();
    return p;
}

bool PurchaseEditor::checkEntry() {
    const std::optional<QDate> day = date_->date();
    // Each failed check hands its message and the offending control to refuse and returns refuse's
    // result, so the first failing field stops the check.
    if (!day || !Periods::isRecordDate(*day))
        return refuse(Text::DateRequired, date_);
    int rounds = 0;
    // Zero and negative counts are refused, because the direction comes from the checkbox alone.
    if (!textToInt(quantity_->text().trimmed(), rounds) || rounds <= 0)
        return refuse(Text::QuantityRequired, quantity_->edit());
    double price = 0.0;
    const QString priceText = price_->text().trimmed();
    // A blank price is accepted. Text that is present must parse with the locale's decimal
    // separator and be at least 0, so "-3" is refused.
    if (!priceText.isEmpty() && (!textToFloat(priceText, localeDecimalSeparator(), price) || price < 0))
        return refuse(Text::PriceInvalid, price_->edit());
    return true;
}
