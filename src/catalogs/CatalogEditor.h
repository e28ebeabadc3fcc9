// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The common part of the four catalog editors, and the add command they share with the
// session editor's quick-add.

#include "widgets/EntryDialog.h"
#include "widgets/LabeledEdit.h"

#include <initializer_list>
#include <optional>

struct CatalogInfo;
class Query;
class QLayout;
class Logbook;

// What the four catalog editors have in common: the OK/Cancel bar, Enter and Escape, and the
// check made when OK is pressed. The caller sets the caption and, for a change, the stored
// entry; after OK it writes the entry through the logbook.
class CatalogEditor : public EntryDialog {
    Q_OBJECT
public:
    explicit CatalogEditor(QWidget* parent = nullptr);

    // The fields as the add command opens them.
    virtual void prepareAdd() {}
    // Puts the stored entry into the fields; false when the key has no row.
    virtual bool loadEntry(Query& query, int key) = 0;
    // The entry as the fields hold it, written by the catalog's statements.
    virtual void insertEntry(Query& query) const = 0;
    virtual void updateEntry(Query& query, int key) const = 0;

protected:
    // A labelled edit of this editor, named as its field.
    LabeledEdit* newField(const char* name, const QString& caption, const FieldOptions& options,
                          QWidget* parent = nullptr);
    // Lays the fields out above the button bar in a client area of this size.
    void setContents(QLayout* fields, const QSize& client);
    // The same for the first fields in `top` above the others in `group`.
    void setContents(QLayout* top, QWidget* group, const QSize& client);
    // Tab goes through the fields in this order, then to OK and Cancel.
    void setTabChain(std::initializer_list<QWidget*> fields);
    // The field that has the focus when the editor opens.
    virtual QWidget* firstField() const = 0;
    // The first of the fields left blank refuses the entry with the message; true when none is.
    bool requireFilled(const QString& message, std::initializer_list<LabeledEdit*> fields);
    // A window restored from the task bar keeps the field the user was in.
    void showEvent(QShowEvent* event) override;
    // Typing starts in the first field.
    void prepareShow() override;
};

// An editor of one catalog record (CatalogRecords.h): the stored entry is read into the fields,
// and the fields' entry is inserted or updated, by the record's own statements.
template <class Record> class RecordEditor : public CatalogEditor {
public:
    using CatalogEditor::CatalogEditor;

    // Shows a stored entry.
    virtual void setEntry(const Record& entry) = 0;
    // The entry as the fields hold it.
    virtual Record entry() const = 0;

    bool loadEntry(Query& query, int key) override {
        const std::optional<Record> stored = Record::read(query, key);
        if (!stored)
            return false;
        setEntry(*stored);
        return true;
    }
    void insertEntry(Query& query) const override { entry().insert(query); }
    void updateEntry(Query& query, int key) const override { entry().update(query, key); }
};

// How an add through a catalog editor ended.
enum class AddOutcome {
    Cancelled, // the editor was cancelled, or closed with an entry that could not be written
    Inserted,
    Failed, // the database refused the insert; the error was shown
};

// The add command's dialog and write, the same from a catalog window and from the session
// editor: the editor opens in its add form with the catalog's caption, and a valid entry is
// inserted by the catalog's statement (errors reported with the catalog's prefix). When inserted,
// `insertedKey` (when given) gets the new row's key.
AddOutcome addCatalogEntry(Logbook& logbook, CatalogEditor& editor, const CatalogInfo& catalog,
                           int* insertedKey = nullptr);
