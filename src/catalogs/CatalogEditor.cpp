// The common part of the catalog editors: the button bar, Enter and Escape, the mandatory-field
// check, and the add command.

#include "CatalogEditor.h"

#include "CatalogRecords.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "widgets/DialogParts.h"
#include "widgets/Seam.h"

#include <QPushButton>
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
    bevel_ = band.bevel;
    okButton_ = band.ok;
    cancelButton_ = band.cancel;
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

void CatalogEditor::setTabChain(std::initializer_list<QWidget*> fields) {
    QWidget* previous = nullptr;
    for (QWidget* next : fields) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, okButton_);
    setTabOrder(okButton_, cancelButton_);
}

void CatalogEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareShow();
}

void CatalogEditor::prepareShow() {
    // Enter confirms, Escape cancels (QDialog's own Escape runs reject()).
    DialogParts::setDefaultButtons(okButton_, cancelButton_);
    DialogParts::showTextBeginnings(this);
    if (QWidget* field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

bool CatalogEditor::requireFilled(const QString& message, std::initializer_list<LabeledEdit*> fields) {
    for (LabeledEdit* field : fields)
        if (trimBlanks(field->text()).isEmpty())
            return refuse(message, field);
    return true;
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

AddOutcome addCatalogEntry(Logbook& logbook, CatalogEditor& editor, const CatalogInfo& catalog) {
    editor.setWindowTitle(catalog.addCaption);
    editor.prepareAdd();
    if (seam().exec(editor) != QDialog::Accepted)
        return AddOutcome::Cancelled;
    // The editor refuses OK on an invalid entry; this only guards a caller that closed it with
    // OK some other way.
    if (!editor.checkEntry())
        return AddOutcome::Cancelled;
    const bool written = logbook.write(Logbook::WriteKind::Insert, catalog.insertError,
                                       [&](Query& query) { editor.insertEntry(query); });
    return written ? AddOutcome::Inserted : AddOutcome::Failed;
}
