// SPDX-License-Identifier: GPL-3.0-or-later
// PurchaseEditor: the dialog that adds or changes a purchase of the current ammunition (or rounds
// that went out otherwise than by shooting).
#pragma once

#include "StockRecords.h"

#include "widgets/EntryDialog.h"

class DateEdit;
class LabeledEdit;
class QCheckBox;
class QLabel;

class PurchaseEditor : public EntryDialog {
    Q_OBJECT
public:
    // `ammunition`: the name of the ammunition the purchase is of, shown as typed.
    PurchaseEditor(const QString& caption, const QString& ammunition, QWidget* parent = nullptr);

    void setPurchase(const Purchase& purchase);
    // The purchase as it will be written, without its ammunition, which the window gives.
    Purchase entry() const;
    bool checkEntry() override;

private:
    void prepareShow() override;

    QLabel* ammunition_ = nullptr;
    DateEdit* date_ = nullptr;
    LabeledEdit* quantity_ = nullptr;
    QCheckBox* out_ = nullptr;
    LabeledEdit* price_ = nullptr;
    LabeledEdit* supplier_ = nullptr;
    LabeledEdit* lot_ = nullptr;
    LabeledEdit* remarks_ = nullptr;
};
