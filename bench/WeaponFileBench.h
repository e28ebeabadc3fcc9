// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark lines of the weapons reference: reading its export, and one keystroke of its search.
#pragma once

class QString;

namespace WeaponFileBench {

// Prints "NAME: ours X ms, bare Y ms, ratio R" for reading 60 000 lines of an export against a
// bare loop of the same inserts, and for a search keystroke on 60 000 models against the same
// statement run bare. Works in `folder`.
void run(const QString& folder, int runs);

} // namespace WeaponFileBench
