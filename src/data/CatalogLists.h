// SPDX-License-Identifier: GPL-3.0-or-later
// CatalogLists: the catalog rows offered by the editors' drop-down lists.
#pragma once

#include <QString>

#include <vector>

class Query;

// The catalog rows offered by the editors' drop-down lists: key and label, in the catalog's order.
namespace CatalogLists {

struct Item {
    int key = 0;
    QString text;
};

// A list's statement and the column that labels its items.
struct Source {
    const char* sql;
    const char* textColumn;
};

extern const Source Ranges;     // F_name
extern const Source Events;     // F_epreuve
extern const Source Ammunition; // maker " - " reference
extern const Source Optics;     // make " - " model

// Runs one of the statements above; the result is closed in every case.
std::vector<Item> read(Query& query, const Source& source);

} // namespace CatalogLists
