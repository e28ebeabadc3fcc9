// The shooting-range catalog window: its names, texts, size, list and editor.

#include "RangesCatalog.h"

#include "CatalogModel.h"

#include "RangeEditor.h"

namespace {

// Every name and text of the window, in one place.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::ranges();
    d.windowName = "FormStands";
    d.listName = "GridStands";
    d.popupName = "PopupMenuStands";
    d.category = QStringLiteral("Stand");
    d.caption = QStringLiteral("Liste des stands et lieux de tir");
    d.toolBarCaption = QStringLiteral("Stands et lieux de tir sportif");
    d.add = {"ActionAddStand", "PopupMenuAddStand", QStringLiteral("Ajouter un stand de tir"),
             QStringLiteral("Ajouter un stand ou un lieu de tir"), QStringLiteral("Ajouter un stand de tir")};
    d.edit = {"ActionEditStand", "PopupMenuEditStand", QStringLiteral("Modifier un stand de tir"),
              QStringLiteral("Modifier un stand ou un lieu de tir"),
              QStringLiteral("Modifier un stand de tir")};
    d.remove = {"ActionDellStand", "PopupMenuDellStand", QStringLiteral("Supprimer un stand de tir"),
                QStringLiteral("Supprimer un stand ou un lieu de tir"),
                QStringLiteral("Supprimer un stand de tir")};
    d.client = QSize(876, 600);
    d.rowHeight = 55;
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new RangesModel(RangesTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<RangeEditor>(parent);
    };
    return d;
}

} // namespace

RangesCatalog::RangesCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
