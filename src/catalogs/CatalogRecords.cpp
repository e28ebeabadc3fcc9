#include "CatalogRecords.h"

#include "data/Database.h"
#include "data/Formats.h"

#include <cmath>

namespace {

// Closes the query whatever happens to the read.
struct CloseOnExit {
    Query& query;
    ~CloseOnExit() { query.close(); }
};

// Runs the one-row statement and hands the row to `read`; false when there is no row.
template <class Read> bool readOne(Query& query, const QString& sql, int key, Read read) {
    CloseOnExit closer{query};
    query.close();
    query.setSql(sql);
    query.bindInt("idx", key);
    query.open();
    if (query.eof())
        return false;
    read();
    return true;
}

CatalogInfo makeInfo(const char* table, const char* order, const char* sessionColumn) {
    CatalogInfo info;
    info.table = QLatin1String(table);
    info.listStatement = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(info.table, QLatin1String(order));
    info.deleteStatement = QStringLiteral("DELETE FROM %1 WHERE F_idx = :idx").arg(info.table);
    info.unreferenceStatement =
        QStringLiteral("UPDATE T_SESSIONS SET %1 = -1 WHERE %1 = :idx").arg(QLatin1String(sessionColumn));
    return info;
}

const QString kSelectMunition = QStringLiteral("SELECT * FROM T_MUNITIONS WHERE F_idx = :idx");
const QString kInsertMunition = QStringLiteral(
    "INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_calibre, F_poidsballe, F_velocite, F_balistique, "
    "F_energie, F_balle, F_typeballe, F_amorce, F_poudre, F_poidspoudre, F_longueurtotale, F_longueuretui, "
    "F_prixunitaire, F_fcttrainee) VALUES (:fabriquant, :reference, :calibre, :poidsballe, :velocite, "
    ":balistique, :energie, :balle, :typeballe, :amorce, :poudre, :poidspoudre, :longueurtotale, "
    ":longueuretui, :prixunitaire, :fcttrainee)");
const QString kUpdateMunition = QStringLiteral(
    "UPDATE T_MUNITIONS SET F_fabriquant = :fabriquant, F_reference = :reference, F_calibre = :calibre, "
    "F_poidsballe = :poidsballe, F_velocite = :velocite, F_balistique = :balistique, F_energie = :energie, "
    "F_balle = :balle, F_typeballe = :typeballe, F_amorce = :amorce, F_poudre = :poudre, F_poidspoudre = "
    ":poidspoudre, F_longueurtotale = :longueurtotale, F_longueuretui = :longueuretui, F_prixunitaire = "
    ":prixunitaire, F_fcttrainee = :fcttrainee WHERE F_idx = :idx");

const QString kSelectOptique = QStringLiteral("SELECT * FROM T_OPTIQUES WHERE F_idx = :idx");
const QString kInsertOptique = QStringLiteral(
    "INSERT INTO T_OPTIQUES (F_marque, F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, F_planfocal, "
    "F_illumination, F_typereglage, F_valeurreglage100) VALUES (:marque, :modele, :hauteur, :zoom, "
    ":dateachat, :reticule, :planfocal, :illumination, :typereglage, :valeurreglage100)");
const QString kUpdateOptique = QStringLiteral(
    "UPDATE T_OPTIQUES SET F_marque = :marque, F_modele = :modele, F_hauteur = :hauteur, F_zoom = :zoom, "
    "F_dateachat = :dateachat, F_reticule = :reticule, F_planfocal = :planfocal, F_illumination = "
    ":illumination, F_typereglage = :typereglage, F_valeurreglage100 = :valeurreglage100 WHERE F_idx = :idx");

const QString kSelectStand = QStringLiteral("SELECT * FROM T_STANDS WHERE F_idx = :idx");
const QString kInsertStand =
    QStringLiteral("INSERT INTO T_STANDS (F_name, F_adresse, F_departement, F_ville, F_pays, F_telephone) "
                   "VALUES (:name, :adresse, :departement, :ville, :pays, :telephone)");
const QString kUpdateStand = QStringLiteral(
    "UPDATE T_STANDS SET F_name = :name, F_adresse = :adresse, F_departement = :departement, F_ville = "
    ":ville, F_pays = :pays, F_telephone = :telephone WHERE F_idx = :idx");

const QString kSelectEpreuve = QStringLiteral("SELECT * FROM T_EPREUVES WHERE F_idx = :idx");
const QString kInsertEpreuve = QStringLiteral("INSERT INTO T_EPREUVES (F_epreuve) VALUES (:epreuve)");
const QString kUpdateEpreuve =
    QStringLiteral("UPDATE T_EPREUVES SET F_epreuve = :epreuve WHERE F_idx = :idx");

} // namespace

