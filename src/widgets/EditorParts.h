// SPDX-License-Identifier: GPL-3.0-or-later
// EditorParts: the lists, captions and labelled fields that the record dialogs share.
#pragma once

#include "data/CatalogLists.h"

#include "widgets/LabeledEdit.h"

#include <QString>

class QComboBox;
class QLabel;
class QWidget;
class Query;

// Pieces shared by the record and catalog editors.
namespace EditorParts {

// A drop-down list that takes no typed text, showing `visibleItems` lines when opened.
QComboBox* dropDownList(QWidget* parent, const QString& name, int visibleItems);
// Empties a list and refills it from its catalog, each item carrying its row's key; no item is
// selected afterwards.
void loadCatalog(QComboBox* combo, Query& query, const CatalogLists::Source& source);

// A caption above a control, spaced as the labelled edits are.
QWidget* captioned(QLabel* label, QWidget* control, QWidget* parent);

// A labelled edit named `name` (its line edit `name` + "Edit"), for the editors' fields.
LabeledEdit* field(QWidget* parent, const char* name, const QString& caption, const FieldOptions& options);

} // namespace EditorParts
