#include "QuickAdd.h"

#include "CatalogRecords.h"
#include "TFormAddEpreuve.h"
#include "TFormAddMunitions.h"
#include "TFormAddOptic.h"
#include "TFormAddStands.h"

// The same dialog and the same write as the catalog window's add command; the caller refills
// its own list afterwards.
namespace QuickAdd {

bool Stand(TDataModule1& dataModule, QWidget* parent) {
    TFormAddStands editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Stands()) == AddOutcome::Inserted;
}

bool Epreuve(TDataModule1& dataModule, QWidget* parent) {
    TFormAddEpreuve editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Epreuves()) == AddOutcome::Inserted;
}

bool Munition(TDataModule1& dataModule, QWidget* parent) {
    TFormAddMunitions editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Munitions()) == AddOutcome::Inserted;
}

bool Optique(TDataModule1& dataModule, QWidget* parent) {
    TFormAddOptic editor(parent);
    return AddCatalogEntry(dataModule, editor, Catalogs::Optiques()) == AddOutcome::Inserted;
}

} // namespace QuickAdd
