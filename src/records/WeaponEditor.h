// SPDX-License-Identifier: GPL-3.0-or-later
// WeaponEditor: the dialog that adds a weapon or changes one, and the rules its fields follow.
#pragma once

#include "WeaponRecord.h"
#include "weaponfile/RgaWeaponModel.h"

#include <optional>

#include "widgets/EntryDialog.h"

class ColorList;
class DateEdit;
class LabeledEdit;
class QComboBox;
class QDate;
class QGroupBox;
class QLabel;
class QPushButton;

// The weapon editor, used both to add a weapon and to change one. The command sets the caption
// and, for a change, the stored weapon; after OK it reads the entry.
class WeaponEditor : public EntryDialog {
    Q_OBJECT
public:
    // The acquisition date is read differently when adding and when changing a weapon.
    enum class Mode { Add, Edit };

    explicit WeaponEditor(Mode mode, QWidget* parent = nullptr);

    static QString addCaption();
    static QString editCaption();

    // Puts a stored weapon in the fields.
    void setWeapon(const WeaponRecord& weapon);
    // The date a new weapon starts with.
    void setAcquisitionDate(const QDate& date);
    // The weapon as it will be written.
    WeaponRecord entry() const;
    bool checkEntry() override;

    // Fills make, model, type and calibre from a model chosen in the national reference; its
    // category and reference go to the weapon's file with the weapon.
    void searchReference();
    const std::optional<RgaWeaponModel>& chosenReference() const { return chosen_; }

private:
    // Typing starts in the make.
    void prepareShow() override;

    LabeledEdit* make_ = nullptr;
    LabeledEdit* model_ = nullptr;
    QLabel* rankLabel_ = nullptr;
    QComboBox* rank_ = nullptr;
    LabeledEdit* calibre_ = nullptr;
    LabeledEdit* type_ = nullptr;
    QLabel* acquisitionDateLabel_ = nullptr;
    DateEdit* acquisitionDate_ = nullptr;
    QLabel* colorLabel_ = nullptr;
    ColorList* color_ = nullptr;
    LabeledEdit* remarks_ = nullptr;
    QGroupBox* optionsGroup_ = nullptr;
    LabeledEdit* barrelLength_ = nullptr;
    LabeledEdit* twistRate_ = nullptr;
    QLabel* opticLabel_ = nullptr;
    QComboBox* hasOptic_ = nullptr;
    QLabel* moderatorLabel_ = nullptr;
    QComboBox* hasModerator_ = nullptr;
    QGroupBox* maintenanceGroup_ = nullptr;
    LabeledEdit* copperThreshold_ = nullptr;
    LabeledEdit* carbonThreshold_ = nullptr;
    LabeledEdit* moderatorThreshold_ = nullptr;

    QPushButton* searchRga_ = nullptr;
    std::optional<RgaWeaponModel> chosen_;
    Mode mode_;
    // The weapon as stored, for what a change keeps when a field gives nothing better: a rank or
    // flag that the lists do not offer, a date typed that cannot be read.
    WeaponRecord stored_;
};
