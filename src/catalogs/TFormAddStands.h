#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The shooting-range editor, for adding and for changing an entry.
class TFormAddStands : public CatalogEditor {
    Q_OBJECT
public:
    explicit TFormAddStands(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditNom = nullptr;
    LabeledEdit* LabeledEditAdresse = nullptr;
    LabeledEdit* LabeledEditCodePostal = nullptr;
    LabeledEdit* LabeledEditVille = nullptr;
    LabeledEdit* LabeledEditPays = nullptr;
    LabeledEdit* LabeledEditTelephone = nullptr;

    // Shows a stored entry, the postal code in decimal ("0" included).
    void SetEntry(const StandRecord& entry);
    // Texts trimmed, the postal code read as a whole number with the default 0.
    StandRecord Entry() const;

    bool LoadEntry(Query& query, int key) override;
    bool CheckEntry() override;
    void InsertEntry(Query& query) const override;
    void UpdateEntry(Query& query, int key) const override;

protected:
    QWidget* FirstField() const override;
};
