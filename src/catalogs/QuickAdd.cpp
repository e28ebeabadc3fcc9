#include "QuickAdd.h"

// Placeholder until the catalog editors exist: nothing is added.
namespace QuickAdd {
bool Stand(TDataModule1&, QWidget*) { return false; }
bool Epreuve(TDataModule1&, QWidget*) { return false; }
bool Munition(TDataModule1&, QWidget*) { return false; }
bool Optique(TDataModule1&, QWidget*) { return false; }
} // namespace QuickAdd
