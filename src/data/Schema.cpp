// SPDX-License-Identifier: GPL-3.0-or-later
// The description of every table of a logbook. template.sql builds the template from the same
// definitions; a test holds the two together.
#include "Schema.h"

#include <stdexcept>

namespace Schema {

namespace {

using F = Feature;
// Short spellings for the list below; Cascade and Clear fill a reference's third value.
constexpr OnDelete Cascade = OnDelete::Cascade;
constexpr OnDelete Clear = OnDelete::Clear;
// NotNull and Nullable fill a column's third value, so an entry reads like its SQL; Nullable is
// false, which createStatement() turns into no NOT NULL clause at all.
constexpr bool NotNull = true;
constexpr bool Nullable = false;
// MayBeEmpty and Required fill a reference's last value, and Required is false. Each MayBeEmpty
// link below is also a column whose default is -1, as F_idmunition of T_SESSIONS.
constexpr bool MayBeEmpty = true;
constexpr bool Required = false;

// Each entry gives, in order, the table's name, its label, the Feature it belongs to, a flag, its
// columns with the key first, then three lists of column names with the references between the
// first and the second. The flag is false only for T_SEUILS, T_FICHES, T_FORMATS and T_TIREUR,
// whose key is another table's key or a text key. Every table a reference names stands earlier in
// the list than the table that refers to it. Dates are REAL, and a default is SQL text, "''" being
// an empty string.
const std::vector<Table> kTables{
    {"T_ARMES",
     "Armes",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_marque", "TEXT", NotNull, "''"},
      {"F_modele", "TEXT", NotNull, "''"},
      {"F_type", "TEXT", Nullable, "''"},
      {"F_calibre", "TEXT", Nullable, "''"},
      {"F_dateachat", "REAL"},
      {"F_longueurcanon", "INTEGER", Nullable, "0"},
      {"F_pasrayures", "INTEGER", Nullable, "0"},
      {"F_optique", "INTEGER", Nullable, "0"},
      {"F_mds", "INTEGER", Nullable, "0"},
      {"F_maxtirdecuivrant", "INTEGER", Nullable, "0"},
      {"F_maxtirdecarbonant", "INTEGER", Nullable, "0"},
      {"F_maxtirmoderateur", "INTEGER", Nullable, "0"},
      {"F_rang", "TEXT", Nullable, "'A'"},
      {"F_color", "INTEGER", Nullable, "8421504"},
      {"F_observations", "TEXT", Nullable, "''"}},
     {},
     {},
     {"F_marque", "F_modele"},
     {}},
    {"T_MUNITIONS",
     "Munitions",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_fabriquant", "TEXT", Nullable, "''"},
      {"F_reference", "TEXT", Nullable, "''"},
      {"F_calibre", "TEXT", Nullable, "''"},
      {"F_poidsballe", "REAL", Nullable, "0"},
      {"F_velocite", "REAL", Nullable, "0"},
      {"F_balistique", "REAL", Nullable, "0"},
      {"F_energie", "INTEGER", Nullable, "0"},
      {"F_balle", "TEXT", Nullable, "''"},
      {"F_typeballe", "TEXT", Nullable, "''"},
      {"F_amorce", "TEXT", Nullable, "''"},
      {"F_poudre", "TEXT", Nullable, "''"},
      {"F_poidspoudre", "REAL", Nullable, "0"},
      {"F_longueurtotale", "REAL", Nullable, "0"},
      {"F_longueuretui", "REAL", Nullable, "0"},
      {"F_prixunitaire", "REAL", Nullable, "0"},
      {"F_fcttrainee", "TEXT", Nullable, "'G1'"}},
     {},
     {},
     {"F_fabriquant", "F_reference"},
     {}},
    {"T_OPTIQUES",
     "Optiques",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_marque", "TEXT", Nullable, "''"},
      {"F_modele", "TEXT", Nullable, "''"},
      {"F_hauteur", "INTEGER", Nullable, "0"},
      {"F_zoom", "TEXT", Nullable, "''"},
      {"F_dateachat", "REAL"},
      {"F_reticule", "TEXT", Nullable, "''"},
      {"F_planfocal", "TEXT", Nullable, "''"},
      {"F_illumination", "INTEGER", Nullable, "0"},
      {"F_typereglage", "TEXT", Nullable, "'MOA'"},
      {"F_valeurreglage100", "TEXT", Nullable, "''"}},
     {},
     {},
     {"F_marque", "F_modele"},
     {}},
    {"T_STANDS",
     "Lieux",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_name", "TEXT", Nullable, "''"},
      {"F_adresse", "TEXT", Nullable, "''"},
      {"F_departement", "INTEGER", Nullable, "0"},
      {"F_ville", "TEXT", Nullable, "''"},
      {"F_pays", "TEXT", Nullable, "''"},
      {"F_telephone", "TEXT", Nullable, "''"}},
     {},
     {},
     {"F_name"},
     {}},
    {"T_EPREUVES",
     "Épreuves",
     F::Base,
     true,
     {{"F_idx", "INTEGER"}, {"F_epreuve", "TEXT", Nullable, "''"}},
     {},
     {},
     {"F_epreuve"},
     {}},
    // A session is the same by weapon, day, shots and ammunition: SessionLikeness.
    {"T_SESSIONS",
     "Séances",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_date", "REAL", NotNull},
      {"F_idarme", "INTEGER", NotNull},
      {"F_idmunition", "INTEGER", Nullable, "-1"},
      {"F_idstand", "INTEGER", Nullable, "-1"},
      {"F_idepreuve", "INTEGER", Nullable, "-1"},
      {"F_tirs", "INTEGER", Nullable, "0"},
      {"F_mds", "INTEGER", Nullable, "0"},
      {"F_idoptique", "INTEGER", Nullable, "-1"},
      {"F_decuivrant", "INTEGER", Nullable, "0"},
      {"F_decarbonnant", "INTEGER", Nullable, "0"},
      {"F_cleanemds", "INTEGER", Nullable, "0"},
      {"F_meteo", "TEXT", Nullable, "''"},
      {"F_temperature", "TEXT", Nullable, "''"},
      {"F_vent", "TEXT", Nullable, "''"},
      {"F_resultat", "TEXT", Nullable, "''"}},
     {},
     {{"F_idarme", "T_ARMES", Cascade, Required},
      {"F_idmunition", "T_MUNITIONS", Clear, MayBeEmpty},
      {"F_idstand", "T_STANDS", Clear, MayBeEmpty},
      {"F_idepreuve", "T_EPREUVES", Clear, MayBeEmpty},
      {"F_idoptique", "T_OPTIQUES", Clear, MayBeEmpty}},
     {},
     {"F_idarme", "F_date", "F_tirs", "F_idmunition"}},
    {"T_NOTES",
     "Notes",
     F::Base,
     true,
     {{"F_idx", "INTEGER"},
      {"F_name", "TEXT", Nullable, "''"},
      {"F_note", "TEXT", Nullable, "''"},
      {"F_epingle", "INTEGER", Nullable, "0"},
      {"F_date", "REAL"}},
     {},
     {},
     {"F_name"},
     {"F_date"}},
    {"T_CONTROLES",
     "Contrôles",
     F::Register,
     true,
     {{"F_idx", "INTEGER"},
      {"F_idsession", "INTEGER", NotNull, nullptr, true},
      {"F_controleur", "VARCHAR(60)", NotNull},
      {"F_club", "VARCHAR(100)"},
      {"F_observations", "VARCHAR(150)"}},
     {},
     {{"F_idsession", "T_SESSIONS", Cascade, Required}},
     {},
     {"F_idsession"}},
    // An authorisation outlives its weapon: it only loses the link.
    {"T_AUTORISATIONS",
     "Autorisations",
     F::Register,
     true,
     {{"F_idx", "INTEGER"},
      {"F_libelle", "VARCHAR(100)", NotNull},
      {"F_idarme", "INTEGER", NotNull, "-1"},
      {"F_datedebut", "REAL", NotNull},
      {"F_datefin", "REAL", NotNull}},
     {},
     {{"F_idarme", "T_ARMES", Clear, MayBeEmpty}},
     {},
     {"F_libelle", "F_idarme", "F_datedebut", "F_datefin"}},
    // The same document hangs on the same weapon or session and holds the same file under the
    // same name.
    {"T_DOCUMENTS",
     "Documents",
     F::Documents,
     true,
     {{"F_idx", "INTEGER"},
      {"F_idarme", "INTEGER", NotNull, "-1"},
      {"F_idsession", "INTEGER", NotNull, "-1"},
      {"F_genre", "VARCHAR(20)", NotNull},
      {"F_nom", "VARCHAR(200)", NotNull},
      {"F_date", "REAL"},
      {"F_mime", "VARCHAR(80)"},
      {"F_taille", "INTEGER", NotNull},
      {"F_contenu", "BLOB", NotNull}},
     {},
     {{"F_idarme", "T_ARMES", Cascade, MayBeEmpty}, {"F_idsession", "T_SESSIONS", Cascade, MayBeEmpty}},
     {},
     {"F_idarme", "F_idsession", "F_genre", "F_nom", "F_taille", "F_contenu"}},
    {"T_ACHATS",
     "Achats de munitions",
     F::Stock,
     true,
     {{"F_idx", "INTEGER"},
      {"F_date", "REAL", NotNull},
      {"F_idmunition", "INTEGER", NotNull},
      {"F_quantite", "INTEGER", NotNull},
      {"F_prixtotal", "REAL"},
      {"F_fournisseur", "VARCHAR(100)"},
      {"F_lot", "VARCHAR(40)"},
      {"F_observations", "VARCHAR(150)"}},
     {},
     {{"F_idmunition", "T_MUNITIONS", Cascade, Required}},
     {},
     {"F_date", "F_idmunition", "F_quantite", "F_prixtotal", "F_fournisseur", "F_lot"}},
    {"T_INVENTAIRES",
     "Comptages de munitions",
     F::Stock,
     true,
     {{"F_idx", "INTEGER"},
      {"F_date", "REAL", NotNull},
      {"F_idmunition", "INTEGER", NotNull},
      {"F_quantite", "INTEGER", NotNull}},
     {},
     {{"F_idmunition", "T_MUNITIONS", Cascade, Required}},
     {},
     {"F_date", "F_idmunition", "F_quantite"}},
    // One threshold per ammunition.
    {"T_SEUILS",
     "Seuils d'alerte",
     F::Stock,
     false,
     {{"F_idmunition", "INTEGER"}, {"F_seuil", "INTEGER", NotNull}},
     {},
     {{"F_idmunition", "T_MUNITIONS", Cascade, Required}},
     {},
     {"F_idmunition"}},
    // One file per weapon.
    {"T_FICHES",
     "Fiches des armes",
     F::WeaponFile,
     false,
     {{"F_idarme", "INTEGER"},
      {"F_categorie", "VARCHAR(20)"},
      {"F_refrga", "VARCHAR(12)"},
      {"F_numserie", "VARCHAR(60)"},
      {"F_numsia", "VARCHAR(40)"},
      {"F_statutsia", "CHAR(1)"},
      {"F_prixachat", "REAL"},
      {"F_vendeur", "VARCHAR(100)"},
      {"F_valeur", "REAL"},
      {"F_datecession", "REAL"},
      {"F_cessionnaire", "VARCHAR(100)"},
      {"F_observations", "VARCHAR(250)"}},
     {},
     {{"F_idarme", "T_ARMES", Cascade, Required}},
     {},
     {"F_idarme"}},
    // One format per event.
    {"T_FORMATS",
     "Formats des épreuves",
     F::Scores,
     false,
     {{"F_idepreuve", "INTEGER"},
      {"F_series", "INTEGER", NotNull},
      {"F_coups", "INTEGER", NotNull},
      {"F_decimal", "INTEGER", NotNull, "0"},
      {"F_maxcoup", "REAL", NotNull, "10"}},
     {},
     {{"F_idepreuve", "T_EPREUVES", Cascade, Required}},
     {},
     {"F_idepreuve"}},
    // A session's series, by their number.
    {"T_SCORES",
     "Séries",
     F::Scores,
     true,
     {{"F_idx", "INTEGER"},
      {"F_idsession", "INTEGER", NotNull},
      {"F_serie", "INTEGER", NotNull},
      {"F_points", "REAL", NotNull},
      {"F_mouches", "INTEGER", Nullable, "0"}},
     {"F_idsession", "F_serie"},
     {{"F_idsession", "T_SESSIONS", Cascade, Required}},
     {},
     {"F_idsession", "F_serie"}},
    {"T_GROUPEMENTS",
     "Groupements",
     F::Scores,
     true,
     {{"F_idx", "INTEGER"},
      {"F_idsession", "INTEGER", NotNull},
      {"F_distance", "REAL", NotNull},
      {"F_taille", "REAL", NotNull},
      {"F_coups", "INTEGER"}},
     {},
     {{"F_idsession", "T_SESSIONS", Cascade, Required}},
     {},
     {"F_idsession", "F_distance", "F_taille", "F_coups"}},
    // The shooter's file, one value per key.
    {"T_TIREUR",
     "Fiche du tireur",
     F::Register,
     false,
     {{"F_cle", "VARCHAR(40)"}, {"F_valeur", "TEXT"}},
     {},
     {},
     {},
     {"F_cle"}},
};

} // namespace

