// SPDX-License-Identifier: GPL-3.0-or-later
// One table of a merge, on the connection to which the other logbook is attached as "autre".
#pragma once

#include "LogbookMerge.h"
#include "MergeTables.h"
#include "data/Database.h"

#include <QSet>
#include <QStringList>

namespace MergeStep {

// Merges one table, inside the merge's write. `mapped` holds the tables whose keys have a map
// (temp.fus_<table>: the other's key, this logbook's, whether the row is new), and gets this one;
// the temporary tables made are added to `temporary`, for the caller to drop. The weapons of
// `matches` are taken for the ones they name.
LogbookMerge::TableCount mergeTable(Query& query, const MergeTables::Table& t, QSet<QString>& mapped,
                                    QStringList& temporary, const LogbookMerge::WeaponMatches& matches);

void runSql(Query& query, const QString& sql);

} // namespace MergeStep
