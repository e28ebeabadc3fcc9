// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterWindow: the "Carnet de tir" window, with the controlled sessions of every weapon, the
// first-application and renewal checks, the shooter's file, the authorisations and the rules.
#pragma once

#include "ControlledSessionsModel.h"

#include <QWidget>

class FirstApplicationPanel;
class Logbook;
class WeaponsModel;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class RenewalPanel;
class RulesPanel;
class ShooterPanel;

// Modeless, one at most (the main window keeps it), deleted when closed. Every tab shows the
// logbook as it is now: the window reads it again after each write.
class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    RegisterWindow(Logbook& logbook, const WeaponsModel& weapons, const QString& configFile,
                   QWidget* parent = nullptr);

    // Reads everything the tabs show again (the shooter's fields excepted, which may be in typing).
    void refresh();
    // Asks a period, a file name, writes the record and opens it with the desktop.
    void printRecord();

private:
    QWidget* buildSessionsTab();
    // A refresh soon, once the command that wrote is over.
    void scheduleRefresh();

    Logbook& logbook_;
    ControlledSessionsModel sessions_;
    QTabWidget* tabs_ = nullptr;
    QTableView* sessionsView_ = nullptr;
    QLabel* sessionsCount_ = nullptr;
    FirstApplicationPanel* firstApplication_ = nullptr;
    RenewalPanel* renewal_ = nullptr;
    ShooterPanel* shooter_ = nullptr;
    RulesPanel* rules_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool refreshScheduled_ = false;
};
