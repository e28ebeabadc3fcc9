// SPDX-License-Identifier: GPL-3.0-or-later
// Putting back the dated copy that an import or a merge made, for their windows' undo button.
#pragma once

#include <QString>

class Logbook;

namespace UndoCopy {

// Asks `question`, then puts the copy at `copyPath` back over the logbook; an error says which
// copy could not be put back and why. True when the logbook is the copy again.
bool restore(Logbook& logbook, const QString& copyPath, const QString& question);

} // namespace UndoCopy
