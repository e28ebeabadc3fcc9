// SPDX-License-Identifier: GPL-3.0-or-later
// The ammunition catalog window: its names, texts, size, list and editor.

#include "AmmunitionCatalog.h"

#include "CatalogModel.h"

#include "AmmunitionEditor.h"

namespace {

// Every text of the window.
namespace Text {
const QString Category = QStringLiteral("Munitions");
const QString Caption = QStringLiteral("Liste des munitions");
const QString ToolBarCaption = QStringLiteral("Munitions");
const QString Add = QStringLiteral("Ajouter une munition");
const QString Edit = QStringLiteral("Modifier une munition");
const QString Remove = QStringLiteral("Supprimer une munition");
} // namespace Text

// What makes this catalog's window: its names, texts, size, list and editor.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::ammunition();
    d.windowName = "FormMunitions";
    d.listName = "GridMunitions";
    d.popupName = "PopupMenuMunitions";
    d.category = Text::Category;
    d.caption = Text::Caption;
    d.toolBarCaption = Text::ToolBarCaption;
    d.add = {"ActionAddMunition", "PopupMenuAddMunition", Text::Add, Text::Add, Text::Add};
    d.edit = {"ActionEditMunition", "PopupMenuEditMunition", Text::Edit, Text::Edit, Text::Edit};
    d.remove = {"ActionDellMunition", "PopupMenuDellMunition", Text::Remove, Text::Remove, Text::Remove};
    d.client = QSize(914, 593);
    d.rowHeight = 67;
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new AmmunitionModel(AmmunitionTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<AmmunitionEditor>(parent);
    };
    return d;
}

} // namespace

AmmunitionCatalog::AmmunitionCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
