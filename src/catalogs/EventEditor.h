// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The event editor.

#include "CatalogEditor.h"
#include "CatalogRecords.h"

// The event editor, for adding and for changing an entry.
class EventEditor : public RecordEditor<EventRecord> {
    Q_OBJECT
public:
    explicit EventEditor(QWidget* parent = nullptr);

    void setEntry(const EventRecord& entry) override;
    // The name trimmed.
    EventRecord entry() const override;
    bool checkEntry() override;

protected:
    QWidget* firstField() const override;

private:
    LabeledEdit* name_ = nullptr;
};
