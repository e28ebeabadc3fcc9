// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Adding a catalog entry from the session editor.

class QWidget;
class Logbook;

// Each opens the catalog's own editor dialog in its add form and stores the entry exactly as that catalog's
// add command does. True once the entry was confirmed, stored or refused by the database (the error is shown
// here); the caller then refills its list. False when the user cancelled: nothing changes.
namespace QuickAdd {
bool range(Logbook& logbook, QWidget* parent);
bool event(Logbook& logbook, QWidget* parent);
bool ammunition(Logbook& logbook, QWidget* parent);
bool optic(Logbook& logbook, QWidget* parent);
} // namespace QuickAdd
