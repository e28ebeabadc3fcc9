// SPDX-License-Identifier: GPL-3.0-or-later
// RulesPanel: the register's tab holding the numbers the checks use.
#pragma once

#include "RegisterRules.h"

#include <QWidget>

class QPushButton;
class QSpinBox;

// Five numbers, kept in the configuration file as soon as they change, and a button that puts
// back the regulation's values.
class RulesPanel : public QWidget {
    Q_OBJECT
public:
    RulesPanel(const QString& configFile, QWidget* parent = nullptr);

    const RegisterRules& rules() const { return rules_; }

Q_SIGNALS:
    void rulesChanged(const RegisterRules& rules);

private:
    void showRules(const RegisterRules& rules);
    void apply();

    QString configFile_;
    RegisterRules rules_;
    QSpinBox* sessions_ = nullptr;
    QSpinBox* spacing_ = nullptr;
    QSpinBox* window_ = nullptr;
    QSpinBox* gap_ = nullptr;
    QSpinBox* notice_ = nullptr;
    QPushButton* regulationButton_ = nullptr;
    bool showing_ = false;
};
