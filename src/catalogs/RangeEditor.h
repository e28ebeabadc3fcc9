#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The shooting-range editor, for adding and for changing an entry.
class RangeEditor : public CatalogEditor {
    Q_OBJECT
public:
    explicit RangeEditor(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditNom = nullptr;
    LabeledEdit* LabeledEditAdresse = nullptr;
    LabeledEdit* LabeledEditCodePostal = nullptr;
    LabeledEdit* LabeledEditVille = nullptr;
    LabeledEdit* LabeledEditPays = nullptr;
    LabeledEdit* LabeledEditTelephone = nullptr;

    // Shows a stored entry, the postal code in decimal ("0" included).
    void setEntry(const RangeRecord& entry);
    // Texts trimmed, the postal code read as a whole number with the default 0.
    RangeRecord entry() const;

    bool loadEntry(Query& query, int key) override;
    bool checkEntry() override;
    void insertEntry(Query& query) const override;
    void updateEntry(Query& query, int key) const override;

protected:
    QWidget* firstField() const override;
};
