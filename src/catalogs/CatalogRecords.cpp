// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogs' tables, statements and texts, and one read, insert and update for every record,
// driven by the table of its columns.

#include "CatalogRecords.h"

#include "data/Cascade.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"

#include <cmath>
#include <variant>
#include <vector>

namespace {

// Builds only the table name and the list statement; every other text is left empty for the caller
// to fill. The order text goes into ORDER BY as given, so makeInfo("T_STANDS", "F_name") gives
// "SELECT * FROM T_STANDS ORDER BY F_name".
CatalogInfo makeInfo(const char* table, const char* order) {
    CatalogInfo info;
    info.table = QLatin1String(table);
    info.listStatement = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(info.table, QLatin1String(order));
    return info;
}

} // namespace

namespace Catalogs {

const CatalogInfo& ammunition() {
    // A function-local static, built by the lambda on the first call only; later calls return the
    // same object, so a reference kept by a window stays valid for the life of the program.
    static const CatalogInfo info = [] {
        CatalogInfo i = makeInfo("T_MUNITIONS", "F_fabriquant, F_calibre, F_reference");
        i.addCaption = QStringLiteral("Ajouter une munition");
        i.editCaption = QStringLiteral("Modifier une munition");
        // The \r\n splits the message into two lines.
        i.mandatory = QStringLiteral("Le fabriquant ET la référence de la munition sont obligatoires\r\n"
                                     "Enregistrement de la munition non valide");
        i.noSelectionEdit = QStringLiteral("Aucune munitions sélectionnée");
        i.noSelectionDelete = QStringLiteral("Aucune munition sélectionnée");
        // Ends with ": " because removeConfirmation puts the row's text straight after it, then
        // confirmDeleteAfter, then the cascade's sentence.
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
        CatalogInfo i = makeInfo("T_OPTIQUES", "F_marque, F_modele");
        i.addCaption = QStringLiteral("Ajouter une optique de visée ou un point rouge");
        i.editCaption = QStringLiteral("Modifier une Optique de visée ou un point rouge");
        i.mandatory = QStringLiteral("La marque ET le modèle de l'optique sont obligatoires\r\n"
                                     "Enregistrement de l'optique non valide");
        i.noSelectionEdit = QStringLiteral("Aucune optique sélectionnée");
        // In this catalog deleting and editing without a row show the same text; the ammunition
        // catalog keeps two separate texts.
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
        CatalogInfo i = makeInfo("T_STANDS", "F_name");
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
        CatalogInfo i = makeInfo("T_EPREUVES", "F_epreuve");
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

// The QByteArray made by toLatin1() is a temporary that lives until the end of this statement, so
// Cascade::remove may use the pointer during the call but must not keep it.
void removeCatalogEntry(Query& query, const CatalogInfo& catalog, int key) {
    Cascade::remove(query, catalog.table.toLatin1().constData(), key);
}

// The parts are joined in this order: the before text, the row's text, the after text, then
// whatever Cascade::sentence returns for this key (possibly nothing more).
QString removeConfirmation(Query& query, const CatalogInfo& catalog, int key, const QString& rowText) {
    return catalog.confirmDeleteBefore + rowText + catalog.confirmDeleteAfter +
           Cascade::sentence(query, catalog.table.toLatin1().constData(), key);
}

QString showNumber(double value, NumberPattern pattern) {
    // The NaN test is needed: NaN <= 0.0 is false, so without it a NaN would reach the formatters
    // instead of giving the empty text.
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
    // Reached only when pattern holds a value that is none of the three enumerators, for example
    // after a cast from an int.
    return QString();
}

// ---- The records ------------------------------------------------------------------------------

namespace {

// Merges several lambdas into one callable, so std::visit calls the lambda whose parameter matches
// the variant's current member-pointer type.
template <class... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };
// Deduction guide: lets Overloaded{...} take its base types from the lambdas given, without naming
// them.
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

// A date that may be missing: the value, and whether the column held one.
template <class Record> struct DateMember {
    DateValue Record::*date;
    bool Record::*known;
};

// One column of a catalog table and the record's member it is read into and bound from. The
// parameter is the column's name without its "F_": F_fabriquant is bound as :fabriquant.
template <class Record> struct RecordColumn {
    // The full column name, including its "F_"; bindColumns drops the first two characters to get
    // the parameter, so every name here must start with a two-character prefix.
    const char* name;
    // The alternative held decides which field reader and which bind call are used for this
    // column; a DateMember also records whether the column was NULL.
    std::variant<QString Record::*, int Record::*, double Record::*, DateMember<Record>> member;
};

// How one record meets its table: the statements of its editor and the columns they read and
// bind, in the order the statements name them.
template <class Record> struct RecordTable {
    QString select; // the entry of :idx
    QString insert;
    QString update; // the entry of :idx
    std::vector<RecordColumn<Record>> columns;
};

// Only declared: each record has its own specialization below, and a record without one fails at
// link time when read, insert or update is used.
template <class Record> const RecordTable<Record>& tableOf();

// The insert and update name the same 16 columns as the list below; F_idx is left out of the
// insert and appears only in the update's WHERE.
template <> const RecordTable<AmmunitionRecord>& tableOf() {
    using R = AmmunitionRecord;
    static const RecordTable<R> table{
        QStringLiteral("SELECT * FROM T_MUNITIONS WHERE F_idx = :idx"),
        QStringLiteral(
            "INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_calibre, F_poidsballe, F_velocite, "
            "F_balistique, F_energie, F_balle, F_typeballe, F_amorce, F_poudre, F_poidspoudre, "
            "F_longueurtotale, F_longueuretui, F_prixunitaire, F_fcttrainee) VALUES (:fabriquant, "
            ":reference, "
            ":calibre, :poidsballe, :velocite, :balistique, :energie, :balle, :typeballe, :amorce, :poudre, "
            ":poidspoudre, :longueurtotale, :longueuretui, :prixunitaire, :fcttrainee)"),
        QStringLiteral(
            "UPDATE T_MUNITIONS SET F_fabriquant = :fabriquant, F_reference = :reference, F_calibre = "
            ":calibre, F_poidsballe = :poidsballe, F_velocite = :velocite, F_balistique = :balistique, "
            "F_energie = :energie, F_balle = :balle, F_typeballe = :typeballe, F_amorce = :amorce, F_poudre "
            "= "
            ":poudre, F_poidspoudre = :poidspoudre, F_longueurtotale = :longueurtotale, F_longueuretui = "
            ":longueuretui, F_prixunitaire = :prixunitaire, F_fcttrainee = :fcttrainee WHERE F_idx = :idx"),
        {{"F_fabriquant", &R::fabriquant},
         {"F_reference", &R::reference},
         {"F_calibre", &R::calibre},
         {"F_poidsballe", &R::poidsballe},
         {"F_velocite", &R::velocite},
         {"F_balistique", &R::balistique},
         {"F_energie", &R::energie},
         {"F_balle", &R::balle},
         {"F_typeballe", &R::typeballe},
         {"F_amorce", &R::amorce},
         {"F_poudre", &R::poudre},
         {"F_poidspoudre", &R::poidspoudre},
         {"F_longueurtotale", &R::longueurtotale},
         {"F_longueuretui", &R::longueuretui},
         {"F_prixunitaire", &R::prixunitaire},
         {"F_fcttrainee", &R::fcttrainee}}};
    return table;
}

// The purchase date is the only column of the four tables read through a DateMember, pairing
// dateachat with hasDate.
template <> const RecordTable<OpticRecord>& tableOf() {
    using R = OpticRecord;
    static const RecordTable<R> table{
        QStringLiteral("SELECT * FROM T_OPTIQUES WHERE F_idx = :idx"),
        QStringLiteral(
            "INSERT INTO T_OPTIQUES (F_marque, F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, "
            "F_planfocal, F_illumination, F_typereglage, F_valeurreglage100) VALUES (:marque, :modele, "
            ":hauteur, :zoom, :dateachat, :reticule, :planfocal, :illumination, :typereglage, "
            ":valeurreglage100)"),
        QStringLiteral("UPDATE T_OPTIQUES SET F_marque = :marque, F_modele = :modele, F_hauteur = :hauteur, "
                       "F_zoom = :zoom, F_dateachat = :dateachat, F_reticule = :reticule, F_planfocal = "
                       ":planfocal, F_illumination = :illumination, F_typereglage = :typereglage, "
                       "F_valeurreglage100 = :valeurreglage100 WHERE F_idx = :idx"),
        {{"F_marque", &R::marque},
         {"F_modele", &R::modele},
         {"F_hauteur", &R::hauteur},
         {"F_zoom", &R::zoom},
         {"F_dateachat", DateMember<R>{&R::dateachat, &R::hasDate}},
         {"F_reticule", &R::reticule},
         {"F_planfocal", &R::planfocal},
         {"F_illumination", &R::illumination},
         {"F_typereglage", &R::typereglage},
         {"F_valeurreglage100", &R::valeurreglage100}}};
    return table;
}

template <> const RecordTable<RangeRecord>& tableOf() {
    using R = RangeRecord;
    static const RecordTable<R> table{
        QStringLiteral("SELECT * FROM T_STANDS WHERE F_idx = :idx"),
        QStringLiteral(
            "INSERT INTO T_STANDS (F_name, F_adresse, F_departement, F_ville, F_pays, F_telephone) "
            "VALUES (:name, :adresse, :departement, :ville, :pays, :telephone)"),
        QStringLiteral("UPDATE T_STANDS SET F_name = :name, F_adresse = :adresse, F_departement = "
                       ":departement, F_ville = :ville, F_pays = :pays, F_telephone = :telephone WHERE F_idx "
                       "= :idx"),
        {{"F_name", &R::name},
         {"F_adresse", &R::adresse},
         {"F_departement", &R::departement},
         {"F_ville", &R::ville},
         {"F_pays", &R::pays},
         {"F_telephone", &R::telephone}}};
    return table;
}

template <> const RecordTable<EventRecord>& tableOf() {
    using R = EventRecord;
    static const RecordTable<R> table{
        QStringLiteral("SELECT * FROM T_EPREUVES WHERE F_idx = :idx"),
        QStringLiteral("INSERT INTO T_EPREUVES (F_epreuve) VALUES (:epreuve)"),
        QStringLiteral("UPDATE T_EPREUVES SET F_epreuve = :epreuve WHERE F_idx = :idx"),
        {{"F_epreuve", &R::epreuve}}};
    return table;
}

// Precondition: the query stands on a row. For each column the variant's type picks the reader;
// text, integer and real values are read by column name.
template <class Record>
void readColumns(const Query& query, const RecordTable<Record>& table, Record& record) {
    for (const RecordColumn<Record>& column : table.columns) {
        std::visit(
            Overloaded{[&](QString Record::*member) { record.*member = query.fieldText(column.name); },
                       [&](int Record::*member) { record.*member = query.fieldInt(column.name); },
                       [&](double Record::*member) { record.*member = query.fieldDouble(column.name); },
                       [&](const DateMember<Record>& member) {
                           // The date column is looked up once and its position used for both the
                           // NULL test and the read.
                           const int at = query.column(column.name);
                           // known is false when the column is NULL; the date is read whatever the
                           // answer.
                           record.*(member.known) = !query.isNullAt(at);
                           record.*(member.date) = query.dateAt(at);
                       }},
            column.member);
    }
}

template <class Record>
void bindColumns(Query& query, const RecordTable<Record>& table, const Record& record) {
    for (const RecordColumn<Record>& column : table.columns) {
        // Points into the same string literal, two characters on: "F_fabriquant" gives
        // "fabriquant", matching :fabriquant in the statements.
        const char* parameter = column.name + 2;
        std::visit(Overloaded{[&](QString Record::*member) { query.bindText(parameter, record.*member); },
                              [&](int Record::*member) { query.bindInt(parameter, record.*member); },
                              [&](double Record::*member) { query.bindDouble(parameter, record.*member); },
                              [&](const DateMember<Record>& member) {
                                  query.bindDate(parameter, record.*(member.date));
                              }},
                   column.member);
    }
}

} // namespace

// The guard is made before the row is opened, so it is in scope on both returns. A key with no row
// gives nothing; otherwise a default record is filled from every column in the table.
template <class Record> std::optional<Record> CatalogRecord<Record>::read(Query& query, int key) {
    const RecordTable<Record>& table = tableOf<Record>();
    ReadGuard read{query};
    if (!RowRead::openByKey(query, table.select, "idx", key))
        return std::nullopt;
    Record record;
    readColumns(query, table, record);
    return record;
}

// The statement is set first and then every column is bound by name before it runs. The
// static_cast is sound only because each record derives from CatalogRecord of its own type.
template <class Record> void CatalogRecord<Record>::insert(Query& query) const {
    const RecordTable<Record>& table = tableOf<Record>();
    query.setSql(table.insert);
    bindColumns(query, table, static_cast<const Record&>(*this));
    query.exec();
}

// Binds the same columns as insert, plus :idx, which only the update's WHERE names; the key picks
// the row that is changed.
template <class Record> void CatalogRecord<Record>::update(Query& query, int key) const {
    const RecordTable<Record>& table = tableOf<Record>();
    query.setSql(table.update);
    bindColumns(query, table, static_cast<const Record&>(*this));
    query.bindInt("idx", key);
    query.exec();
}

// The member definitions exist only in this file; these explicit instantiations, matched by the
// extern declarations in the header, give the other files their code. A new record needs a tableOf
// specialization and a line here and in the header.
template struct CatalogRecord<AmmunitionRecord>;
template struct CatalogRecord<OpticRecord>;
template struct CatalogRecord<RangeRecord>;
template struct CatalogRecord<EventRecord>;
