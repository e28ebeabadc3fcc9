#include "CatalogEditor.h"

#include "CatalogRecords.h"
#include "data/DataModule.h"
#include "widgets/Seam.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int BottomBandHeight = 53;
constexpr int ButtonWidth = 90;
constexpr int Margin = 20;
} // namespace

CatalogEditor::CatalogEditor(QWidget* parent) : QDialog(parent) {
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("A&nnuler"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {ButtonOk, ButtonCancel})
        button->setMinimumWidth(ButtonWidth);
    connect(ButtonOk, &QPushButton::clicked, this, &CatalogEditor::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &CatalogEditor::reject);
}

LabeledEdit* CatalogEditor::NewField(const char* name, const QString& caption, const FieldOptions& options,
                                     QWidget* parent) {
    auto* field = new LabeledEdit(caption, options, parent ? parent : this);
    field->setObjectName(QLatin1String(name));
    return field;
}

void CatalogEditor::setContents(QLayout* fields, const QSize& client) {
    setFixedSize(client);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(Margin, 0, Margin, 0);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* bandWidget = new QWidget(this);
    bandWidget->setFixedHeight(BottomBandHeight);
    auto* band = new QVBoxLayout(bandWidget);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    band->addWidget(Bevel1);
    band->addStretch(1);
    band->addLayout(buttons);
    band->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(bandWidget);
}

void CatalogEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void CatalogEditor::FormShow() {
    // Enter confirms, Escape cancels (QDialog's own Escape runs reject()).
    ButtonOk->setDefault(true);
    ButtonOk->setAutoDefault(true);
    ButtonCancel->setAutoDefault(false);
    // A stored text longer than its field shows its beginning.
    for (RuleEdit* edit : findChildren<RuleEdit*>())
        edit->setCursorPosition(0);
    if (QWidget* field = FirstField())
        field->setFocus(Qt::OtherFocusReason);
}

bool CatalogEditor::Refuse(const QString& message, QWidget* field) {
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
    if (CheckEntry())
        QDialog::accept();
}

AddOutcome AddCatalogEntry(TDataModule1& dataModule, CatalogEditor& editor, const CatalogInfo& catalog) {
    editor.setWindowTitle(catalog.addCaption);
    editor.PrepareAdd();
    if (seam().exec(editor) != QDialog::Accepted)
        return AddOutcome::Cancelled;
    // The editor refuses OK on an invalid entry; this only guards a caller that closed it with
    // OK some other way.
    if (!editor.CheckEntry())
        return AddOutcome::Cancelled;
    const bool written = dataModule.Write(TDataModule1::WriteKind::Insert, catalog.insertError,
                                          [&](Query& query) { editor.InsertEntry(query); });
    return written ? AddOutcome::Inserted : AddOutcome::Failed;
}
