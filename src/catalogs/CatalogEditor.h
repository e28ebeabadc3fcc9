#pragma once

#include <QDialog>

#include "widgets/LabeledEdit.h"

struct CatalogInfo;
class Query;
class QFrame;
class QLayout;
class QPushButton;
class Logbook;

// What the four catalog editors have in common: the OK/Cancel bar, Enter and Escape, and the
// check made when OK is pressed. The caller sets the caption and, for a change, the stored
// entry; after OK it writes the entry through the data module.
class CatalogEditor : public QDialog {
    Q_OBJECT
public:
    explicit CatalogEditor(QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // The fields as the add command opens them.
    virtual void prepareAdd() {}
    // Puts the stored entry into the fields; false when the key has no row.
    virtual bool loadEntry(Query& query, int key) = 0;
    // Tells the user what keeps the entry from being written (the catalog's mandatory-field
    // message) and gives that field the focus; true when the entry can be written.
    virtual bool checkEntry() = 0;
    // The entry as the fields hold it, written by the catalog's statements.
    virtual void insertEntry(Query& query) const = 0;
    virtual void updateEntry(Query& query, int key) const = 0;

public Q_SLOTS:
    // OK closes the editor only once the entry is valid, so that nothing typed is lost.
    void accept() override;

protected:
    // A labelled edit of this editor, named as its field.
    LabeledEdit* newField(const char* name, const QString& caption, const FieldOptions& options,
                          QWidget* parent = nullptr);
    // Lays the fields out above the button bar in a client area of this size.
    void setContents(QLayout* fields, const QSize& client);
    // The field that has the focus when the editor opens.
    virtual QWidget* firstField() const = 0;
    // Shows the message, gives the field the focus and returns false.
    bool refuse(const QString& message, QWidget* field);
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();

    QWidget* band_ = nullptr;
};

// How an add through a catalog editor ended.
enum class AddOutcome {
    Cancelled, // the editor was cancelled, or closed with an entry that could not be written
    Inserted,
    Failed, // the database refused the insert; the error was shown
};

// The add command's dialog and write, the same from a catalog window and from the session
// editor: the editor opens in its add form with the catalog's caption, and a valid entry is
// inserted by the catalog's statement (errors reported with the catalog's prefix).
AddOutcome addCatalogEntry(Logbook& dataModule, CatalogEditor& editor, const CatalogInfo& catalog);
