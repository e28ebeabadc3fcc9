// SPDX-License-Identifier: GPL-3.0-or-later
// What a merge adds, read inside its write from the maps of keys it made: the new weapons and
// the weapons of this logbook whose sessions theirs repeat, the notes, the sessions by weapon.
#pragma once

#include "LogbookMerge.h"

#include <QSet>

class Query;

namespace MergeDetail {

// Reads the detail once every table is merged, before the maps (temp.fus_<table>) are dropped;
// `mapped` holds the tables that have one.
LogbookMerge::Detail read(Query& query, const QSet<QString>& mapped);

// The detail in words, a line each.
QString report(const LogbookMerge::Detail& detail);

} // namespace MergeDetail
