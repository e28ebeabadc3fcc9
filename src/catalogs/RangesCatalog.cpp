#include "RangesCatalog.h"

#include "CatalogModel.h"

#include "RangeEditor.h"

namespace {

CatalogWindowDef windowDef() {
    CatalogWindowDef def;
    def.catalog = &Catalogs::ranges();
    def.windowName = "FormStands";
    def.listName = "GridStands";
    def.actionNames[0] = "ActionAddStand";
    def.actionNames[1] = "ActionEditStand";
    def.actionNames[2] = "ActionDellStand";
    def.popupName = "PopupMenuStands";
    def.popupItemNames[0] = "PopupMenuAddStand";
    def.popupItemNames[1] = "PopupMenuEditStand";
    def.popupItemNames[2] = "PopupMenuDellStand";
    def.category = QStringLiteral("Stand");
    def.caption = QStringLiteral("Liste des stands et lieux de tir");
    def.toolBarCaption = QStringLiteral("Stands et lieux de tir sportif");
    def.buttonHints[0] = QStringLiteral("Ajouter un stand de tir");
    def.buttonHints[1] = QStringLiteral("Modifier un stand de tir");
    def.buttonHints[2] = QStringLiteral("Supprimer un stand de tir");
    def.actionCaptions[0] = QStringLiteral("Ajouter un stand de tir");
    def.actionCaptions[1] = QStringLiteral("Modifier un stand de tir");
    def.actionCaptions[2] = QStringLiteral("Supprimer un stand de tir");
    def.actionHints[0] = QStringLiteral("Ajouter un stand ou un lieu de tir");
    def.actionHints[1] = QStringLiteral("Modifier un stand ou un lieu de tir");
    def.actionHints[2] = QStringLiteral("Supprimer un stand ou un lieu de tir");
    def.client = QSize(876, 600);
    def.rowHeight = 55;
    def.newModel = [](QObject* parent) -> CatalogModel* {
        return new RangesModel(RangesTraits::columns(), parent);
    };
    def.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<RangeEditor>(parent);
    };
    return def;
}

} // namespace

RangesCatalog::RangesCatalog(Logbook& dataModule, QWidget* parent)
    : CatalogWindow(dataModule, windowDef(), parent) {}
