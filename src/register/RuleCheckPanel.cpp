// SPDX-License-Identifier: GPL-3.0-or-later
// The common part of the register's checking tabs: the rules they check with and the verdict.
#include "RuleCheckPanel.h"

#include "widgets/Controls.h"

#include <QTextBrowser>
#include <QVBoxLayout>

RuleCheckPanel::RuleCheckPanel(Logbook& logbook, QWidget* parent) : QWidget(parent), logbook_(logbook) {}

void RuleCheckPanel::refresh(const RegisterRules& rules) {
    rules_ = rules;
    check();
}

void RuleCheckPanel::makeResult(const char* name) {
    result_ = Controls::named<QTextBrowser>(name, this);
    result_->setOpenLinks(false);
}

void RuleCheckPanel::layOut(QLayout* controls) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(result_, 1);
}
