#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

class QGroupBox;

// The ammunition editor, for adding and for changing an entry.
class TFormAddMunitions : public CatalogEditor {
    Q_OBJECT
public:
    explicit TFormAddMunitions(QWidget* parent = nullptr);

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
    void SetEntry(const MunitionRecord& entry);
    // Texts trimmed, numbers read with the default 0.
    MunitionRecord Entry() const;

    bool LoadEntry(Query& query, int key) override;
    bool CheckEntry() override;
    void InsertEntry(Query& query) const override;
    void UpdateEntry(Query& query, int key) const override;

protected:
    QWidget* FirstField() const override;
};
