// SPDX-License-Identifier: GPL-3.0-or-later
// The four catalog windows: each one's names, texts, size, list and editor over the shared
// list-window design.

#include "AmmunitionCatalog.h"
#include "EventsCatalog.h"
#include "OpticsCatalog.h"
#include "RangesCatalog.h"

#include "AmmunitionEditor.h"
#include "CatalogModel.h"
#include "EventEditor.h"
#include "OpticEditor.h"
#include "RangeEditor.h"

#include "scores/FormatDialog.h"

#include <array>

namespace {

// The object names of a window, its list and its pop-up menu.
struct WindowNames {
    const char* window;
    // The pointers are kept as they are in the description and read later by the window, so only
    // string literals or other strings that live as long as the window fit here.
    const char* list;
    const char* popup;
};

// The category of a window's actions, its title and the caption of its tool bar.
struct WindowCaptions {
    // Copied into CatalogWindowDescription::category, ::caption and ::toolBarCaption by
    // describe(), in this order.
    QString category;
    QString caption;
    QString toolBar;
};

// A command of the tool bar and the pop-up menu; its tool button shows the caption as its hint.
CatalogCommand command(const char* action, const char* popupItem, const QString& caption,
                       const QString& hint) {
    // The tool button's hint is the short caption, while the action's tool tip and status tip get
    // the longer hint; for the ranges add command that is "Ajouter un stand de tir" on the button
    // and "Ajouter un stand ou un lieu de tir" on the action.
    return {action, popupItem, caption, hint, caption};
}
CatalogCommand command(const char* action, const char* popupItem, const QString& caption) {
    // With one text, the caption, the action's hint and the button's hint are all the same, as for
    // every ammunition and optics command.
    return command(action, popupItem, caption, caption);
}

// What makes a catalog's window: its list is a `Model` over `Traits`, its entries are typed in
// an `Editor`.
template <class Model, class Traits, class Editor>
CatalogWindowDescription
describe(const CatalogInfo& catalog, const WindowNames& names, const WindowCaptions& captions,
         const std::array<CatalogCommand, 3>& commands, QSize client, int rowHeight) {
    // Starts from the defaults, so `extra` stays empty unless the caller sets it after describe()
    // returns, as events() does.
    CatalogWindowDescription d;
    d.catalog = &catalog;
    d.windowName = names.window;
    d.listName = names.list;
    d.popupName = names.popup;
    d.category = captions.category;
    d.caption = captions.caption;
    d.toolBarCaption = captions.toolBar;
    // The array is read by position: add, then edit, then delete, so the caller must list the
    // commands in that order.
    d.add = commands[0];
    d.edit = commands[1];
    d.remove = commands[2];
    d.client = client;
    d.rowHeight = rowHeight;
    // The lambdas capture nothing; the template arguments alone choose the model and editor
    // classes. The model is built with the parent it is given.
    d.newModel = [](QObject* parent) -> CatalogModel* { return new Model(Traits::columns(), parent); };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        // The editor is handed back in a unique_ptr, so whoever calls newEditor owns it.
        return std::make_unique<Editor>(parent);
    };
    return d;
}

CatalogWindowDescription ammunition() {
    // Each text is used both as the caption and as the hints of its command, through the one-text
    // overload of command().
    const QString add = QStringLiteral("Ajouter une munition");
    const QString edit = QStringLiteral("Modifier une munition");
    const QString remove = QStringLiteral("Supprimer une munition");
    // Row height 67 makes this a grid with taller rows than the optics and ranges grids, which use
    // 55.
    return describe<AmmunitionModel, AmmunitionTraits, AmmunitionEditor>(
        Catalogs::ammunition(), {"FormMunitions", "GridMunitions", "PopupMenuMunitions"},
        {QStringLiteral("Munitions"), QStringLiteral("Liste des munitions"), QStringLiteral("Munitions")},
        {command("ActionAddMunition", "PopupMenuAddMunition", add),
         command("ActionEditMunition", "PopupMenuEditMunition", edit),
         command("ActionDellMunition", "PopupMenuDellMunition", remove)},
        QSize(914, 593), 67);
}

