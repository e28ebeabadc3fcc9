// SPDX-License-Identifier: GPL-3.0-or-later
// ShooterPanel: the register's tab holding the shooter's file and the authorisations.
#pragma once

#include "AuthorisationsModel.h"

#include <QWidget>

#include <optional>

class DateEdit;
class LabeledEdit;
class Logbook;
class WeaponsModel;
class QPushButton;
class QTableView;

// The shooter's details, saved with their own button, and the authorisations, added, changed and
// deleted at once. Every write goes through the logbook.
class ShooterPanel : public QWidget {
    Q_OBJECT
public:
    // `weapons` names the weapons the authorisations are for: the main window's weapons list.
    ShooterPanel(Logbook& logbook, const WeaponsModel& weapons, QWidget* parent = nullptr);

    // Reads the file into the fields (what is typed and not saved is replaced).
    void loadShooter();
    // Reads the authorisations again.
    void loadAuthorisations();

    void saveShooter();
    void addAuthorisation();
    void editAuthorisation();
    void deleteAuthorisation();

private:
    // The date typed in a field: nothing when empty, false when unreadable (said to the user).
    bool readDate(DateEdit* field, QDate& date);
    const Authorisation* currentAuthorisation() const;
    // The authorisation editor, on a new authorisation or on the stored one; nothing when it is
    // cancelled.
    std::optional<Authorisation> enterAuthorisation(const Authorisation* stored);

    Logbook& logbook_;
    const WeaponsModel& weapons_;
    LabeledEdit* name_ = nullptr;
    LabeledEdit* firstName_ = nullptr;
    LabeledEdit* licence_ = nullptr;
    LabeledEdit* club_ = nullptr;
    DateEdit* licenceEnd_ = nullptr;
    DateEdit* certificate_ = nullptr;
    DateEdit* plannedApplication_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    AuthorisationsModel authorisations_;
    QTableView* authorisationsView_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
