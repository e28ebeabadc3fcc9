// The optics catalog window: its names, texts, size, list and editor.

#include "OpticsCatalog.h"

#include "CatalogModel.h"

#include "OpticEditor.h"

namespace {

// Every name and text of the window, in one place.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::optics();
    d.windowName = "FormOptic";
    d.listName = "GridOptiques";
    d.popupName = "PopupMenuOptic";
    d.category = QStringLiteral("Optiques");
    d.caption = QStringLiteral("Liste des  optiques de visée");
    d.toolBarCaption = QStringLiteral("Optiques de visées");
    d.add = {"ActionAddOptic", "PopupMenuAddOptic", QStringLiteral("Ajouter une optique"),
             QStringLiteral("Ajouter une optique"), QStringLiteral("Ajouter une optique")};
    d.edit = {"ActionEditOptic", "PopupMenuEditOptic", QStringLiteral("Modifier une optique"),
              QStringLiteral("Modifier une optique"), QStringLiteral("Modifier une optique")};
    d.remove = {"ActionDellOptic", "PopupMenuDellOptic", QStringLiteral("Supprimer une optique"),
                QStringLiteral("Supprimer une optique"), QStringLiteral("Supprimer une optique")};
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
