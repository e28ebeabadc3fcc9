#pragma once

class QWidget;
class TDataModule1;

// Adding a catalog entry from elsewhere (the session editor): each opens the catalog's own editor
// dialog in its add form and stores the entry exactly as that catalog's add command does.
// True once the entry was confirmed, stored or refused by the database (the error is shown
// here); the caller then refills its list. False when the user cancelled: nothing changes.
namespace QuickAdd {
bool Stand(TDataModule1& dataModule, QWidget* parent);
bool Epreuve(TDataModule1& dataModule, QWidget* parent);
bool Munition(TDataModule1& dataModule, QWidget* parent);
bool Optique(TDataModule1& dataModule, QWidget* parent);
} // namespace QuickAdd
