// SPDX-License-Identifier: GPL-3.0-or-later
// The quick-add commands of the session editor, one per catalog.

#include "QuickAdd.h"

#include "AmmunitionEditor.h"
#include "CatalogRecords.h"
#include "EventEditor.h"
#include "OpticEditor.h"
#include "RangeEditor.h"

// The same dialog and the same write as the catalog window's add command. Once the entry is
// confirmed the caller refills its own list, also after a failed insert (reported here), so the
// list always shows what the catalog holds.
namespace QuickAdd {

namespace {
template <class Editor> bool add(Logbook& logbook, QWidget* parent, const CatalogInfo& catalog) {
    Editor editor(parent);
    return addCatalogEntry(logbook, editor, catalog) != AddOutcome::Cancelled;
}
} // namespace

bool range(Logbook& logbook, QWidget* parent) {
    return add<RangeEditor>(logbook, parent, Catalogs::ranges());
}

bool event(Logbook& logbook, QWidget* parent) {
    return add<EventEditor>(logbook, parent, Catalogs::events());
}

bool ammunition(Logbook& logbook, QWidget* parent) {
    return add<AmmunitionEditor>(logbook, parent, Catalogs::ammunition());
}

bool optic(Logbook& logbook, QWidget* parent) {
    return add<OpticEditor>(logbook, parent, Catalogs::optics());
}

} // namespace QuickAdd