// Matches the name without regard to case and returns the first column so named, or nullptr. The
// pointer is into kTables, which is never changed, so it stays valid for the program's life.
const Column* Table::column(const QString& name) const {
    for (const Column& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Looks up the reference made by this table's column `name`, not the table it points to, without
// regard to case. It returns nullptr when that column links nowhere.
const Reference* Table::reference(const char* name) const {
    for (const Reference& r : references)
        if (qstricmp(r.column, name) == 0)
            return &r;
    return nullptr;
}

// Builds the statement from the columns alone, and references add no clause. The first column
// becomes the primary key, with AUTOINCREMENT when the table's autoincrement member is set. NOT
// NULL, DEFAULT and UNIQUE then follow in that order, so T_ARMES's second column reads "F_marque
// TEXT NOT NULL DEFAULT ''".
QString Table::createStatement() const {
    QStringList parts;
    for (const Column& c : columns) {
        QString part = QLatin1String(c.name) + QLatin1Char(' ') + QLatin1String(c.type);
        // Compares addresses, so only the first entry gets the key, not one merely equal to it.
        // The columns must not be empty, since front() has no element to return then.
        if (&c == &columns.front())
            part +=
                autoincrement ? QLatin1String(" PRIMARY KEY AUTOINCREMENT") : QLatin1String(" PRIMARY KEY");
        if (c.notNull)
            part += QLatin1String(" NOT NULL");
        // The default is inserted as written, so it must already be valid SQL: "''" gives DEFAULT
        // '' and "'A'" gives a quoted letter.
        if (c.defaultValue)
            part += QLatin1String(" DEFAULT ") + QLatin1String(c.defaultValue);
        // In the list above only F_idsession of T_CONTROLES sets this, allowing at most one check
        // per session.
        if (c.unique)
            part += QLatin1String(" UNIQUE");
        parts << part;
    }
    // The table-wide clause comes after every column. With F_idsession and F_serie listed it reads
    // "UNIQUE (F_idsession, F_serie)".
    if (!uniqueTogether.empty()) {
        QStringList together;
        for (const char* c : uniqueTogether)
            together << QLatin1String(c);
        parts << QLatin1String("UNIQUE (") + together.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    // IF NOT EXISTS leaves a table already in the logbook untouched, so running this on an older
    // logbook adds none of the columns it lacks.
    return QLatin1String("CREATE TABLE IF NOT EXISTS ") + QLatin1String(name) + QLatin1String(" (") +
           parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Returns the same list on every call, in the order written above.
const std::vector<Table>& tables() {
    return kTables;
}

// The match ignores case, so "t_armes" finds T_ARMES. It returns nullptr for a name not in the
// list, such as one read from a file.
const Table* find(const QString& name) {
    for (const Table& t : kTables)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// For names the program itself spells. An unknown one is a mistake in the code and throws
// std::logic_error rather than returning nullptr.
const Table& table(const char* name) {
    if (const Table* t = find(QLatin1String(name)))
        return *t;
    throw std::logic_error(std::string("no table ") + name + " in the logbook's description");
}

// Names come in list order: Feature::Stock gives T_ACHATS, T_INVENTAIRES and T_SEUILS. A feature
// no table has gives an empty list.
QStringList namesOf(Feature feature) {
    QStringList names;
    for (const Table& t : kTables)
        if (t.feature == feature)
            names << QLatin1String(t.name);
    return names;
}

// Pairs each table that points at `parent` with the reference doing so, matching table names
// without regard to case, so a table with two links to the parent would appear twice. For
// T_SESSIONS this yields T_CONTROLES, T_DOCUMENTS, T_SCORES and T_GROUPEMENTS, each through
// F_idsession.
std::vector<Dependent> dependentsOf(const Table& parent) {
    std::vector<Dependent> found;
    for (const Table& t : kTables)
        for (const Reference& r : t.references)
            if (qstricmp(r.table, parent.name) == 0)
                found.push_back({&t, &r});
    return found;
}

} // namespace Schema
