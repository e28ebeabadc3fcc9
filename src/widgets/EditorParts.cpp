// SPDX-License-Identifier: GPL-3.0-or-later
// The lists, captions and labelled fields shared by the record and catalog editors.
#include "EditorParts.h"

#include "widgets/FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace EditorParts {

QComboBox* dropDownList(QWidget* parent, const QString& name, int visibleItems) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setMaxVisibleItems(visibleItems);
    combo->setCursor(Qt::PointingHandCursor);
    // A long label must not widen the dialog: the list takes the width the layout gives it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    return combo;
}

void loadCatalog(QComboBox* combo, Query& query, const CatalogLists::Source& source) {
    combo->clear();
    for (const CatalogLists::Item& item : CatalogLists::read(query, source))
        addComboKey(combo, item.text, item.key);
    combo->setCurrentIndex(-1);
}

QWidget* captioned(QLabel* label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(control);
    label->setBuddy(control);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

LabeledEdit* field(QWidget* parent, const char* name, const QString& caption, const FieldOptions& options) {
    auto* edit = new LabeledEdit(caption, options, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->edit()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
    return edit;
}

} // namespace EditorParts
