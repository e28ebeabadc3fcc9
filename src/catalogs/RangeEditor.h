// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shooting-range editor.

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The shooting-range editor, for adding and for changing an entry.
class RangeEditor : public RecordEditor<RangeRecord> {
    Q_OBJECT
public:
    explicit RangeEditor(QWidget* parent = nullptr);

    // Shows a stored entry, the postal code in decimal ("0" included).
    void setEntry(const RangeRecord& entry) override;
    // Texts trimmed, the postal code read as a whole number with the default 0.
    RangeRecord entry() const override;
    bool checkEntry() override;

protected:
    QWidget* firstField() const override;

private:
    LabeledEdit* name_ = nullptr;
    LabeledEdit* address_ = nullptr;
    LabeledEdit* postalCode_ = nullptr;
    LabeledEdit* city_ = nullptr;
    LabeledEdit* country_ = nullptr;
    LabeledEdit* telephone_ = nullptr;
};
