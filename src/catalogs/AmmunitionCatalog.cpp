// The ammunition catalog window: its names, texts, size, list and editor.

#include "AmmunitionCatalog.h"

#include "CatalogModel.h"

#include "AmmunitionEditor.h"

namespace {

// Every name and text of the window, in one place.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::ammunition();
    d.windowName = "FormMunitions";
    d.listName = "GridMunitions";
    d.popupName = "PopupMenuMunitions";
    d.category = QStringLiteral("Munitions");
    d.caption = QStringLiteral("Liste des munitions");
    d.toolBarCaption = QStringLiteral("Munitions");
    d.add = {"ActionAddMunition", "PopupMenuAddMunition", QStringLiteral("Ajouter une munition"),
             QStringLiteral("Ajouter une munition"), QStringLiteral("Ajouter une munition")};
    d.edit = {"ActionEditMunition", "PopupMenuEditMunition", QStringLiteral("Modifier une munition"),
              QStringLiteral("Modifier une munition"), QStringLiteral("Modifier une munition")};
    d.remove = {"ActionDellMunition", "PopupMenuDellMunition", QStringLiteral("Supprimer une munition"),
                QStringLiteral("Supprimer une munition"), QStringLiteral("Supprimer une munition")};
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
