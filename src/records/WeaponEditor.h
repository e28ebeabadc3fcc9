#pragma once

#include "WeaponRecord.h"

#include <QDialog>

class ColorList;
class DateEdit;
class LabeledEdit;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The weapon editor, used both to add a weapon and to change one. The command sets the caption
// and, for a change, the stored weapon; after OK it reads the entry.
class WeaponEditor : public QDialog {
    Q_OBJECT
public:
    // The acquisition date is read differently when adding and when changing a weapon.
    enum class Mode { Add, Edit };

    explicit WeaponEditor(Mode mode, QWidget* parent = nullptr);

    static QString addCaption();
    static QString editCaption();
    static QString entryRequiredText();

    LabeledEdit* LabeledEditMarque = nullptr;
    LabeledEdit* LabeledEditModele = nullptr;
    QLabel* LabelRang = nullptr;
    QComboBox* ComboBoxRang = nullptr;
    LabeledEdit* LabeledEditCalibre = nullptr;
    LabeledEdit* LabeledEditType = nullptr;
    QLabel* LabelDateAchat = nullptr;
    DateEdit* DateEditAchat = nullptr;
    QLabel* LabelColor = nullptr;
    ColorList* ColorBox = nullptr;
    LabeledEdit* LabeledEditObservations = nullptr;
    QGroupBox* GroupBoxOptions = nullptr;
    LabeledEdit* LabeledEditCanonLength = nullptr;
    LabeledEdit* LabeledEditRayures = nullptr;
    QLabel* LabelOptique = nullptr;
    QComboBox* ComboBoxOptique = nullptr;
    QLabel* LabelMDS = nullptr;
    QComboBox* ComboBoxMDS = nullptr;
    QGroupBox* GroupBoxEntretien = nullptr;
    LabeledEdit* LabeledEditdecuivrant = nullptr;
    LabeledEdit* LabeledEditDecarbonant = nullptr;
    LabeledEdit* LabeledEditCleanMDS = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Puts a stored weapon in the fields.
    void setWeapon(const WeaponRecord& weapon);
    // The weapon as it will be written.
    WeaponRecord entry() const;
    // Tells the user what keeps the entry from being written and gives that field the focus;
    // true when the entry can be written.
    bool checkEntry();

public Q_SLOTS:
    // OK closes the editor only once the entry is valid, so that nothing typed is lost.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();

    Mode mode_;
    // The weapon as stored, for what a change keeps when a field gives nothing better: a rank or
    // flag that the lists do not offer, a date typed that cannot be read.
    WeaponRecord stored_;
};
