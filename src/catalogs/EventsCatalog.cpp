#include "EventsCatalog.h"

#include "CatalogModel.h"

#include "EventEditor.h"

namespace {

CatalogWindowDef windowDef() {
    CatalogWindowDef def;
    def.catalog = &Catalogs::events();
    def.windowName = "FormEpreuves";
    def.listName = "ListViewEpreuves";
    def.actionNames[0] = "ActionAddEpreuve";
    def.actionNames[1] = "ActionEditEpreuve";
    def.actionNames[2] = "ActionDellEpreuve";
    def.popupName = "PopupMenuEpreuve";
    def.popupItemNames[0] = "PopupMenuAddEpreuve";
    def.popupItemNames[1] = "PopupMenuEditEpreuve";
    def.popupItemNames[2] = "PopupMenuDellEpreuve";
    def.category = QStringLiteral("Epreuves");
    def.caption = QStringLiteral("Liste des épreuves de tir sportif");
    def.toolBarCaption = QStringLiteral("Epreuves de tir sportif");
    def.buttonHints[0] = QStringLiteral("Ajouter une épreuve");
    def.buttonHints[1] = QStringLiteral("Modifier une épreuve");
    def.buttonHints[2] = QStringLiteral("Supprimer une épreuve");
    def.actionCaptions[0] = QStringLiteral("Ajouter une épreuve");
    def.actionCaptions[1] = QStringLiteral("Modifier une épreuve");
    def.actionCaptions[2] = QStringLiteral("Supprimer une épreuve");
    def.actionHints[0] = QStringLiteral("Ajouter une épreuve de tir sportif");
    def.actionHints[1] = QStringLiteral("Modifier une épreuve de tir sportif");
    def.actionHints[2] = QStringLiteral("Supprimer une épreuve de tir sportif");
    def.client = QSize(608, 600);
    def.rowHeight = 0;
    def.newModel = [](QObject* parent) -> CatalogModel* {
        return new EventsModel(EventsTraits::columns(), parent);
    };
    def.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<EventEditor>(parent);
    };
    return def;
}

} // namespace

EventsCatalog::EventsCatalog(Logbook& dataModule, QWidget* parent)
    : CatalogWindow(dataModule, windowDef(), parent) {}
