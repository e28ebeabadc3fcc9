#pragma once

class QWidget;
class Logbook;

// Adding a catalog entry from elsewhere (the session editor): each opens the catalog's own editor
// dialog in its add form and stores the entry exactly as that catalog's add command does.
// True once the entry was confirmed, stored or refused by the database (the error is shown
// here); the caller then refills its list. False when the user cancelled: nothing changes.
namespace QuickAdd {
bool range(Logbook& dataModule, QWidget* parent);
bool event(Logbook& dataModule, QWidget* parent);
bool ammunition(Logbook& dataModule, QWidget* parent);
bool optic(Logbook& dataModule, QWidget* parent);
} // namespace QuickAdd
