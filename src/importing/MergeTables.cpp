// SPDX-License-Identifier: GPL-3.0-or-later
// The merge's table of tables.
#include "MergeTables.h"

#include "documents/Documents.h"
#include "register/RegisterTables.h"
#include "scores/ScoreStore.h"
#include "stock/StockTables.h"
#include "weaponfile/WeaponFile.h"

namespace MergeTables {

const std::vector<Table>& all() {
    static const std::vector<Table> tables{
        {"T_ARMES", "Armes", "F_idx", {}, "%1.F_marque || ' - ' || %1.F_modele", nullptr, nullptr, {}},
        {"T_MUNITIONS",
         "Munitions",
         "F_idx",
         {},
         "%1.F_fabriquant || ' - ' || %1.F_reference",
         nullptr,
         nullptr,
         {}},
        {"T_OPTIQUES", "Optiques", "F_idx", {}, "%1.F_marque || ' - ' || %1.F_modele", nullptr, nullptr, {}},
        {"T_STANDS", "Lieux", "F_idx", {}, "%1.F_name", nullptr, nullptr, {}},
        {"T_EPREUVES", "Épreuves", "F_idx", {}, "%1.F_epreuve", nullptr, nullptr, {}},
        // Same weapon, same day, same shots, same ammunition. The day is compared as a range of
        // stored values, so the weapon and day index is used; the ammunition is kept off its own
        // index (the unary +), which the planner would otherwise pick and read hundreds of rows.
        {"T_SESSIONS",
         "Séances",
         "F_idx",
         {{"F_idarme", "T_ARMES", true},
          {"F_idmunition", "T_MUNITIONS", false},
          {"F_idstand", "T_STANDS", false},
          {"F_idepreuve", "T_EPREUVES", false},
          {"F_idoptique", "T_OPTIQUES", false}},
         nullptr,
         "E.F_idarme = {F_idarme} AND E.F_date >= CAST(O.F_date - 0.5 AS INTEGER) + 0.5 "
         "AND E.F_date < CAST(O.F_date - 0.5 AS INTEGER) + 1.5 AND E.F_tirs IS O.F_tirs "
         "AND +E.F_idmunition IS {F_idmunition}",
         nullptr,
         {}},
        {"T_NOTES", "Notes", "F_idx", {}, "%1.F_name", "E.F_date IS O.F_date", nullptr, {}},
        {"T_CONTROLES",
         "Contrôles",
         "F_idx",
         {{"F_idsession", "T_SESSIONS", true}},
         nullptr,
         "E.F_idsession = {F_idsession}",
         &RegisterTables::create,
         {}},
        {"T_AUTORISATIONS",
         "Autorisations",
         "F_idx",
         {{"F_idarme", "T_ARMES", false}},
         nullptr,
         "E.F_libelle IS O.F_libelle AND E.F_idarme IS {F_idarme} AND E.F_datedebut IS O.F_datedebut "
         "AND E.F_datefin IS O.F_datefin",
         &RegisterTables::create,
         {"F_idarme", "F_libelle"}},
        // A document is the same when it hangs on the same weapon or session and holds the same
        // file under the same name.
        {"T_DOCUMENTS",
         "Documents",
         "F_idx",
         {{"F_idarme", "T_ARMES", false}, {"F_idsession", "T_SESSIONS", false}},
         nullptr,
         "E.F_idarme IS {F_idarme} AND E.F_idsession IS {F_idsession} AND E.F_genre IS O.F_genre "
         "AND E.F_nom IS O.F_nom AND E.F_taille IS O.F_taille AND E.F_contenu IS O.F_contenu",
         &Documents::createTable,
         {"F_idarme", "F_idsession", "F_taille"}},
        // The ammunition stock: purchases and counts the same in every column, one threshold per
        // ammunition (this logbook's is kept).
        {"T_ACHATS",
         "Achats de munitions",
         "F_idx",
         {{"F_idmunition", "T_MUNITIONS", true}},
         nullptr,
         "E.F_date IS O.F_date AND E.F_idmunition = {F_idmunition} AND E.F_quantite IS O.F_quantite "
         "AND E.F_prixtotal IS O.F_prixtotal AND E.F_fournisseur IS O.F_fournisseur AND E.F_lot IS O.F_lot",
         &StockTables::create,
         {"F_idmunition", "F_date"}},
        {"T_INVENTAIRES",
         "Comptages de munitions",
         "F_idx",
         {{"F_idmunition", "T_MUNITIONS", true}},
         nullptr,
         "E.F_date IS O.F_date AND E.F_idmunition = {F_idmunition} AND E.F_quantite IS O.F_quantite",
         &StockTables::create,
         {"F_idmunition", "F_date"}},
        {"T_SEUILS",
         "Seuils d'alerte",
         nullptr,
         {{"F_idmunition", "T_MUNITIONS", true}},
         nullptr,
         "E.F_idmunition = {F_idmunition}",
         &StockTables::create,
         {}},
        // A weapon's file comes only to a weapon that has none here: this logbook's is kept whole.
        {"T_FICHES",
         "Fiches des armes",
         nullptr,
         {{"F_idarme", "T_ARMES", true}},
         nullptr,
         "E.F_idarme = {F_idarme}",
         &WeaponFile::createTable,
         {}},
        // Scores: one format per event (this logbook's is kept), a session's series by their
        // number, its groups the same in every column.
        {"T_FORMATS",
         "Formats des épreuves",
         nullptr,
         {{"F_idepreuve", "T_EPREUVES", true}},
         nullptr,
         "E.F_idepreuve = {F_idepreuve}",
         &ScoreStore::createTables,
         {}},
        {"T_SCORES",
         "Séries",
         "F_idx",
         {{"F_idsession", "T_SESSIONS", true}},
         nullptr,
         "E.F_idsession = {F_idsession} AND E.F_serie = O.F_serie",
         &ScoreStore::createTables,
         {}},
        {"T_GROUPEMENTS",
         "Groupements",
         "F_idx",
         {{"F_idsession", "T_SESSIONS", true}},
         nullptr,
         "E.F_idsession = {F_idsession} AND E.F_distance IS O.F_distance AND E.F_taille IS O.F_taille "
         "AND E.F_coups IS O.F_coups",
         &ScoreStore::createTables,
         {"F_idsession"}},
        // The shooter's file: a value this logbook already has is kept.
        {"T_TIREUR",
         "Fiche du tireur",
         nullptr,
         {},
         nullptr,
         "E.F_cle = O.F_cle",
         &RegisterTables::create,
         {}},
    };
    return tables;
}

} // namespace MergeTables
