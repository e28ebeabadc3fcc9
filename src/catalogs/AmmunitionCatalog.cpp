#include "AmmunitionCatalog.h"

#include "CatalogModel.h"

#include "AmmunitionEditor.h"

namespace {

CatalogWindowDef windowDef() {
    CatalogWindowDef def;
    def.catalog = &Catalogs::ammunition();
    def.windowName = "FormMunitions";
    def.listName = "GridMunitions";
    def.actionNames[0] = "ActionAddMunition";
    def.actionNames[1] = "ActionEditMunition";
    def.actionNames[2] = "ActionDellMunition";
    def.popupName = "PopupMenuMunitions";
    def.popupItemNames[0] = "PopupMenuAddMunition";
    def.popupItemNames[1] = "PopupMenuEditMunition";
    def.popupItemNames[2] = "PopupMenuDellMunition";
    def.category = QStringLiteral("Munitions");
    def.caption = QStringLiteral("Liste des munitions");
    def.toolBarCaption = QStringLiteral("Munitions");
    def.buttonHints[0] = QStringLiteral("Ajouter une munition");
    def.buttonHints[1] = QStringLiteral("Modifier une munition");
    def.buttonHints[2] = QStringLiteral("Supprimer une munition");
    def.actionCaptions[0] = QStringLiteral("Ajouter une munition");
    def.actionCaptions[1] = QStringLiteral("Modifier une munition");
    def.actionCaptions[2] = QStringLiteral("Supprimer une munition");
    def.actionHints[0] = QStringLiteral("Ajouter une munition");
    def.actionHints[1] = QStringLiteral("Modifier une munition");
    def.actionHints[2] = QStringLiteral("Supprimer une munition");
    def.client = QSize(914, 593);
    def.rowHeight = 67;
    def.newModel = [](QObject* parent) -> CatalogModel* {
        return new AmmunitionModel(AmmunitionTraits::columns(), parent);
    };
    def.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<AmmunitionEditor>(parent);
    };
    return def;
}

} // namespace

AmmunitionCatalog::AmmunitionCatalog(Logbook& dataModule, QWidget* parent)
    : CatalogWindow(dataModule, windowDef(), parent) {}
