// SPDX-License-Identifier: GPL-3.0-or-later
// RenewalPanel: the register's tab that checks the renewal of each authorisation, or of dates typed.
#pragma once

#include "RuleCheckPanel.h"

class DateEdit;
class QPushButton;

// For every stored authorisation, and for the period typed when there is one: each gap without
// any session of the longest allowed length or more, and the date by which to file the renewal.
class RenewalPanel : public RuleCheckPanel {
    Q_OBJECT
public:
    RenewalPanel(Logbook& logbook, QWidget* parent = nullptr);

private:
    void check() override;
    // The button: the typed period must be readable and in order.
    void checkTypedDates();
    // One period's verdict, under its title (escaped here: authorisation labels come from the logbook).
    QString periodHtml(const QString& title, const QDate& start, const QDate& end) const;

    DateEdit* from_ = nullptr;
    DateEdit* to_ = nullptr;
    QPushButton* checkButton_ = nullptr;
};
