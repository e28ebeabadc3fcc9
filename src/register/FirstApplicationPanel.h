// SPDX-License-Identifier: GPL-3.0-or-later
// FirstApplicationPanel: the register's tab that checks a first application on a date.
#pragma once

#include "RuleCheckPanel.h"

class DateEdit;

// A date (today at first) and what the logbook's controlled sessions give for an application
// made that day: the days in the window, which of them count, and the verdict.
class FirstApplicationPanel : public RuleCheckPanel {
    Q_OBJECT
public:
    FirstApplicationPanel(Logbook& logbook, QWidget* parent = nullptr);

private:
    void check() override;

    DateEdit* date_ = nullptr;
};
