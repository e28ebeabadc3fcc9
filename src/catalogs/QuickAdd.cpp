#include "QuickAdd.h"

#include "CatalogRecords.h"
#include "EventEditor.h"
#include "AmmunitionEditor.h"
#include "OpticEditor.h"
#include "RangeEditor.h"

// The same dialog and the same write as the catalog window's add command. Once the entry is
// confirmed the caller refills its own list, also after a failed insert (reported here), so the
// list always shows what the catalog holds.
namespace QuickAdd {

bool range(Logbook& dataModule, QWidget* parent) {
    RangeEditor editor(parent);
    return addCatalogEntry(dataModule, editor, Catalogs::ranges()) != AddOutcome::Cancelled;
}

bool event(Logbook& dataModule, QWidget* parent) {
    EventEditor editor(parent);
    return addCatalogEntry(dataModule, editor, Catalogs::events()) != AddOutcome::Cancelled;
}

bool ammunition(Logbook& dataModule, QWidget* parent) {
    AmmunitionEditor editor(parent);
    return addCatalogEntry(dataModule, editor, Catalogs::ammunition()) != AddOutcome::Cancelled;
}

bool optic(Logbook& dataModule, QWidget* parent) {
    OpticEditor editor(parent);
    return addCatalogEntry(dataModule, editor, Catalogs::optics()) != AddOutcome::Cancelled;
}

} // namespace QuickAdd