namespace Catalogs {

const CatalogInfo& ammunition() {
    static const CatalogInfo info = [] {
        CatalogInfo i = makeInfo("T_MUNITIONS", "F_fabriquant, F_calibre, F_reference", "F_idmunition");
        i.addCaption = QStringLiteral("Ajouter une munition");
        i.editCaption = QStringLiteral("Modifier une munition");
        i.mandatory = QStringLiteral("Le fabriquant ET la référence de la munition sont obligatoires\r\n"
                                     "Enregistrement de la munition non valide");
        i.noSelectionEdit = QStringLiteral("Aucune munitions sélectionnée");
        i.noSelectionDelete = QStringLiteral("Aucune munition sélectionnée");
        i.confirmDeleteBefore = QStringLiteral(
            "La suppression d'une munition entraine la suppression de toutes les références associées à "
            "cette "
            "munition dans les séances réalisées avec celle-ci !\r\nEtes-vous sûr(e) de vouloir supprimer "
            "cette munition : ");
        i.confirmDeleteAfter = QStringLiteral(" ?");
        i.insertError = QStringLiteral("Erreur insertion de la munition : ");
        i.updateError = QStringLiteral("Erreur modification de la munition : ");
        i.deleteError = QStringLiteral("Erreur de suppression de la munition : ");
        return i;
    }();
    return info;
}

const CatalogInfo& optics() {
    static const CatalogInfo info = [] {
        CatalogInfo i = makeInfo("T_OPTIQUES", "F_marque, F_modele", "F_idoptique");
        i.addCaption = QStringLiteral("Ajouter une optique de visée ou un point rouge");
        i.editCaption = QStringLiteral("Modifier une Optique de visée ou un point rouge");
        i.mandatory = QStringLiteral("La marque ET le modèle de l'optique sont obligatoires\r\n"
                                     "Enregistrement de l'optique non valide");
        i.noSelectionEdit = QStringLiteral("Aucune optique sélectionnée");
        i.noSelectionDelete = i.noSelectionEdit;
        i.confirmDeleteBefore = QStringLiteral(
            "La suppression d'une optique entraine la suppression de toutes les références associées à cette "
            "optique dans les séances réalisées avec celle-ci !\r\nEtes vous-sûr(e) de vouloir supprimer "
            "cette optique : ");
        i.confirmDeleteAfter = QStringLiteral(" ?");
        i.insertError = QStringLiteral("Erreur insertion de l'optique : ");
        i.updateError = QStringLiteral("Erreur modification de l'optique : ");
        i.deleteError = QStringLiteral("Erreur de suppression de l'OPTIQUE : ");
        return i;
    }();
    return info;
}

const CatalogInfo& ranges() {
    static const CatalogInfo info = [] {
        CatalogInfo i = makeInfo("T_STANDS", "F_name", "F_idstand");
        i.addCaption = QStringLiteral("Ajouter un Stand ou lieu de tir");
        i.editCaption = QStringLiteral("Modifier un stand ou lieu de tir sportif");
        i.mandatory = QStringLiteral("Le nom du stand ou lieu de tir est obligatoire\r\n"
                                     "Enregistrement du stand non valide");
        i.noSelectionEdit = QStringLiteral("Aucun stand de tir sélectionné");
        i.noSelectionDelete = i.noSelectionEdit;
        i.confirmDeleteBefore = QStringLiteral(
            "La suppression d'un stand de tir entraine la suppression de toutes les références associées à "
            "ce "
            "lieu dans les séances réalisées avec celui-ci !\r\nEtes-vous sûr(e) de vouloir supprimer ce  "
            "stand de tir : ");
        i.confirmDeleteAfter = QStringLiteral(" ?");
        i.insertError = QStringLiteral("Erreur insertion du stand de tir : ");
        i.updateError = QStringLiteral("Erreur de modification du stand de tir : ");
        i.deleteError = QStringLiteral("Erreur de suppression du stand de tir : ");
        return i;
    }();
    return info;
}

const CatalogInfo& events() {
    static const CatalogInfo info = [] {
        CatalogInfo i = makeInfo("T_EPREUVES", "F_epreuve", "F_idepreuve");
        i.addCaption = QStringLiteral("Ajouter une épreuve de tir sportif");
        i.editCaption = QStringLiteral("Modifier une épreuve de tir sportif");
        i.mandatory = QStringLiteral("Le nom de l'épreuve est obligatoire");
        i.noSelectionEdit = QStringLiteral("Aucune épreuve sélectionnée");
        i.noSelectionDelete = i.noSelectionEdit;
        i.confirmDeleteBefore = QStringLiteral(
            "La suppression d'une épreuve entraine la suppression de toutes les références associées à cette "
            "épreuve dans les séances réalisées avec celle-ci !\r\nEtes-vous sûr(e) de vouloir supprimer "
            "cette épreuve : ");
        i.confirmDeleteAfter = QStringLiteral(" ?");
        i.insertError = QStringLiteral("Erreur insertion de l'épreuve : ");
        i.updateError = QStringLiteral("Erreur modification de l'épreuve de tir : ");
        i.deleteError = QStringLiteral("Erreur de suppression de l'épreuve : ");
        return i;
    }();
    return info;
}

} // namespace Catalogs

