#include "CatalogEditor.h"

#include "CatalogRecords.h"
#include "data/Logbook.h"
#include "widgets/DialogParts.h"
#include "widgets/Seam.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int Margin = 20;
} // namespace

CatalogEditor::CatalogEditor(QWidget* parent) : QDialog(parent) {
    // Made at once so that the editors can put the buttons in their tab order; laid out below
    // the fields by setContents().
    const DialogParts::ButtonBand band = DialogParts::buttonBand(this, Margin);
    band_ = band.band;
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;
}

LabeledEdit* CatalogEditor::newField(const char* name, const QString& caption, const FieldOptions& options,
                                     QWidget* parent) {
    auto* field = new LabeledEdit(caption, options, parent ? parent : this);
    field->setObjectName(QLatin1String(name));
    return field;
}

void CatalogEditor::setContents(QLayout* fields, const QSize& client) {
    setFixedSize(client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(band_);
}

void CatalogEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareShow();
}

void CatalogEditor::prepareShow() {
    // Enter confirms, Escape cancels (QDialog's own Escape runs reject()).
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    // A stored text longer than its field shows its beginning.
    for (RuleEdit* edit : findChildren<RuleEdit*>())
        edit->setCursorPosition(0);
    if (QWidget* field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

bool CatalogEditor::refuse(const QString& message, QWidget* field) {
    prompt().plain(message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void CatalogEditor::accept() {
    // Enter confirms without leaving the field being typed in: its exit rule runs here, so that
    // the entry is the same whether OK is clicked or Enter pressed.
    if (auto* field = qobject_cast<RuleEdit*>(focusWidget()))
        field->applyExitRule();
    if (checkEntry())
        QDialog::accept();
}

AddOutcome addCatalogEntry(Logbook& dataModule, CatalogEditor& editor, const CatalogInfo& catalog) {
    editor.setWindowTitle(catalog.addCaption);
    editor.prepareAdd();
    if (seam().exec(editor) != QDialog::Accepted)
        return AddOutcome::Cancelled;
    // The editor refuses OK on an invalid entry; this only guards a caller that closed it with
    // OK some other way.
    if (!editor.checkEntry())
        return AddOutcome::Cancelled;
    const bool written = dataModule.write(Logbook::WriteKind::Insert, catalog.insertError,
                                          [&](Query& query) { editor.insertEntry(query); });
    return written ? AddOutcome::Inserted : AddOutcome::Failed;
}
