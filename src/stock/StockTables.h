// SPDX-License-Identifier: GPL-3.0-or-later
// StockTables: the three tables of the ammunition stock, and when they exist.
#pragma once

class Query;

// T_ACHATS, T_INVENTAIRES and T_SEUILS. New logbooks have them from the template; an older logbook
// gets them from the first write of the stock, inside that write's transaction, so opening or
// reading a logbook never changes it.
namespace StockTables {

// True when the logbook holds all three. One read per table; closes its result.
bool exist(Query& query);

// Creates those that are missing. Runs inside the caller's write.
void create(Query& query);

// Deletes the purchases, counts and threshold of one ammunition (the catalog deleting it). Runs
// inside the caller's write; nothing to do on a logbook without the tables.
void deleteAmmunition(Query& query, int ammunition);

// True when one ammunition has a purchase, a count or a threshold. Nothing without the tables.
bool hasRecords(Query& query, int ammunition);

} // namespace StockTables
