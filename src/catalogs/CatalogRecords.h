// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a catalog's commands share wherever they run: its table, statements and texts, and the
// records its editor reads and writes.

#include "data/DateValue.h"

#include <QString>

#include <optional>

class Query;

// What the commands of one catalog share, whichever window runs them (its own list window or
// the session editor's quick-add): the table, its statements and every text the user sees.
struct CatalogInfo {
    QString table;         // the catalog's table
    QString listStatement; // the list, in the catalog's order

    QString addCaption;
    QString editCaption;
    QString mandatory;
    QString noSelectionEdit;
    QString noSelectionDelete;
    QString confirmDeleteBefore; // then the row's text, then confirmDeleteAfter
    QString confirmDeleteAfter;
    QString insertError;
    QString updateError;
    QString deleteError;
};

namespace Catalogs {
const CatalogInfo& ammunition();
const CatalogInfo& optics();
const CatalogInfo& ranges();
const CatalogInfo& events();
} // namespace Catalogs

// Deletes one catalog entry (Cascade). The sessions that referred to it get -1 in that column by
// the same write, as the confirmation announces: the key would otherwise still be stored in them,
// and a logbook whose keys are reused would then show them with whatever entry takes it next.
// Runs inside a write of the logbook, so all its statements commit or roll back together.
// Deleting an ammunition also deletes its purchases, counts and threshold; an event its format.
void removeCatalogEntry(Query& query, const CatalogInfo& catalog, int key);

// The question asked before deleting an entry shown as `rowText`; for an ammunition whose stock is
// kept, it says that its purchases, counts and threshold go with it.
QString removeConfirmation(Query& query, const CatalogInfo& catalog, int key, const QString& rowText);

// How the ammunition catalog shows its real numbers. A value of 0 or less, or one that is not a
// number, is shown as the empty text.
enum class NumberPattern {
    UpTo2,  // "0.##": 150 gives 150, 2.5 gives 2,5, 2.456 gives 2,46
    Fixed3, // "0.000": 0.5 gives 0,500
    Fixed2, // "0.00": 0.4 gives 0,40
};
QString showNumber(double value, NumberPattern pattern);

// What the four records have in common: one entry read by its key, inserted and updated by the
// catalog's statements. Each column is read into, and bound by name from, the record's member of
// the same name (the table of each record is in CatalogRecords.cpp).
template <class Record> struct CatalogRecord {
    // The stored entry; nothing when the key has no row. The result is closed in every case.
    static std::optional<Record> read(Query& query, int key);
    // The write statements; each runs inside a write of the logbook.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
};

// One ammunition as its editor reads and writes it.
struct AmmunitionRecord : CatalogRecord<AmmunitionRecord> {
    QString fabriquant;
    QString reference;
    QString calibre;
    double poidsballe = 0.0;
    double velocite = 0.0;
    double balistique = 0.0;
    int energie = 0;
    QString balle;
    QString typeballe;
    QString amorce;
    QString poudre;
    double poidspoudre = 0.0;
    double longueurtotale = 0.0;
    double longueuretui = 0.0;
    double prixunitaire = 0.0;
    QString fcttrainee;
};

// One optic (scope or red dot). The purchase date is always written (hasDate is not looked at).
struct OpticRecord : CatalogRecord<OpticRecord> {
    QString marque;
    QString modele;
    int hauteur = 0;
    QString zoom;
    DateValue dateachat;
    bool hasDate = false; // false when F_dateachat is NULL
    QString reticule;
    QString planfocal;
    int illumination = 0; // 0 "Non", 1 "Oui"
    QString typereglage;  // "MRAD" or "MOA"
    QString valeurreglage100;
};

// One shooting range. F_departement holds the postal code as a number.
struct RangeRecord : CatalogRecord<RangeRecord> {
    QString name;
    QString adresse;
    int departement = 0;
    QString ville;
    QString pays;
    QString telephone;
};

// One event (shooting discipline).
struct EventRecord : CatalogRecord<EventRecord> {
    QString epreuve;
};

extern template struct CatalogRecord<AmmunitionRecord>;
extern template struct CatalogRecord<OpticRecord>;
extern template struct CatalogRecord<RangeRecord>;
extern template struct CatalogRecord<EventRecord>;
