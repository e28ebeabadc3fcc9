// SPDX-License-Identifier: GPL-3.0-or-later
// The guide shown in the middle of the sessions area.
#include "SessionsGuide.h"

#include "shell/MainWindowText.h"
#include "widgets/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Text = MainWindowText;

// The constructor builds the labels and the three buttons but shows none of them: showFor()
// decides which parts are visible, and the guide starts hidden until it is given a situation other
// than Nothing.
SessionsGuide::SessionsGuide(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SessionsGuide"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LabelGuideTitle"));
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    // The title is four points larger than the label's default font, and bold.
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    help_ = new QLabel(this);
    help_->setObjectName(QStringLiteral("LabelGuideHelp"));
    help_->setAlignment(Qt::AlignCenter);
    help_->setWordWrap(true);
    // Both labels get white text through a style sheet of their own.
    for (QLabel* label : {title_, help_})
        label->setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    // Each button is tied to one of the guide's own request signals.
    newButton_ = Controls::button(this, "ButtonGuideNew", Text::GuideNewLogbook, this,
                                  &SessionsGuide::newLogbookRequested);
    openButton_ = Controls::button(this, "ButtonGuideOpen", Text::GuideOpenLogbook, this,
                                   &SessionsGuide::openLogbookRequested);
    demoButton_ = Controls::button(this, "ButtonGuideDemo", Text::GuideOpenDemo, this,
                                   &SessionsGuide::demoLogbookRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(help_);
    layout->addSpacing(6);
    for (QPushButton* button : {newButton_, openButton_, demoButton_}) {
        button->setMinimumWidth(300);
        // The buttons take the focus by Tab or through focusFirstButton(), not by a click.
        button->setFocusPolicy(Qt::TabFocus);
        // Enter runs the button that has the focus, as in a dialog.
        button->setAutoDefault(true);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    hide();
}

// Visibility depends on both the situation and the flag, so calling this before or after showFor()
// gives the same result.
void SessionsGuide::setDemoAvailable(bool available) {
    demoAvailable_ = available;
    demoButton_->setVisible(situation_ == Situation::NoLogbook && demoAvailable_);
}

// Buttons are tried in the order new, open, demo; if all three are hidden, which is the case
// outside NoLogbook, no button gets the focus.
void SessionsGuide::focusFirstButton() {
    for (QPushButton* button : {newButton_, openButton_, demoButton_}) {
        if (!button->isHidden()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SessionsGuide::showFor(Situation situation) {
    situation_ = situation;
    const bool noLogbook = situation == Situation::NoLogbook;
    // Nothing changes no text, since the whole guide is hidden below. NoLogbook sets only the
    // title, because the help label is hidden for it.
    switch (situation) {
    case Situation::Nothing:
        break;
    case Situation::NoLogbook:
        title_->setText(Text::GuideNoLogbook);
        break;
    case Situation::NoWeapon:
        title_->setText(Text::GuideNoWeapon);
        help_->setText(Text::GuideNoWeaponHelp);
        break;
    case Situation::NoSessionInPeriod:
        title_->setText(Text::GuideNoSession);
        help_->setText(Text::GuideNoSessionHelp);
        break;
    }
    help_->setVisible(!noLogbook);
    newButton_->setVisible(noLogbook);
    openButton_->setVisible(noLogbook);
    demoButton_->setVisible(noLogbook && demoAvailable_);
    setVisible(situation != Situation::Nothing);
}
