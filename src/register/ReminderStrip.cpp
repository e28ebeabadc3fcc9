// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders band: a pale strip, one line per reminder, a link to the register and a close
// button.
#include "ReminderStrip.h"

#include "data/Formats.h"
#include "data/StoredText.h"
#include "register/RegisterText.h"
#include "register/Reminders.h"
#include "widgets/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace Text = RegisterText;

// Builds the band hidden, and only setReminders with a non-empty list shows it. Auto-fill is on so
// that the pale Window colour set below is actually painted behind the band.
ReminderStrip::ReminderStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelRappels"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFFF4CE));
    p.setColor(QPalette::WindowText, QColor(0x3A2E00));
    setPalette(p);

    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::get("carnet-de-tir").pixmap(20, 20));
    icon->setAlignment(Qt::AlignTop);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("LabelRappels"));
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Any activated link emits registerRequested without looking at its href; the text only ever
    // carries the one link that setReminders adds.
    connect(text_, &QLabel::linkActivated, this, [this] { Q_EMIT registerRequested(); });
    closeButton_ = new QToolButton(this);
    closeButton_->setObjectName(QStringLiteral("ButtonFermerRappels"));
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton_->setIconSize(QSize(14, 14));
    closeButton_->setAutoRaise(true);
    closeButton_->setToolTip(Text::CloseReminders);
    closeButton_->setCursor(Qt::PointingHandCursor);
    // Closing only hides the band: reminders_ is kept, and the next setReminders with a non-empty
    // list shows the band again.
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::hide);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(8);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text_, 1);
    layout->addWidget(closeButton_, 0, Qt::AlignTop);
    // A fixed vertical policy keeps the band at its size hint, so spare height in the window never
    // stretches it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

void ReminderStrip::setReminders(const QStringList& reminders) {
    // Stored before the empty check, so reminders() returns an empty list once the band has been
    // cleared.
    reminders_ = reminders;
    if (reminders.isEmpty()) {
        text_->clear();
        hide();
        return;
    }
    // Each reminder comes from the logbook (names, labels): escaped before it enters rich text.
    QStringList lines;
    for (const QString& reminder : reminders)
        lines << StoredText::html(reminder);
    // With reminders A and B the label holds A<br>B and then the link. The link's own text is
    // escaped too, since it enters the same rich text.
    text_->setText(lines.join(QStringLiteral("<br>")) + QStringLiteral(" &nbsp;<a href=\"register\">") +
                   Text::OpenRegisterLink.toHtmlEscaped() + QStringLiteral("</a>"));
    show();
}

QString ReminderStrip::textOf(const Reminder& reminder) {
    // The date is formatted once. Each kind picks its own sentence: renewals add the
    // authorisation's label, and a missing first application adds the wording for its count of
    // sessions.
    const QString date = Formats::shortDate(reminder.date);
    switch (reminder.kind) {
    case Reminder::Kind::RenewalSoon:
        return Text::RenewalDue.arg(reminder.label, date);
    case Reminder::Kind::RenewalOverdue:
        return Text::RenewalOverdue.arg(reminder.label, date);
    case Reminder::Kind::CertificateOld:
        return Text::CertificateOld.arg(date);
    case Reminder::Kind::LicenceEnding:
        return Text::LicenceEnding.arg(date);
    case Reminder::Kind::LicenceEnded:
        return Text::LicenceEnded.arg(date);
    case Reminder::Kind::FirstApplicationMissing:
        return Text::FirstApplicationMissing.arg(date, Text::controlledSessions(reminder.count));
    }
    // A kind outside the listed ones gives an empty sentence.
    return QString();
}
