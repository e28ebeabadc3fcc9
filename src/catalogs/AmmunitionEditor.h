// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ammunition editor.

#include "CatalogEditor.h"
#include "CatalogRecords.h"

class QGroupBox;

// The ammunition editor, for adding and for changing an entry.
class AmmunitionEditor : public RecordEditor<AmmunitionRecord> {
    Q_OBJECT
public:
    explicit AmmunitionEditor(QWidget* parent = nullptr);

    // Shows a stored entry: decimals by their pattern (empty when 0 or less), the energy whole.
    void setEntry(const AmmunitionRecord& entry) override;
    // Texts trimmed, numbers read with the default 0.
    AmmunitionRecord entry() const override;
    bool checkEntry() override;

protected:
    QWidget* firstField() const override;

private:
    LabeledEdit* maker_ = nullptr;
    LabeledEdit* reference_ = nullptr;
    LabeledEdit* calibre_ = nullptr;
    LabeledEdit* bulletWeight_ = nullptr;
    LabeledEdit* velocity_ = nullptr;
    LabeledEdit* ballisticCoefficient_ = nullptr;
    LabeledEdit* dragFunction_ = nullptr;
    LabeledEdit* energy_ = nullptr;
    LabeledEdit* unitPrice_ = nullptr;
    QGroupBox* detailsGroup_ = nullptr;
    LabeledEdit* bulletName_ = nullptr;
    LabeledEdit* bulletType_ = nullptr;
    LabeledEdit* primer_ = nullptr;
    LabeledEdit* powder_ = nullptr;
    LabeledEdit* powderWeight_ = nullptr;
    LabeledEdit* overallLength_ = nullptr;
    LabeledEdit* caseLength_ = nullptr;
};
