// SPDX-License-Identifier: GPL-3.0-or-later
// CountDialog: "Compter le stock…": the stock the program computes on a day beside the rounds the
// user counted in his safe that day.
#pragma once

#include "widgets/EntryDialog.h"

#include <QDate>

#include <functional>

class DateEdit;
class LabeledEdit;
class QLabel;

class CountDialog : public EntryDialog {
    Q_OBJECT
public:
    // `computed` gives the stock the program computes at the end of a day.
    CountDialog(const QString& ammunition, std::function<qint64(const QDate&)> computed,
                QWidget* parent = nullptr);

    QDate day() const;
    int counted() const;
    bool checkEntry() override;

private:
    void prepareShow() override;
    void showComputed();

    std::function<qint64(const QDate&)> computed_;
    QLabel* ammunition_ = nullptr;
    DateEdit* date_ = nullptr;
    QLabel* computedLabel_ = nullptr;
    LabeledEdit* counted_ = nullptr;
};
