// SPDX-License-Identifier: GPL-3.0-or-later
// What the sessions area says when it has nothing to show: no logbook open, a logbook without a
// weapon, a weapon without a session in the period shown.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class SessionsGuide : public QWidget {
    Q_OBJECT
public:
    enum class Situation { Nothing, NoLogbook, NoWeapon, NoSessionInPeriod };

    explicit SessionsGuide(QWidget* parent = nullptr);

    // Shows the guide of the situation, or hides it when there is something to show.
    void showFor(Situation situation);
    Situation situation() const { return situation_; }
    // The demo logbook's button shows only when the demo is installed beside the program.
    void setDemoAvailable(bool available);
    // Gives the focus to the first button shown, so that Enter or Space runs it at once.
    void focusFirstButton();

Q_SIGNALS:
    void newLogbookRequested();
    void openLogbookRequested();
    void demoLogbookRequested();

private:
    Situation situation_ = Situation::Nothing;
    bool demoAvailable_ = false;
    QLabel* title_ = nullptr;
    QLabel* help_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* demoButton_ = nullptr;
};
