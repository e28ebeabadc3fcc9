// SPDX-License-Identifier: GPL-3.0-or-later
// ThresholdDialog: the stock under which an ammunition is to be bought again; empty for none.
#pragma once

#include "widgets/EntryDialog.h"

#include <optional>

class LabeledEdit;
class QLabel;

class ThresholdDialog : public EntryDialog {
    Q_OBJECT
public:
    ThresholdDialog(const QString& ammunition, std::optional<int> threshold, QWidget* parent = nullptr);

    std::optional<int> threshold() const;
    bool checkEntry() override;

private:
    void prepareShow() override;

    LabeledEdit* threshold_ = nullptr;
};
