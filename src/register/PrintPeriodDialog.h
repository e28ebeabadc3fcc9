// SPDX-License-Identifier: GPL-3.0-or-later
// PrintPeriodDialog: asks the period of the controlled sessions a printed record lists.
#pragma once

#include "widgets/EntryDialog.h"

#include <QDate>

class DateEdit;

// Two dates, from and to, both included. OK closes only on a readable period whose start is not
// after its end.
class PrintPeriodDialog : public EntryDialog {
    Q_OBJECT
public:
    PrintPeriodDialog(const QDate& from, const QDate& to, QWidget* parent = nullptr);

    QDate from() const;
    QDate to() const;
    // Says what keeps the period from being used; true when it can be.
    bool checkEntry() override;

private:
    DateEdit* from_ = nullptr;
    DateEdit* to_ = nullptr;
};