CatalogWindowDescription optics() {
    const QString add = QStringLiteral("Ajouter une optique");
    const QString edit = QStringLiteral("Modifier une optique");
    const QString remove = QStringLiteral("Supprimer une optique");
    return describe<OpticsModel, OpticsTraits, OpticEditor>(
        Catalogs::optics(), {"FormOptic", "GridOptiques", "PopupMenuOptic"},
        {QStringLiteral("Optiques"), QStringLiteral("Liste des  optiques de visée"),
         QStringLiteral("Optiques de visées")},
        {command("ActionAddOptic", "PopupMenuAddOptic", add),
         command("ActionEditOptic", "PopupMenuEditOptic", edit),
         command("ActionDellOptic", "PopupMenuDellOptic", remove)},
        QSize(863, 563), 55);
}

CatalogWindowDescription ranges() {
    return describe<RangesModel, RangesTraits, RangeEditor>(
        Catalogs::ranges(), {"FormStands", "GridStands", "PopupMenuStands"},
        {QStringLiteral("Stand"), QStringLiteral("Liste des stands et lieux de tir"),
         QStringLiteral("Stands et lieux de tir sportif")},
        {command("ActionAddStand", "PopupMenuAddStand", QStringLiteral("Ajouter un stand de tir"),
                 QStringLiteral("Ajouter un stand ou un lieu de tir")),
         command("ActionEditStand", "PopupMenuEditStand", QStringLiteral("Modifier un stand de tir"),
                 QStringLiteral("Modifier un stand ou un lieu de tir")),
         command("ActionDellStand", "PopupMenuDellStand", QStringLiteral("Supprimer un stand de tir"),
                 QStringLiteral("Supprimer un stand ou un lieu de tir"))},
        QSize(876, 600), 55);
}

// The events are an item list (row height 0), with the event's format at the end of the menu.
CatalogWindowDescription events() {
    // Row height 0 makes this window an item list rather than a grid.
    CatalogWindowDescription d = describe<EventsModel, EventsTraits, EventEditor>(
        Catalogs::events(), {"FormEpreuves", "ListViewEpreuves", "PopupMenuEpreuve"},
        {QStringLiteral("Epreuves"), QStringLiteral("Liste des épreuves de tir sportif"),
         QStringLiteral("Epreuves de tir sportif")},
        {command("ActionAddEpreuve", "PopupMenuAddEpreuve", QStringLiteral("Ajouter une épreuve"),
                 QStringLiteral("Ajouter une épreuve de tir sportif")),
         command("ActionEditEpreuve", "PopupMenuEditEpreuve", QStringLiteral("Modifier une épreuve"),
                 QStringLiteral("Modifier une épreuve de tir sportif")),
         command("ActionDellEpreuve", "PopupMenuDellEpreuve", QStringLiteral("Supprimer une épreuve"),
                 QStringLiteral("Supprimer une épreuve de tir sportif"))},
        QSize(608, 600), 0);
    // The selected row's text is passed on as the event's name to the format dialog, together with
    // its key.
    d.extra = CatalogExtraCommand{"PopupMenuFormatEpreuve", QStringLiteral("Format de l'épreuve…"),
                                  [](Logbook& logbook, QWidget* window, int key, const QString& name) {
                                      FormatDialog::edit(logbook, window, key, name);
                                  }};
    return d;
}

} // namespace

// Each constructor builds its description afresh; CatalogWindow keeps its own const copy in
// description_, so the temporary may end after the call.
AmmunitionCatalog::AmmunitionCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, ammunition(), parent) {}

OpticsCatalog::OpticsCatalog(Logbook& logbook, QWidget* parent) : CatalogWindow(logbook, optics(), parent) {}

RangesCatalog::RangesCatalog(Logbook& logbook, QWidget* parent) : CatalogWindow(logbook, ranges(), parent) {}

EventsCatalog::EventsCatalog(Logbook& logbook, QWidget* parent) : CatalogWindow(logbook, events(), parent) {}
