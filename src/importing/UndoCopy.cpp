// SPDX-License-Identifier: GPL-3.0-or-later
// The undo of an import or a merge: the dated copy put back, after a question.
#include "UndoCopy.h"

#include "ImportingText.h"
#include "data/Backup.h"
#include "data/Logbook.h"
#include "widgets/Seam.h"

namespace UndoCopy {

bool restore(Logbook& logbook, const QString& copyPath, const QString& question) {
    if (copyPath.isEmpty() || !prompt().confirm(question))
        return false;
    QString error;
    if (!restoreDatabase(logbook.connection(), copyPath, &error)) {
        prompt().error(ImportingText::RestoreFailed.arg(copyPath, error));
        return false;
    }
    return true;
}

} // namespace UndoCopy
