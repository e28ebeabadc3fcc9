#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The event editor, for adding and for changing an entry.
class EventEditor : public CatalogEditor {
    Q_OBJECT
public:
    explicit EventEditor(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditEpreuve = nullptr;

    void setEntry(const EventRecord& entry);
    // The name trimmed.
    EventRecord entry() const;

    bool loadEntry(Query& query, int key) override;
    bool checkEntry() override;
    void insertEntry(Query& query) const override;
    void updateEntry(Query& query, int key) const override;

protected:
    QWidget* firstField() const override;
};
