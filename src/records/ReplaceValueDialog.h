// ReplaceValueDialog: picks the range, event or ammunition that the selected sessions will all
// refer to.
#pragma once

#include <QDialog>

class Logbook;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

// Picks the range, the event or the ammunition that the selected sessions will all refer to: one
// tab for each, the active tab deciding which. The lists are read from the logbook when the
// dialog is created.
class ReplaceValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceValueDialog(Logbook& logbook, QWidget* parent = nullptr);

    static QString caption();
    static QString noValue();

    int activeTab() const;
    // The key chosen on the active tab; -1 when none is chosen there.
    int selectedKey() const;
    // Tells the user when the active tab has no value chosen; true when the choice can be used.
    bool checkEntry();

public Q_SLOTS:
    // OK closes the dialog only once a value is chosen on the active tab.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Enter and Escape go to OK and Cancel; the dialog always opens on its first tab.
    void prepareShow();
    // Each empties its list and refills it from its catalog, with no item selected.
    void loadLists();
    void loadRanges();
    void loadEvents();
    void loadAmmunition();

    QTabWidget* tabs_ = nullptr;
    QWidget* rangesTab_ = nullptr;
    QWidget* eventsTab_ = nullptr;
    QWidget* ammunitionTab_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLabel* eventLabel_ = nullptr;
    QLabel* ammunitionLabel_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* event_ = nullptr;
    QComboBox* ammunition_ = nullptr;
    QFrame* bevel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    Logbook& logbook_;
};
