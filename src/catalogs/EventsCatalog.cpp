// The event catalog window: its names, texts, size, list and editor.

#include "EventsCatalog.h"

#include "CatalogModel.h"

#include "EventEditor.h"

namespace {

// Every name and text of the window, in one place.
CatalogWindowDescription description() {
    CatalogWindowDescription d;
    d.catalog = &Catalogs::events();
    d.windowName = "FormEpreuves";
    d.listName = "ListViewEpreuves";
    d.popupName = "PopupMenuEpreuve";
    d.category = QStringLiteral("Epreuves");
    d.caption = QStringLiteral("Liste des épreuves de tir sportif");
    d.toolBarCaption = QStringLiteral("Epreuves de tir sportif");
    d.add = {"ActionAddEpreuve", "PopupMenuAddEpreuve", QStringLiteral("Ajouter une épreuve"),
             QStringLiteral("Ajouter une épreuve de tir sportif"), QStringLiteral("Ajouter une épreuve")};
    d.edit = {"ActionEditEpreuve", "PopupMenuEditEpreuve", QStringLiteral("Modifier une épreuve"),
              QStringLiteral("Modifier une épreuve de tir sportif"), QStringLiteral("Modifier une épreuve")};
    d.remove = {"ActionDellEpreuve", "PopupMenuDellEpreuve", QStringLiteral("Supprimer une épreuve"),
                QStringLiteral("Supprimer une épreuve de tir sportif"),
                QStringLiteral("Supprimer une épreuve")};
    d.client = QSize(608, 600);
    d.rowHeight = 0;
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new EventsModel(EventsTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<EventEditor>(parent);
    };
    return d;
}

} // namespace

EventsCatalog::EventsCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
