// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The optics editor.

#include "CatalogEditor.h"
#include "CatalogRecords.h"

#include <QDate>

class DateEdit;
class QComboBox;
class QGroupBox;
class QLabel;

// The optics editor, for adding and for changing an entry.
class OpticEditor : public RecordEditor<OpticRecord> {
    Q_OBJECT
public:
    explicit OpticEditor(QWidget* parent = nullptr);

    // Today in the date field; the date written when the field is left empty or unreadable.
    void prepareAdd() override;
    // Shows a stored entry; its date becomes the one written when the field is left empty or
    // unreadable (today when it has none).
    void setEntry(const OpticRecord& entry) override;
    // Texts trimmed except the click value; the date typed, or the default date.
    OpticRecord entry() const override;
    bool checkEntry() override;

protected:
    QWidget* firstField() const override;

private:
    LabeledEdit* make_ = nullptr;
    LabeledEdit* modelName_ = nullptr;
    LabeledEdit* zoom_ = nullptr;
    LabeledEdit* mountHeight_ = nullptr;
    QLabel* purchaseDateLabel_ = nullptr;
    DateEdit* purchaseDate_ = nullptr;
    QGroupBox* optionsGroup_ = nullptr;
    LabeledEdit* reticle_ = nullptr;
    LabeledEdit* focalPlane_ = nullptr;
    QLabel* illuminationLabel_ = nullptr;
    QComboBox* illumination_ = nullptr;
    QLabel* adjustmentUnitLabel_ = nullptr;
    QComboBox* adjustmentUnit_ = nullptr;
    LabeledEdit* clickValue_ = nullptr;
    QDate defaultDate_;
};
