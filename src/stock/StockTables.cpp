// SPDX-License-Identifier: GPL-3.0-or-later
// The stock's tables: looking for them, creating them, and clearing one ammunition's rows.
#include "StockTables.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/Tables.h"

#include <iterator>

namespace {

// kDelete follows this order, so deleteAmmunition pairs kTables[i] with kDelete[i]; adding a table
// means adding its definition and its delete in the same place.
const char* const kTables[] = {"T_ACHATS", "T_INVENTAIRES", "T_SEUILS"};

// The same definitions as the template's, so that a logbook that gets them later has the same.
const char* const kCreate[] = {
    R"(CREATE TABLE IF NOT EXISTS T_ACHATS (
           F_idx          INTEGER PRIMARY KEY AUTOINCREMENT,
           F_date         REAL NOT NULL,
           F_idmunition   INTEGER NOT NULL,
           F_quantite     INTEGER NOT NULL,
           F_prixtotal    REAL,
           F_fournisseur  VARCHAR(100),
           F_lot          VARCHAR(40),
           F_observations VARCHAR(150)))",
    R"(CREATE TABLE IF NOT EXISTS T_INVENTAIRES (
           F_idx        INTEGER PRIMARY KEY AUTOINCREMENT,
           F_date       REAL NOT NULL,
           F_idmunition INTEGER NOT NULL,
           F_quantite   INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS T_SEUILS (
           F_idmunition INTEGER PRIMARY KEY,
           F_seuil      INTEGER NOT NULL))",
};

const char* const kDelete[] = {
    "DELETE FROM T_ACHATS WHERE F_idmunition = :idmunition",
    "DELETE FROM T_INVENTAIRES WHERE F_idmunition = :idmunition",
    "DELETE FROM T_SEUILS WHERE F_idmunition = :idmunition",
};

} // namespace

namespace StockTables {

// Stops at the first missing table, so a logbook holding only one or two of the three counts as
// having none.
bool exist(Query& query) {
    for (const char* table : kTables)
        if (!Tables::exists(query, table))
            return false;
    return true;
}

void create(Query& query) {
    Tables::create(query, kCreate);
}

// Each table is checked on its own. On a logbook holding only some of them, the rows of those are
// deleted and the missing ones are skipped without error.
void deleteAmmunition(Query& query, int ammunition) {
    for (size_t i = 0; i < std::size(kTables); ++i) {
        if (!Tables::exists(query, kTables[i]))
            continue;
        // The SQL is set again for each table before binding, because every statement deletes from
        // a different table.
        query.setSql(QString::fromLatin1(kDelete[i]));
        query.bindInt("idmunition", ammunition);
        query.exec();
    }
}

bool hasRecords(Query& query, int ammunition) {
    // All three must exist: with only some of them present this answers false, even if those hold
    // rows for the ammunition.
    if (!exist(query))
        return false;
    ReadGuard read{query};
    query.setSql(QStringLiteral(R"(
        SELECT EXISTS (SELECT 1 FROM T_ACHATS WHERE F_idmunition = :idmunition)
            OR EXISTS (SELECT 1 FROM T_INVENTAIRES WHERE F_idmunition = :idmunition)
            OR EXISTS (SELECT 1 FROM T_SEUILS WHERE F_idmunition = :idmunition))"));
    query.bindInt("idmunition", ammunition);
    query.open();
    // The three EXISTS joined by OR give a single row whose value is nonzero when any table has a
    // row for the ammunition. An empty result also reads as false.
    return !query.eof() && query.intAt(0) != 0;
}

} // namespace StockTables
