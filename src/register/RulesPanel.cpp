// SPDX-License-Identifier: GPL-3.0-or-later
// The rules tab: five spin boxes and the button back to the regulation's values.
#include "RulesPanel.h"

#include "data/Prompt.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Text = RegisterText;

namespace {
// Every box shares the rules' minimum; only the maximum differs, and the sessions box has its own.
QSpinBox* spin(QWidget* parent, const char* name, int maximum) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(RegisterRules::MinValue, maximum);
    // One write per value chosen, not one per digit typed.
    s->setKeyboardTracking(false);
    s->setFixedWidth(90);
    return s;
}
} // namespace

// rules_ starts from the configuration file, and apply compares against it so that unchanged
// values are never written.
RulesPanel::RulesPanel(const QString& configFile, QWidget* parent)
    : QWidget(parent), configFile_(configFile), rules_(RegisterRules::read(configFile)) {
    sessions_ = spin(this, "SpinSeancesExigees", RegisterRules::MaxSessions);
    spacing_ = spin(this, "SpinEspacementMois", RegisterRules::MaxMonths);
    window_ = spin(this, "SpinPeriodeMois", RegisterRules::MaxMonths);
    gap_ = spin(this, "SpinInterruptionMois", RegisterRules::MaxMonths);
    notice_ = spin(this, "SpinPreavisMois", RegisterRules::MaxMonths);
    regulationButton_ =
        Controls::button(this, "ButtonValeursReglement", Text::RegulationValues, this, [this] {
            showRules(RegisterRules::regulation());
            apply();
        });
    // Every change to a box, whether typed or stepped, goes through apply.
    for (QSpinBox* s : {sessions_, spacing_, window_, gap_, notice_})
        connect(s, &QSpinBox::valueChanged, this, &RulesPanel::apply);

    auto* intro = new QLabel(Text::RulesIntro, this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(Text::SessionsRequired, sessions_);
    form->addRow(Text::SpacingMonths, spacing_);
    form->addRow(Text::WindowMonths, window_);
    form->addRow(Text::GapMonths, gap_);
    form->addRow(Text::NoticeMonths, notice_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(regulationButton_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Showing the rules just read as the last step keeps them from being written straight back,
    // because showing_ silences apply during the call.
    showRules(rules_);
}

void RulesPanel::showRules(const RegisterRules& rules) {
    // Set around the five setValue calls so that each valueChanged reaching apply returns at once.
    showing_ = true;
    sessions_->setValue(rules.sessionsRequired);
    spacing_->setValue(rules.spacingMonths);
    window_->setValue(rules.windowMonths);
    gap_->setValue(rules.longestGapMonths);
    notice_->setValue(rules.noticeMonths);
    showing_ = false;
}

void RulesPanel::apply() {
    if (showing_)
        return;
    // The new rules are built from all five boxes, not only from the one that changed.
    RegisterRules rules;
    rules.sessionsRequired = sessions_->value();
    rules.spacingMonths = spacing_->value();
    rules.windowMonths = window_->value();
    rules.longestGapMonths = gap_->value();
    rules.noticeMonths = notice_->value();
    // Equal rules, as after setting a box to its own value, are neither written nor signalled.
    if (rules == rules_)
        return;
    rules_ = rules;
    // The checks follow at once; a file that cannot be written is said, the rules still apply.
    if (!rules_.write(configFile_))
        prompt().warning(Text::RulesNotSaved.arg(configFile_));
    // Listeners get the new rules even when the file could not be written.
    Q_EMIT rulesChanged(rules_);
}
