#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The event editor, for adding and for changing an entry.
class TFormAddEpreuve : public CatalogEditor {
    Q_OBJECT
public:
    explicit TFormAddEpreuve(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditEpreuve = nullptr;

    void SetEntry(const EpreuveRecord& entry);
    // The name trimmed.
    EpreuveRecord Entry() const;

    bool LoadEntry(Query& query, int key) override;
    bool CheckEntry() override;
    void InsertEntry(Query& query) const override;
    void UpdateEntry(Query& query, int key) const override;

protected:
    QWidget* FirstField() const override;
};
