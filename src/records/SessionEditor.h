#pragma once

#include "SessionRecord.h"

#include <QDialog>

class DateEdit;
class LabeledEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class Logbook;

// The session editor, used both to add a session and to change one. Its lists are read from the
// logbook when it is created. The command sets the caption, the weapon's title and, for a change,
// the stored session; after OK it reads the entry.
class SessionEditor : public QDialog {
    Q_OBJECT
public:
    explicit SessionEditor(Logbook& dataModule, QWidget* parent = nullptr);

    static QString addCaption();
    static QString editCaption();
    static QString entryRequiredText();

    QLabel* PanelTitleArm = nullptr;
    QLabel* LabelDate = nullptr;
    DateEdit* DateEditSession = nullptr;
    QLabel* LabelStands = nullptr;
    QToolButton* SpeedBAddStand = nullptr;
    QComboBox* ComboBoxStands = nullptr;
    QLabel* LabelEpreuves = nullptr;
    QToolButton* SpeedBAddEpreuve = nullptr;
    QComboBox* ComboBoxEpreuves = nullptr;
    QLabel* LabelMunitions = nullptr;
    QToolButton* SpeedBAddMunitions = nullptr;
    QComboBox* ComboBoxMunitions = nullptr;
    QLabel* LabelOptics = nullptr;
    QToolButton* SpeedBAddOptique = nullptr;
    QComboBox* ComboBoxOptics = nullptr;
    LabeledEdit* LabeledEditTirs = nullptr;
    QGroupBox* GroupBoxEntretien = nullptr;
    QCheckBox* CheckBoxDecuivrant = nullptr;
    QCheckBox* CheckBoxDecarbonant = nullptr;
    QCheckBox* CheckBoxNettoyageMds = nullptr;
    QGroupBox* GroupBoxMeteo = nullptr;
    LabeledEdit* EditMeteo = nullptr;
    LabeledEdit* EditTemperature = nullptr;
    LabeledEdit* EditVent = nullptr;
    QCheckBox* CheckBoxMDS = nullptr;
    QGroupBox* GroupBoxResultats = nullptr;
    QPlainTextEdit* MemoResultats = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // The weapon the session belongs to, as the main window lists it, on its colour.
    void setWeaponTitle(const QString& caption, int color);
    // Puts a stored session in the fields.
    void setSession(const SessionRecord& session);
    // The session as it will be written (without its weapon, which the command gives).
    SessionRecord entry() const;
    // Tells the user what keeps the entry from being written and gives the first missing field
    // the focus; true when the entry can be written.
    bool checkEntry();

    // Each empties its list and refills it from its catalog, with no item selected.
    void loadRanges();
    void loadEvents();
    void loadAmmunition();
    void loadOptics();

    // The quick-adds: a new catalog entry without leaving the editor.
    void quickAddRange();
    void quickAddEvent();
    void quickAddAmmunition();
    void quickAddOptic();

    // An emptied date field comes back to today when it is left.
    void leaveSessionDate();

public Q_SLOTS:
    // OK closes the editor only once the entry is valid, so that nothing entered is lost.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialize();
    void prepareShow();

    Logbook& dm_;
};
