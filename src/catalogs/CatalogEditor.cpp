// SPDX-License-Identifier: GPL-3.0-or-later
// The common part of the catalog editors: the button bar, Enter and Escape, the mandatory-field
// check, and the add command.

#include "CatalogEditor.h"

#include "CatalogRecords.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "widgets/DialogParts.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Passed to buttonBand as the band's margin.
constexpr int Margin = 20;
} // namespace

CatalogEditor::CatalogEditor(QWidget* parent) : EntryDialog(parent) {
    // Made at once so that the editors can put the buttons in their tab order; laid out below
    // the fields by setContents().
    band_ = DialogParts::buttonBand(this, Margin);
}

LabeledEdit* CatalogEditor::newField(const char* name, const QString& caption, const FieldOptions& options,
                                     QWidget* parent) {
    // Without an explicit parent the field is owned by the editor; fields that belong to a group
    // box pass the group instead.
    auto* field = new LabeledEdit(caption, options, parent ? parent : this);
    field->setObjectName(QLatin1String(name));
    return field;
}

// The window is fixed to the client size. The stretch between the fields and the band keeps the
// band at the bottom when the fields need less height.
void CatalogEditor::setContents(QLayout* fields, const QSize& client) {
    setFixedSize(client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(band_.band);
}

// Wraps the two parts in a margined column and hands it to the first overload, which adds the
// band.
void CatalogEditor::setContents(QLayout* top, QWidget* group, const QSize& client) {
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(20, 16, 20, 12);
    fields->setSpacing(16);
    fields->addLayout(top);
    fields->addWidget(group);
    setContents(fields, client);
}

// Two chains: the fields among themselves, then the last field on to OK and Cancel. The list must
// not be empty, since its last element is taken.
void CatalogEditor::setTabChain(std::initializer_list<QWidget*> fields) {
    DialogParts::chainTabs(fields);
    DialogParts::chainTabs({*(fields.end() - 1), band_.ok, band_.cancel});
}

// A spontaneous show comes from the window system, such as a restore; it goes straight to QDialog
// and so skips what EntryDialog does when the dialog is shown.
void CatalogEditor::showEvent(QShowEvent* event) {
    if (event->spontaneous())
        QDialog::showEvent(event);
    else
        EntryDialog::showEvent(event);
}

void CatalogEditor::prepareShow() {
    DialogParts::showTextBeginnings(this);
    if (QWidget* field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

// Text is trimmed first, so a field holding only blanks counts as empty. The loop stops at the
// first empty field, and refuse is given that field.
bool CatalogEditor::requireFilled(const QString& message, std::initializer_list<LabeledEdit*> fields) {
    for (LabeledEdit* field : fields)
        if (trimBlanks(field->text()).isEmpty())
            return refuse(message, field);
    return true;
}

// The caption is set before prepareAdd, so an editor's add form can still change it. Nothing is
// written when the dialog is not confirmed.
AddOutcome addCatalogEntry(Logbook& logbook, CatalogEditor& editor, const CatalogInfo& catalog,
                           int* insertedKey) {
    editor.setWindowTitle(catalog.addCaption);
    editor.prepareAdd();
    if (!editor.confirmEntry())
        return AddOutcome::Cancelled;
    // The new key is read inside the write callback, straight after the insert and on the same
    // query.
    const bool written = logbook.write(Logbook::WriteKind::Insert, catalog.insertError, [&](Query& query) {
        editor.insertEntry(query);
        if (insertedKey)
            *insertedKey = query.lastInsertedKey();
    });
    return written ? AddOutcome::Inserted : AddOutcome::Failed;
}
