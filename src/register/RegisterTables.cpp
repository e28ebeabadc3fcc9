// SPDX-License-Identifier: GPL-3.0-or-later
// The register's tables: looking for them and creating them.
#include "RegisterTables.h"

#include "data/Database.h"
#include "data/Tables.h"

namespace {

// The same definitions as the template's, so that a logbook that gets them later has the same.
const char* const kCreate[] = {
    "CREATE TABLE IF NOT EXISTS T_CONTROLES (F_idx INTEGER PRIMARY KEY AUTOINCREMENT, "
    "F_idsession INTEGER NOT NULL UNIQUE, F_controleur VARCHAR(60) NOT NULL, F_club VARCHAR(100), "
    "F_observations VARCHAR(150))",
    "CREATE TABLE IF NOT EXISTS T_TIREUR (F_cle VARCHAR(40) PRIMARY KEY, F_valeur TEXT)",
    "CREATE TABLE IF NOT EXISTS T_AUTORISATIONS (F_idx INTEGER PRIMARY KEY AUTOINCREMENT, "
    "F_libelle VARCHAR(100) NOT NULL, F_idarme INTEGER NOT NULL DEFAULT -1, F_datedebut REAL NOT NULL, "
    "F_datefin REAL NOT NULL)",
};

} // namespace

namespace RegisterTables {

bool exists(Query& query, const char* table) {
    return Tables::exists(query, table);
}

void create(Query& query) {
    Tables::create(query, kCreate);
}

} // namespace RegisterTables
