// SPDX-License-Identifier: GPL-3.0-or-later
// WeaponFileDialog: "Fiche de l'arme": the weapon's category and reference, serial number, line
// in the online rack, price and value, when it was handed on, its authorisations and documents.
#pragma once

#include <optional>

#include "WeaponFile.h"
#include "widgets/EntryDialog.h"

class DateEdit;
class DocumentsPanel;
class LabeledEdit;
class Logbook;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The fields are written by the command once the dialog is confirmed; the documents and the
// authorisations added from here are written at once, each by its own write.
class WeaponFileDialog : public EntryDialog {
    Q_OBJECT
public:
    WeaponFileDialog(Logbook& logbook, int weapon, const QString& weaponName, QWidget* parent = nullptr);

    static QString caption();

    void setFile(const WeaponFile& file);
    WeaponFile entry() const;
    bool checkEntry() override;

    // Fills the category and the reference from a model chosen in the national reference.
    void searchReference();
    void addAuthorisation();
    DocumentsPanel* documents() const { return documents_; }

private:
    void prepareShow() override;
    // The category as the reference writes it, when it can be read.
    std::optional<QString> category() const;
    void loadAuthorisations();
    void updateHandedOn();

    Logbook& logbook_;
    int weapon_;
    QString weaponName_;
    LabeledEdit* category_ = nullptr;
    QStringList referenceCategories_; // as the imported reference writes them
    LabeledEdit* reference_ = nullptr;
    QPushButton* searchRga_ = nullptr;
    LabeledEdit* serial_ = nullptr;
    LabeledEdit* siaNumber_ = nullptr;
    QComboBox* siaStatus_ = nullptr;
    LabeledEdit* price_ = nullptr;
    LabeledEdit* seller_ = nullptr;
    LabeledEdit* value_ = nullptr;
    QCheckBox* handedOn_ = nullptr;
    DateEdit* handedOnDate_ = nullptr;
    LabeledEdit* receiver_ = nullptr;
    LabeledEdit* remarks_ = nullptr;
    QListWidget* authorisations_ = nullptr;
    QPushButton* addAuthorisation_ = nullptr;
    DocumentsPanel* documents_ = nullptr;
};
