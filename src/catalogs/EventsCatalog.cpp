// SPDX-License-Identifier: GPL-3.0-or-later
// The event catalog window: its names, texts, size, list and editor.

#include "EventsCatalog.h"

#include "CatalogModel.h"

#include "EventEditor.h"

#include "scores/FormatDialog.h"

namespace {

// Every text of the window.
namespace Text {
const QString Category = QStringLiteral("Epreuves");
const QString Caption = QStringLiteral("Liste des épreuves de tir sportif");
const QString ToolBarCaption = QStringLiteral("Epreuves de tir sportif");
const QString Add = QStringLiteral("Ajouter une épreuve");
const QString AddHint = QStringLiteral("Ajouter une épreuve de tir sportif");
const QString Edit = QStringLiteral("Modifier une épreuve");
const QString EditHint = QStringLiteral("Modifier une épreuve de tir sportif");
const QString Remove = QStringLiteral("Supprimer une épreuve");
const QString RemoveHint = QStringLiteral("Supprimer une épreuve de tir sportif");
const QString Format = QStringLiteral("Format de l'épreuve…");
} // namespace Text

// What makes this catalog's window: its names, texts, size, list and editor.
CatalogWindowDescription description() {
    // Built field by field to the same values as the events description in the list-window design:
    // names, texts, client size 608×600 and row height 0.
    CatalogWindowDescription d;
    d.catalog = &Catalogs::events();
    d.windowName = "FormEpreuves";
    d.listName = "ListViewEpreuves";
    d.popupName = "PopupMenuEpreuve";
    d.category = Text::Category;
    d.caption = Text::Caption;
    d.toolBarCaption = Text::ToolBarCaption;
    // Aggregate order is action name, pop-up item name, caption, hint, button hint, so the tool
    // button repeats the short caption while the action shows the longer hint.
    d.add = {"ActionAddEpreuve", "PopupMenuAddEpreuve", Text::Add, Text::AddHint, Text::Add};
    d.edit = {"ActionEditEpreuve", "PopupMenuEditEpreuve", Text::Edit, Text::EditHint, Text::Edit};
    d.remove = {"ActionDellEpreuve", "PopupMenuDellEpreuve", Text::Remove, Text::RemoveHint, Text::Remove};
    d.client = QSize(608, 600);
    // 0 makes the window an item list: one-line rows, none chosen after a load.
    d.rowHeight = 0;
    d.newModel = [](QObject* parent) -> CatalogModel* {
        return new EventsModel(EventsTraits::columns(), parent);
    };
    d.newEditor = [](QWidget* parent) -> std::unique_ptr<CatalogEditor> {
        return std::make_unique<EventEditor>(parent);
    };
    // The last pop-up item opens the format dialog for the selected event, with its key and its
    // row text as the name.
    d.extra = CatalogExtraCommand{"PopupMenuFormatEpreuve", Text::Format,
                                  [](Logbook& logbook, QWidget* window, int key, const QString& name) {
                                      FormatDialog::edit(logbook, window, key, name);
                                  }};
    return d;
}

} // namespace

// CatalogWindow copies the description, so the temporary returned here can end after the call.
EventsCatalog::EventsCatalog(Logbook& logbook, QWidget* parent)
    : CatalogWindow(logbook, description(), parent) {}
