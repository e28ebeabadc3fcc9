// SPDX-License-Identifier: GPL-3.0-or-later
// FirstApplicationPanel: the register's tab that checks a first application on a date.
#pragma once

#include "RegisterRules.h"

#include <QWidget>

class DateEdit;
class Logbook;
class QTextBrowser;

// A date (today at first) and what the logbook's controlled sessions give for an application
// made that day: the days in the window, which of them count, and the verdict.
class FirstApplicationPanel : public QWidget {
    Q_OBJECT
public:
    FirstApplicationPanel(Logbook& logbook, QWidget* parent = nullptr);

    // Checks again with these rules, on the date shown.
    void refresh(const RegisterRules& rules);

private:
    void check();

    Logbook& logbook_;
    RegisterRules rules_;
    DateEdit* date_ = nullptr;
    QTextBrowser* result_ = nullptr;
};
