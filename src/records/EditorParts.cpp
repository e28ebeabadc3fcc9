/*
 * Builds the widget pieces that the record dialogs share: a read-only drop-down list, a catalog
 * loaded into one with nothing chosen, a caption stacked over its control, and an Ok/Annuler band
 * wired to the dialog's accept and reject. Each builder parents what it creates to the widget it
 * is given, so the caller only has to place the returned widget or band.
 */
#include "EditorParts.h"

#include "widgets/FormControls.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace EditorParts {

namespace {
constexpr int BandHeight = 53;
constexpr int ButtonWidth = 90;
} // namespace

QComboBox* dropDownList(QWidget* parent, const QString& name, int visibleItems) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Not editable: the only values the user can pick are the catalog's items.
    combo->setEditable(false);
    combo->setMaxVisibleItems(visibleItems);
    combo->setCursor(Qt::PointingHandCursor);
    // A long label must not widen the dialog: the list takes the width the layout gives it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the adjust policy above, the list keeps room for at least four characters,
    // however short its items are.
    combo->setMinimumContentsLength(4);
    return combo;
}

void loadCatalog(QComboBox* combo, Query& query, const CatalogLists::Source& source) {
    combo->clear();
    for (const CatalogLists::Item& item : CatalogLists::Read(query, source))
        AddComboKey(combo, item.text, item.key);
    // Index -1 leaves no item chosen after every refill, even when an item was chosen before the
    // clear.
    combo->setCurrentIndex(-1);
}

QWidget* captioned(QLabel* label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(control);
    // The buddy makes the label's mnemonic move focus to the control.
    label->setBuddy(control);
    // A fixed vertical policy keeps the pair at its own height when the layout has spare room.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

ButtonBand buttonBand(QDialog* dialog, int sideMargin) {
    ButtonBand b;
    b.band = new QWidget(dialog);
    // The band always has the same height, BandHeight, whatever its buttons need.
    b.band->setFixedHeight(BandHeight);
    b.bevel = new QFrame(b.band);
    b.bevel->setObjectName(QStringLiteral("Bevel1"));
    b.bevel->setFrameShape(QFrame::HLine);
    b.bevel->setFrameShadow(QFrame::Sunken);
    b.ok = new QPushButton(QStringLiteral("&Ok"), b.band);
    b.ok->setObjectName(QStringLiteral("ButtonOk"));
    b.cancel = new QPushButton(QStringLiteral("A&nnuler"), b.band);
    b.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {b.ok, b.cancel})
        button->setMinimumWidth(ButtonWidth);
    QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(sideMargin, 0, sideMargin, 0);
    buttons->addStretch(1);
    buttons->addWidget(b.ok);
    buttons->addWidget(b.cancel);
    auto* layout = new QVBoxLayout(b.band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(b.bevel);
    // The stretches above and below the buttons centre them vertically in the space under the
    // bevel.
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return b;
}

void setDefaultButtons(QPushButton* ok, QPushButton* cancel) {
    // Ok becomes the button that Enter triggers; cancel is not made auto-default, so focusing it
    // does not take that role from Ok.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
}

} // namespace EditorParts
