// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures of the weapon's file, the search in the weapons reference and the rack.
#pragma once

class MainWindow;
class QString;
class QWidget;

namespace WeaponFileShots {

// Each fills our copy of the demo logbook as the picture needs, and shows its window.
QWidget* weaponFile(MainWindow& main);
// The reference made from a few lines written in `folder`.
QWidget* rgaSearch(const QString& folder);
QWidget* rack(MainWindow& main);

} // namespace WeaponFileShots
