// SPDX-License-Identifier: GPL-3.0-or-later
// RuleCheckPanel: the base of the register's tabs that check the logbook against the rules.
#pragma once

#include "RegisterRules.h"

#include <QWidget>

class Logbook;
class QLayout;
class QTextBrowser;

// A tab with the controls that say what to check above the verdict, written out in a text
// browser and worked out again whenever the rules change.
class RuleCheckPanel : public QWidget {
    Q_OBJECT
public:
    // Checks again with these rules.
    void refresh(const RegisterRules& rules);

protected:
    RuleCheckPanel(Logbook& logbook, QWidget* parent);

    // Makes the verdict's browser, named `name`; its links are not followed.
    void makeResult(const char* name);
    // Lays the tab out: `controls` above the verdict, which takes the height left.
    void layOut(QLayout* controls);
    // Writes the verdict into the browser.
    virtual void check() = 0;

    Logbook& logbook_;
    RegisterRules rules_;
    QTextBrowser* result_ = nullptr;
};
