// SPDX-License-Identifier: GPL-3.0-or-later
// SessionScoresPart: the session editor's way to a session's series, groups and target
// pictures: a button that opens them, and what was changed, kept until the session is saved.
#pragma once

#include "ScoresDialog.h"

#include <QObject>

#include <functional>
#include <optional>

class QPushButton;

class SessionScoresPart : public QObject {
    Q_OBJECT
public:
    // `event` gives the key and name of the event chosen in the editor (-1 and "" for none).
    SessionScoresPart(Logbook& logbook, QWidget* editor, std::function<std::pair<int, QString>()> event);

    QPushButton* button() const { return button_; }
    // Reads what the logbook holds for a stored session.
    void setSession(int key);
    // What to write with the session; nothing when the dialog was never confirmed.
    std::optional<ScoresEdit> edit() const;

    // Opens the dialog (the button's click).
    void open();

Q_SIGNALS:
    // The user asked for the total at the start of the results: the line to put there.
    void totalToWrite(const QString& line);

private:
    void updateButton();

    Logbook& logbook_;
    QWidget* editor_;
    std::function<std::pair<int, QString>()> event_;
    QPushButton* button_;
    ScoresState stored_;
    ScoresState current_;
    bool changed_ = false;
};