void deleteCatalogEntry(Query& query, const CatalogInfo& catalog, int key) {
    query.setSql(catalog.deleteStatement);
    query.bindInt("idx", key);
    query.exec();
    query.setSql(catalog.unreferenceStatement);
    query.bindInt("idx", key);
    query.exec();
}

QString showNumber(double value, NumberPattern pattern) {
    if (std::isnan(value) || value <= 0.0)
        return QString();
    switch (pattern) {
    case NumberPattern::UpTo2:
        return Formats::upTo(value, 2);
    case NumberPattern::Fixed3:
        return Formats::fixed(value, 3);
    case NumberPattern::Fixed2:
        return Formats::fixed(value, 2);
    }
    return QString();
}

// ---- Ammunition --------------------------------------------------------------------------------

std::optional<AmmunitionRecord> AmmunitionRecord::read(Query& query, int key) {
    AmmunitionRecord r;
    const bool found = readOne(query, kSelectMunition, key, [&] {
        r.fabriquant = query.fieldText("F_fabriquant");
        r.reference = query.fieldText("F_reference");
        r.calibre = query.fieldText("F_calibre");
        r.poidsballe = query.fieldDouble("F_poidsballe");
        r.velocite = query.fieldDouble("F_velocite");
        r.balistique = query.fieldDouble("F_balistique");
        r.energie = query.fieldInt("F_energie");
        r.balle = query.fieldText("F_balle");
        r.typeballe = query.fieldText("F_typeballe");
        r.amorce = query.fieldText("F_amorce");
        r.poudre = query.fieldText("F_poudre");
        r.poidspoudre = query.fieldDouble("F_poidspoudre");
        r.longueurtotale = query.fieldDouble("F_longueurtotale");
        r.longueuretui = query.fieldDouble("F_longueuretui");
        r.prixunitaire = query.fieldDouble("F_prixunitaire");
        r.fcttrainee = query.fieldText("F_fcttrainee");
    });
    return found ? std::optional<AmmunitionRecord>(r) : std::nullopt;
}

namespace {
void bindMunition(Query& query, const AmmunitionRecord& r) {
    query.bindText("fabriquant", r.fabriquant);
    query.bindText("reference", r.reference);
    query.bindText("calibre", r.calibre);
    query.bindDouble("poidsballe", r.poidsballe);
    query.bindDouble("velocite", r.velocite);
    query.bindDouble("balistique", r.balistique);
    query.bindInt("energie", r.energie);
    query.bindText("balle", r.balle);
    query.bindText("typeballe", r.typeballe);
    query.bindText("amorce", r.amorce);
    query.bindText("poudre", r.poudre);
    query.bindDouble("poidspoudre", r.poidspoudre);
    query.bindDouble("longueurtotale", r.longueurtotale);
    query.bindDouble("longueuretui", r.longueuretui);
    query.bindDouble("prixunitaire", r.prixunitaire);
    query.bindText("fcttrainee", r.fcttrainee);
}
} // namespace

