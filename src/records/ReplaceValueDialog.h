#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class Logbook;

// Picks the range, the event or the ammunition that the selected sessions will all refer to: one
// tab for each, the active tab deciding which. The lists are read from the logbook when the
// dialog is created.
class ReplaceValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceValueDialog(Logbook& dataModule, QWidget* parent = nullptr);

    static QString caption();
    static QString noValue();

    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetStands = nullptr;
    QWidget* TabSheetEpreuves = nullptr;
    QWidget* TabSheetMunitions = nullptr;
    QLabel* LabelStands = nullptr;
    QLabel* LabelEpreuves = nullptr;
    QLabel* LabelMunitions = nullptr;
    QComboBox* ComboBoxStands = nullptr;
    QComboBox* ComboBoxEpreuves = nullptr;
    QComboBox* ComboBoxMunitions = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void loadRanges();
    void loadEvents();
    void loadAmmunition();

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
    void initialize();
    void prepareShow();

    Logbook& dm_;
};
