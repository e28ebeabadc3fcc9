// SPDX-License-Identifier: GPL-3.0-or-later
// The threshold dialog: one number of rounds, or nothing.
#include "ThresholdDialog.h"

#include "data/InputRules.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// Every text the dialog shows.
namespace Text {
// Each caption stands alone; the constructor and checkEntry below pick them by name.
const QString Caption = QStringLiteral("Seuil d'alerte");
const QString Ammunition = QStringLiteral("Munition :");
const QString Threshold = QStringLiteral("Prévenir sous ce nombre de cartouches (vide : jamais)");
const QString Invalid = QStringLiteral("Le seuil doit être un nombre entier positif, ou rester vide.");
} // namespace Text

} // namespace

// The threshold comes in as an optional: with no value the edit starts empty, which threshold()
// then reads back as none.
ThresholdDialog::ThresholdDialog(const QString& ammunition, std::optional<int> threshold, QWidget* parent)
    : EntryDialog(parent) {
    setObjectName(QStringLiteral("FormSeuil"));
    setWindowTitle(Text::Caption);
    auto* name = new QLabel(ammunition, this);
    name->setObjectName(QStringLiteral("LabelMunitionSeuil"));
    // Plain text, so an ammunition name holding markup is shown as typed.
    name->setTextFormat(Qt::PlainText);
    threshold_ = EditorParts::field(this, "EditSeuil", Text::Threshold, {FieldRule::Integer, 9, false});
    if (threshold)
        threshold_->setText(QString::number(*threshold));
    auto* form = new QFormLayout;
    form->addRow(Text::Ammunition, name);
    form->addRow(threshold_);
    band_ = DialogParts::layOutFormAndBand(this, form);
    // At least 420 pixels wide, and exactly as tall as the layout needs.
    setFixedSize(QSize(420, 0).expandedTo(sizeHint()));
}

void ThresholdDialog::prepareShow() {
    // The whole text is selected so that typing replaces the old threshold at once.
    threshold_->edit()->setFocus(Qt::OtherFocusReason);
    threshold_->edit()->selectAll();
}

std::optional<int> ThresholdDialog::threshold() const {
    int value = 0;
    // Empty text and text that is not a number both give no threshold; after checkEntry has
    // passed, only empty text can get here.
    if (!textToInt(threshold_->text().trimmed(), value))
        return std::nullopt;
    return value;
}

bool ThresholdDialog::checkEntry() {
    const QString text = threshold_->text().trimmed();
    int value = 0;
    // Empty text passes, meaning "never warn"; text that is not an integer or is below zero is
    // refused, with the focus put back on the edit.
    if (!text.isEmpty() && (!textToInt(text, value) || value < 0))
        return refuse(Text::Invalid, threshold_->edit());
    return true;
}
