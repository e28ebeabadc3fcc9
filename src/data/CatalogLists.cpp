// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog lists' statements.
#include "CatalogLists.h"

#include "ReadGuard.h"

namespace CatalogLists {

// Holds the statements for the four catalog lists and runs any one of them. Each statement selects
// F_idx and one label column. read() returns key/label items in the order set by the statement's
// ORDER BY.
const Source Ranges{"SELECT F_idx, F_name FROM T_STANDS ORDER BY F_name", "F_name"};
const Source Events{"SELECT F_idx, F_epreuve FROM T_EPREUVES ORDER BY F_epreuve", "F_epreuve"};
const Source Ammunition{
    "SELECT F_idx, F_fabriquant || ' - ' || F_reference AS Munition FROM T_MUNITIONS ORDER BY "
    "F_fabriquant, F_reference",
    "Munition"};
const Source Optics{
    "SELECT F_idx, F_marque || ' - ' || F_modele AS Optique FROM T_OPTIQUES ORDER BY F_marque, "
    "F_modele",
    "Optique"};

std::vector<Item> read(Query& query, const Source& source) {
    ReadGuard guard{query};
    query.setSql(QString::fromUtf8(source.sql));
    query.open();
    // Columns are looked up by name, so each statement must give its label the name in textColumn,
    // hence the AS aliases on the joined labels.
    const int key = query.column("F_idx");
    const int text = query.column(source.textColumn);
    std::vector<Item> items;
    for (; !query.eof(); query.next())
        items.push_back({query.intAt(key), query.textAt(text)});
    return items;
}

} // namespace CatalogLists
