// SPDX-License-Identifier: GPL-3.0-or-later
// The shooting-range catalog window: its names, texts, size, list and editor.

#include "RangesCatalog.h"

#include "CatalogModel.h"

#include "RangeEditor.h"

namespace {

// Every text of the window.
namespace Text {
const QString Category = QStringLiteral("Stand");
const QString Caption = QStringLiteral("Liste des stands et lieux de tir");
const QString ToolBarCaption = QStringLiteral("Stands et lieux de tir sportif");
const QString Add = QStringLiteral("Ajouter un stand de tir");
// Each Hint text sits between the two copies of its caption in the action descriptions below,
// where the optics catalog repeats the caption in all three places.
const QString AddHint = QStringLiteral("Ajouter un stand ou un lieu de tir");
const QString Edit = QStringLiteral("Modifier un stand de tir");
const QString EditHint = QStringLiteral("Modifier un stand ou un lieu de tir");
const QString Remove = QStringLiteral("Supprimer un stand de tir");
const QString RemoveHint = QStringLiteral("Supprimer un stand ou un lieu de tir");
} // namespace Text

// What makes this catalog's window: its names, texts, size, list and editor.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    // This is the same catalog record that RangeEditor::checkEntry and QuickAdd::range use, so the
    // window, its editor and the quick-add command all read and write one table.
    d.catalog = &Catalogs::ranges();
    d.windowName = "FormStands";
    d.listName = "GridStands";
    d.popupName = "PopupMenuStands";
    d.category = Text::Category;
    d.caption = Text::Caption;
    d.toolBarCaption = Text::ToolBarCaption;
    d.add = {"ActionAddStand", "PopupMenuAddStand", Text::Add, Text::AddHint, Text::Add};
    d.edit = {"ActionEditStand", "PopupMenuEditStand", Text::Edit, Text::EditHint, Text::Edit};
    d.remove = {"ActionDellStand", "PopupMenuDellStand", Text::Remove, Text::RemoveHint, Text::Remove};
    // The window's client size, 876 by 600 pixels, with list rows 55 pixels high.
    d.client = QSize(876, 600);
    d.rowHeight = 55;
    // These factories are called by the window; the model takes the given parent, which owns it as
    // a QObject child, while the editor comes back in a unique_ptr that the caller owns.
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new RangesModel(RangesTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<RangeEditor>(parent);
    };
    return d;
}

} // namespace

// description() builds a new description each time a window is constructed.
RangesCatalog::RangesCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
