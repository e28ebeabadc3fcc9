// SPDX-License-Identifier: GPL-3.0-or-later
// AuthorisationEditor: the dialog that adds or changes an authorisation to hold a weapon.
#pragma once

#include "widgets/EntryDialog.h"

#include <QDate>

#include <utility>
#include <vector>

class DateEdit;
class LabeledEdit;
class QComboBox;

// An authorisation: its label, the weapon it concerns (-1 for none or several) and its dates.
// The end is proposed five years after the start until the user types one.
class AuthorisationEditor : public EntryDialog {
    Q_OBJECT
public:
    // The weapons offered: key and list text.
    using WeaponChoices = std::vector<std::pair<int, QString>>;
    AuthorisationEditor(const WeaponChoices& weapons, QWidget* parent = nullptr);

    void setAuthorisation(const QString& label, int weaponKey, const QDate& start, const QDate& end);
    QString label() const;
    int weaponKey() const;
    QDate start() const;
    QDate end() const;

    bool checkEntry() override;

private:
    void proposeEnd();

    LabeledEdit* label_ = nullptr;
    QComboBox* weapon_ = nullptr;
    DateEdit* start_ = nullptr;
    DateEdit* end_ = nullptr;
    bool endTyped_ = false; // the user set the end: no more proposals
};
