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

bool range(Logbook& logbook, QWidget* parent) {
    RangeEditor editor(parent);
    return addCatalogEntry(logbook, editor, Catalogs::ranges()) != AddOutcome::Cancelled;
}

bool event(Logbook& logbook, QWidget* parent) {
    EventEditor editor(parent);
    return addCatalogEntry(logbook, editor, Catalogs::events()) != AddOutcome::Cancelled;
}

bool ammunition(Logbook& logbook, QWidget* parent) {
    AmmunitionEditor editor(parent);
    return addCatalogEntry(logbook, editor, Catalogs::ammunition()) != AddOutcome::Cancelled;
}

bool optic(Logbook& logbook, QWidget* parent) {
    OpticEditor editor(parent);
    return addCatalogEntry(logbook, editor, Catalogs::optics()) != AddOutcome::Cancelled;
}

} // namespace QuickAdd
