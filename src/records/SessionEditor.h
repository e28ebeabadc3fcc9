// SPDX-License-Identifier: GPL-3.0-or-later
// SessionEditor: the dialog that adds a shooting session or changes one, with its catalog lists
// and their quick-add buttons.
#pragma once

#include "SessionRecord.h"

#include "stock/StockRule.h"

#include "widgets/EntryDialog.h"

class DateEdit;
class LabeledEdit;
class Logbook;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class SessionScoresPart;

// The session editor, used both to add a session and to change one. Its lists are read from the
// logbook when it is created. The command sets the caption, the weapon's title and, for a change,
// the stored session; after OK it reads the entry.
class SessionEditor : public EntryDialog {
    Q_OBJECT
public:
    explicit SessionEditor(Logbook& logbook, QWidget* parent = nullptr);

    static QString addCaption();
    static QString editCaption();

    // The weapon the session belongs to, as the main window lists it, on its colour.
    void setWeaponTitle(const QString& caption, int color);
    // Puts a stored session in the fields; `key` is its key, left out of the stock shown.
    void setSession(const SessionRecord& session, int key = 0);
    // "En stock : N" as shown beside the ammunition; empty when the ammunition's stock is not kept.
    QString stockText() const;
    // The session as it will be written (without its weapon, which the command gives).
    SessionRecord entry() const;
    bool checkEntry() override;

    // The control of the session: checked, who controlled it and in which club. The club given
    // here is only a proposal, shown when the box gets checked on an empty club field.
    void setControl(bool controlled, const QString& controller, const QString& club);
    void setProposedClub(const QString& club);
    bool isControlled() const;
    QString controller() const;
    QString club() const;
    static QString controllerRequiredText();

    // The session's series, groups and target pictures, kept until the session is saved.
    SessionScoresPart& scores() { return *scores_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Besides the field's exit rule, an emptied date comes back to today, as when it is left.
    void finishTyping() override;

private:
    // Typing starts in the date.
    void prepareShow() override;

    // Each empties its list and refills it from its catalog, with no item selected.
    void loadLists();
    void loadRanges();
    void loadEvents();
    void loadAmmunition();
    void loadOptics();

    // The quick-adds: a new catalog entry without leaving the editor.
    void quickAddRange();
    void quickAddEvent();
    void quickAddAmmunition();
    void quickAddOptic();

    // The stock of the chosen ammunition on the session's day without this session, read when the
    // ammunition or the day changes; each keystroke in the shots only subtracts them.
    void readStock();
    void showStock();

    // An emptied date field comes back to today when it is left.
    void restoreTodayIfDateEmptied();
    // The controller and club follow the box: editable only for a controlled session.
    void updateControlFields();
    // Puts the scores' total line at the start of the results, in place of an earlier one.
    void writeTotalLine(const QString& line);

    QLabel* weaponTitle_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    DateEdit* date_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QToolButton* addRangeButton_ = nullptr;
    QComboBox* range_ = nullptr;
    QLabel* eventLabel_ = nullptr;
    QToolButton* addEventButton_ = nullptr;
    QComboBox* event_ = nullptr;
    QLabel* ammunitionLabel_ = nullptr;
    QToolButton* addAmmunitionButton_ = nullptr;
    QComboBox* ammunition_ = nullptr;
    QLabel* opticLabel_ = nullptr;
    QToolButton* addOpticButton_ = nullptr;
    QComboBox* optic_ = nullptr;
    LabeledEdit* shots_ = nullptr;
    QGroupBox* maintenanceGroup_ = nullptr;
    QCheckBox* copperCleaning_ = nullptr;
    QCheckBox* carbonCleaning_ = nullptr;
    QCheckBox* moderatorCleaning_ = nullptr;
    QGroupBox* weatherGroup_ = nullptr;
    LabeledEdit* weather_ = nullptr;
    LabeledEdit* temperature_ = nullptr;
    LabeledEdit* wind_ = nullptr;
    QCheckBox* moderatorUsed_ = nullptr;
    QGroupBox* resultsGroup_ = nullptr;
    QPlainTextEdit* results_ = nullptr;
    QCheckBox* controlled_ = nullptr;
    LabeledEdit* controller_ = nullptr;
    LabeledEdit* club_ = nullptr;
    QString proposedClub_;
    bool askBeforeUncontrolling_ = false; // controlled when the editor opened, not yet confirmed
    QLabel* stockLabel_ = nullptr;
    int sessionKey_ = 0;
    std::optional<AmmunitionStock> stock_;
    SessionScoresPart* scores_ = nullptr;

    Logbook& logbook_;
};
