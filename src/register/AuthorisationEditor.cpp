// SPDX-License-Identifier: GPL-3.0-or-later
// The authorisation editor: label, weapon, start and end, with the end proposed from the start.
#include "AuthorisationEditor.h"

#include "data/Periods.h"
#include "register/Authorisation.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/FormControls.h"
#include "widgets/LabeledEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace Text = RegisterText;

AuthorisationEditor::AuthorisationEditor(const WeaponChoices& weapons, QWidget* parent)
    : EntryDialog(parent) {
    setObjectName(QStringLiteral("FormAutorisation"));
    // The label is capped at Authorisation::LabelMaxLength, 100 characters, the limit the record
    // declares.
    label_ = EditorParts::field(this, "EditLibelleAutorisation", Text::AuthorisationLabel,
                                {FieldRule::Plain, Authorisation::LabelMaxLength, false});
    weapon_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxArmeAutorisation"), 20);
    // The entry for no single weapon, key -1, comes first so that index 0, selected below and used
    // when a key is unknown, always means it.
    addComboKey(weapon_, Text::NoWeapon, -1);
    for (const auto& [key, text] : weapons)
        addComboKey(weapon_, text, key);
    weapon_->setCurrentIndex(0);
    start_ = Controls::dateField(this, "DateEditDebutAutorisation");
    end_ = Controls::dateField(this, "DateEditFinAutorisation");
    // Each start change proposes an end; textEdited fires only on typing, not on setDate, so only
    // an end the user types stops the proposals.
    connect(start_, &DateEdit::dateChanged, this, &AuthorisationEditor::proposeEnd);
    connect(end_->lineEdit(), &QLineEdit::textEdited, this, [this] { endTyped_ = true; });

    auto* form = new QFormLayout;
    form->addRow(label_);
    form->addRow(Text::AuthorisationWeapon, weapon_);
    form->addRow(Text::AuthorisationStart, start_);
    form->addRow(Text::AuthorisationEnd, end_);

    band_ = DialogParts::layOutFormAndBand(this, form);
    // At least 480 pixels wide, with the height from the size hint, and fixed at that size.
    setFixedSize(QSize(480, 0).expandedTo(sizeHint()));
}

// An end typed by the user is never replaced. A start of 1 March of year N proposes 1 March of
// year N+5; a start that cannot be read leaves the end as it is.
void AuthorisationEditor::proposeEnd() {
    if (endTyped_)
        return;
    if (const std::optional<QDate> start = start_->date())
        end_->setDate(Authorisation::proposedEnd(*start));
}

void AuthorisationEditor::setAuthorisation(const QString& label, int weaponKey, const QDate& start,
                                           const QDate& end) {
    label_->setText(label);
    // A key missing from the list, such as a weapon since deleted, falls back to the entry for no
    // weapon.
    if (!selectComboKey(weapon_, weaponKey))
        weapon_->setCurrentIndex(0);
    start_->setDate(start);
    // The end is set after the start, so whatever a start change may have proposed is replaced by
    // the stored end.
    end_->setDate(end);
    // A stored end is the user's: changing the start no longer moves it.
    endTyped_ = end.isValid();
}

QString AuthorisationEditor::label() const {
    return label_->text().trimmed();
}

int AuthorisationEditor::weaponKey() const {
    return comboKey(weapon_);
}

QDate AuthorisationEditor::start() const {
    // A date that cannot be read gives an invalid QDate, which checkEntry refuses.
    return start_->date().value_or(QDate());
}

QDate AuthorisationEditor::end() const {
    return end_->date().value_or(QDate());
}

// The label is checked first, then both dates must be present and accepted by
// Periods::isRecordDate, then their order; each refusal names its message and the field to
// correct.
bool AuthorisationEditor::checkEntry() {
    if (label().isEmpty())
        return refuse(Text::AuthorisationLabelRequired, label_->edit());
    const QDate from = start();
    const QDate to = end();
    if (!from.isValid() || !to.isValid() || !Periods::isRecordDate(from) || !Periods::isRecordDate(to))
        return refuse(Text::AuthorisationDatesRequired, from.isValid() ? end_ : start_);
    // Equal dates are accepted, as in the record's own check before writing.
    if (to < from)
        return refuse(Text::PeriodReversed, end_);
    return true;
}
