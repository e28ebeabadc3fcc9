#include "OpticsCatalog.h"

#include "CatalogModel.h"

#include "OpticEditor.h"

namespace {

CatalogWindowDef windowDef() {
    CatalogWindowDef def;
    def.catalog = &Catalogs::optics();
    def.windowName = "FormOptic";
    def.listName = "GridOptiques";
    def.actionNames[0] = "ActionAddOptic";
    def.actionNames[1] = "ActionEditOptic";
    def.actionNames[2] = "ActionDellOptic";
    def.popupName = "PopupMenuOptic";
    def.popupItemNames[0] = "PopupMenuAddOptic";
    def.popupItemNames[1] = "PopupMenuEditOptic";
    def.popupItemNames[2] = "PopupMenuDellOptic";
    def.category = QStringLiteral("Optiques");
    def.caption = QStringLiteral("Liste des  optiques de visée");
    def.toolBarCaption = QStringLiteral("Optiques de visées");
    def.buttonHints[0] = QStringLiteral("Ajouter une optique");
    def.buttonHints[1] = QStringLiteral("Modifier une optique");
    def.buttonHints[2] = QStringLiteral("Supprimer une optique");
    def.actionCaptions[0] = QStringLiteral("Ajouter une optique");
    def.actionCaptions[1] = QStringLiteral("Modifier une optique");
    def.actionCaptions[2] = QStringLiteral("Supprimer une optique");
    def.actionHints[0] = QStringLiteral("Ajouter une optique");
    def.actionHints[1] = QStringLiteral("Modifier une optique");
    def.actionHints[2] = QStringLiteral("Supprimer une optique");
    def.client = QSize(863, 563);
    def.rowHeight = 55;
    def.newModel = [](QObject* parent) -> CatalogModel* {
        return new OpticsModel(OpticsTraits::columns(), parent);
    };
    def.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<OpticEditor>(parent);
    };
    return def;
}

} // namespace

OpticsCatalog::OpticsCatalog(Logbook& dataModule, QWidget* parent)
    : CatalogWindow(dataModule, windowDef(), parent) {}
