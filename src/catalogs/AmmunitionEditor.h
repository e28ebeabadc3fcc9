#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

class QGroupBox;

// The ammunition editor, for adding and for changing an entry.
class AmmunitionEditor : public CatalogEditor {
    Q_OBJECT
public:
    explicit AmmunitionEditor(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditFabriquant = nullptr;
    LabeledEdit* LabeledEditreference = nullptr;
    LabeledEdit* LabeledEditCalibre = nullptr;
    LabeledEdit* LabeledEditPoidsBalle = nullptr;
    LabeledEdit* LabeledEditVelocite = nullptr;
    LabeledEdit* LabeledEditBalistique = nullptr;
    LabeledEdit* LabeledEditFctTrainee = nullptr;
    LabeledEdit* LabeledEditEnergie = nullptr;
    LabeledEdit* LabeledEditPrixUnit = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    LabeledEdit* LabeledEditNomBalle = nullptr;
    LabeledEdit* LabeledEditTypeBalle = nullptr;
    LabeledEdit* LabeledEditAmorce = nullptr;
    LabeledEdit* LabeledEditPoudre = nullptr;
    LabeledEdit* LabeledEditPoidsPoudre = nullptr;
    LabeledEdit* LabeledEditLongueurTotale = nullptr;
    LabeledEdit* LabeledEditLongueurEtui = nullptr;

    // Shows a stored entry: decimals by their pattern (empty when 0 or less), the energy whole.
    void setEntry(const AmmunitionRecord& entry);
    // Texts trimmed, numbers read with the default 0.
    AmmunitionRecord entry() const;

    bool loadEntry(Query& query, int key) override;
    bool checkEntry() override;
    void insertEntry(Query& query) const override;
    void updateEntry(Query& query, int key) const override;

protected:
    QWidget* firstField() const override;
};
