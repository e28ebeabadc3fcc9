// SPDX-License-Identifier: GPL-3.0-or-later
// EntryDialog: OK checks the entry, showing gives Enter and Escape to the band.
#include "EntryDialog.h"

#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

bool EntryDialog::confirmEntry() {
    return seam().exec(*this) == QDialog::Accepted && checkEntry();
}

void EntryDialog::accept() {
    // The focused field's exit rule runs before the check, so the check sees the text exactly as
    // leaving the field would have left it.
    finishTyping();
    if (checkEntry())
        QDialog::accept();
}

void EntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DialogParts::setDefaultButtons(band_.ok, band_.cancel);
    prepareShow();
}

void EntryDialog::finishTyping() {
    // Only a focused RuleEdit has an exit rule to run. Any other focused widget, or no focus at
    // all, leaves the entry unchanged.
    if (auto* field = qobject_cast<RuleEdit*>(focusWidget()))
        field->applyExitRule();
}

bool EntryDialog::refuse(const QString& message, QWidget* field) {
    prompt().plain(message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}
