// SPDX-License-Identifier: GPL-3.0-or-later
// ReminderStrip: the thin band under the main window's tool bar that lists what the shooter's
// register asks to do soon (renewal, certificate, licence, missing controlled sessions).
#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;
struct Reminder;

// A closable band of reminders. It shows only while it has something to say, and takes no room
// when hidden, so the window under it keeps its layout.
class ReminderStrip : public QFrame {
    Q_OBJECT
public:
    explicit ReminderStrip(QWidget* parent = nullptr);

    // Replaces the reminders; an empty list hides the band. Closing it hides it until the next call.
    void setReminders(const QStringList& reminders);
    const QStringList& reminders() const { return reminders_; }
    // The sentence the band shows for a reminder.
    static QString textOf(const Reminder& reminder);

Q_SIGNALS:
    // The user asked to see the register (a click on the band's link).
    void registerRequested();

private:
    QStringList reminders_;
    QLabel* text_ = nullptr;
    QToolButton* closeButton_ = nullptr;
};
