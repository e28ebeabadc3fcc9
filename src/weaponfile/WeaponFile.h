// SPDX-License-Identifier: GPL-3.0-or-later
// WeaponFile: a weapon's legal and insurance file (T_FICHES): category, reference, serial number,
// its line in the online rack, price, value, and when it was handed on.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Query;

// One row of T_FICHES. Amounts and dates that were never typed stay empty (NULL when stored).
struct WeaponFile {
    QString categorie; // as the national reference writes it: "B 1°", "C 1° b)"
    QString refrga;    // the model's reference, e.g. "AJ526"
    QString numserie;  // serial number
    QString numsia;    // the weapon's number in the online rack
    QString statutsia; // "C", "P" or empty when unknown
    std::optional<double> prixachat;
    QString vendeur;
    std::optional<double> valeur;
    QDate datecession; // null while the weapon is held
    QString cessionnaire;
    QString observations;

    bool handedOn() const { return datecession.isValid(); }
    bool isEmpty() const;

    // The weapon's file; nothing when it has none or the logbook has no files yet. Never creates
    // the table.
    static std::optional<WeaponFile> read(Query& query, int weapon);

    // Inside the caller's write: creates the table when needed and stores the file.
    void save(Query& query, int weapon) const;
    // Inside the caller's write: stores only the category and the reference chosen in the
    // national reference, keeping the rest of the file.
    static void saveReference(Query& query, int weapon, const QString& categorie, const QString& refrga);

    // The group of the rack a category belongs to: "A", "B", "C", "D", or empty when unknown.
    static QString categoryLetter(const QString& categorie);

    // An amount as the file shows and prints it: two decimals, the thousands apart ("2 800,00").
    static QString amountText(double amount);
    // An amount typed, with or without the thousands apart ("1 250,50", "1250.5"); nothing for
    // an empty text; `valid` false when the text is no amount (or a negative one).
    static std::optional<double> readAmount(const QString& text, bool* valid);

    static constexpr int CategoryMaxLength = 20;
    static constexpr int ReferenceMaxLength = 12;
    static constexpr int SerialMaxLength = 60;
    static constexpr int SiaNumberMaxLength = 40;
    static constexpr int NameMaxLength = 100;
    static constexpr int ObservationsMaxLength = 250;
};