void AmmunitionRecord::insert(Query& query) const {
    query.setSql(kInsertMunition);
    bindMunition(query, *this);
    query.exec();
}

void AmmunitionRecord::update(Query& query, int key) const {
    query.setSql(kUpdateMunition);
    bindMunition(query, *this);
    query.bindInt("idx", key);
    query.exec();
}

// ---- Optics ------------------------------------------------------------------------------------

std::optional<OpticRecord> OpticRecord::read(Query& query, int key) {
    OpticRecord r;
    const bool found = readOne(query, kSelectOptique, key, [&] {
        r.marque = query.fieldText("F_marque");
        r.modele = query.fieldText("F_modele");
        r.hauteur = query.fieldInt("F_hauteur");
        r.zoom = query.fieldText("F_zoom");
        const int date = query.column("F_dateachat");
        r.hasDate = !query.isNullAt(date);
        r.dateachat = query.dateAt(date);
        r.reticule = query.fieldText("F_reticule");
        r.planfocal = query.fieldText("F_planfocal");
        r.illumination = query.fieldInt("F_illumination");
        r.typereglage = query.fieldText("F_typereglage");
        r.valeurreglage100 = query.fieldText("F_valeurreglage100");
    });
    return found ? std::optional<OpticRecord>(r) : std::nullopt;
}

namespace {
void bindOptique(Query& query, const OpticRecord& r) {
    query.bindText("marque", r.marque);
    query.bindText("modele", r.modele);
    query.bindInt("hauteur", r.hauteur);
    query.bindText("zoom", r.zoom);
    query.bindDate("dateachat", r.dateachat);
    query.bindText("reticule", r.reticule);
    query.bindText("planfocal", r.planfocal);
    query.bindInt("illumination", r.illumination);
    query.bindText("typereglage", r.typereglage);
    query.bindText("valeurreglage100", r.valeurreglage100);
}
} // namespace

void OpticRecord::insert(Query& query) const {
    query.setSql(kInsertOptique);
    bindOptique(query, *this);
    query.exec();
}

void OpticRecord::update(Query& query, int key) const {
    query.setSql(kUpdateOptique);
    bindOptique(query, *this);
    query.bindInt("idx", key);
    query.exec();
}

// ---- Shooting ranges ---------------------------------------------------------------------------

std::optional<RangeRecord> RangeRecord::read(Query& query, int key) {
    RangeRecord r;
    const bool found = readOne(query, kSelectStand, key, [&] {
        r.name = query.fieldText("F_name");
        r.adresse = query.fieldText("F_adresse");
        r.departement = query.fieldInt("F_departement");
        r.ville = query.fieldText("F_ville");
        r.pays = query.fieldText("F_pays");
        r.telephone = query.fieldText("F_telephone");
    });
    return found ? std::optional<RangeRecord>(r) : std::nullopt;
}

namespace {
void bindStand(Query& query, const RangeRecord& r) {
    query.bindText("name", r.name);
    query.bindText("adresse", r.adresse);
    query.bindInt("departement", r.departement);
    query.bindText("ville", r.ville);
    query.bindText("pays", r.pays);
    query.bindText("telephone", r.telephone);
}
} // namespace

void RangeRecord::insert(Query& query) const {
    query.setSql(kInsertStand);
    bindStand(query, *this);
    query.exec();
}

void RangeRecord::update(Query& query, int key) const {
    query.setSql(kUpdateStand);
    bindStand(query, *this);
    query.bindInt("idx", key);
    query.exec();
}

// ---- Events ------------------------------------------------------------------------------------

std::optional<EventRecord> EventRecord::read(Query& query, int key) {
    EventRecord r;
    const bool found = readOne(query, kSelectEpreuve, key, [&] { r.epreuve = query.fieldText("F_epreuve"); });
    return found ? std::optional<EventRecord>(r) : std::nullopt;
}

void EventRecord::insert(Query& query) const {
    query.setSql(kInsertEpreuve);
    query.bindText("epreuve", epreuve);
    query.exec();
}

void EventRecord::update(Query& query, int key) const {
    query.setSql(kUpdateEpreuve);
    query.bindText("epreuve", epreuve);
    query.bindInt("idx", key);
    query.exec();
}
