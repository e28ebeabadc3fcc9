// RegisterWindow: the "Carnet de tir" window, with the controlled sessions of every weapon, the
// first-application and renewal checks, the shooter's file, the authorisations and the rules.
#pragma once

#include <QWidget>

class Logbook;
class QPushButton;
class QTabWidget;

// Modeless, one at most (the main window keeps it), deleted when closed. Every tab shows the
// logbook as it is now: the window reloads when the logbook changes.
class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(Logbook& logbook, QWidget* parent = nullptr);

    // Reads everything the tabs show again.
    void refresh();
    // Asks a period, a file name, writes the record and opens it.
    void printRecord();

private:
    Logbook& logbook_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
