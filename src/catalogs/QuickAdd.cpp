#include "QuickAdd.h"

#include "CatalogRecords.h"
#include "TFormAddEpreuve.h"
#include "TFormAddMunitions.h"
#include "TFormAddOptic.h"
#include "TFormAddStands.h"

// The same dialog and the same write as the catalog window's add command. Once the entry is
// confirmed the caller refills its own list, also after a failed insert (reported here), so the
// list always shows what the catalog holds.
namespace QuickAdd {

bool Stand(TDataModule1& dataModule, QWidget* parent) {
    TFormAddStands editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Stands()) != AddOutcome::Cancelled;
}

bool Epreuve(TDataModule1& dataModule, QWidget* parent) {
    TFormAddEpreuve editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Epreuves()) != AddOutcome::Cancelled;
}

bool Munition(TDataModule1& dataModule, QWidget* parent) {
    TFormAddMunitions editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Munitions()) != AddOutcome::Cancelled;
}

bool Optique(TDataModule1& dataModule, QWidget* parent) {
    TFormAddOptic editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Optiques()) != AddOutcome::Cancelled;
}

} // namespace QuickAdd
