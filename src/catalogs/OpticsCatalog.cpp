// SPDX-License-Identifier: GPL-3.0-or-later
// The optics catalog window: its names, texts, size, list and editor.

#include "OpticsCatalog.h"

#include "CatalogModel.h"

#include "OpticEditor.h"

namespace {

// Every text of the window.
namespace Text {
const QString Category = QStringLiteral("Optiques");
const QString Caption = QStringLiteral("Liste des  optiques de visée");
const QString ToolBarCaption = QStringLiteral("Optiques de visées");
const QString Add = QStringLiteral("Ajouter une optique");
const QString Edit = QStringLiteral("Modifier une optique");
const QString Remove = QStringLiteral("Supprimer une optique");
} // namespace Text

// What makes this catalog's window: its names, texts, size, list and editor.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::optics();
    d.windowName = "FormOptic";
    d.listName = "GridOptiques";
    d.popupName = "PopupMenuOptic";
    d.category = Text::Category;
    d.caption = Text::Caption;
    d.toolBarCaption = Text::ToolBarCaption;
    d.add = {"ActionAddOptic", "PopupMenuAddOptic", Text::Add, Text::Add, Text::Add};
    d.edit = {"ActionEditOptic", "PopupMenuEditOptic", Text::Edit, Text::Edit, Text::Edit};
    d.remove = {"ActionDellOptic", "PopupMenuDellOptic", Text::Remove, Text::Remove, Text::Remove};
    d.client = QSize(863, 563);
    d.rowHeight = 55;
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new OpticsModel(OpticsTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<OpticEditor>(parent);
    };
    return d;
}

} // namespace

OpticsCatalog::OpticsCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
