// SPDX-License-Identifier: GPL-3.0-or-later
// The weapons' files: their table and statements.
#include "WeaponFile.h"

#include "WeaponCategory.h"

#include "data/Database.h"
#include "data/Numbers.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

#include <QLocale>

#include <cmath>

namespace {

// One row per weapon, keyed by F_idarme; the column order must match the member order given to
// RowRead::columns in read.
const QString kSelect = QStringLiteral(R"sql(
SELECT F_categorie, F_refrga, F_numserie, F_numsia, F_statutsia, F_prixachat, F_vendeur,
       F_valeur, F_datecession, F_cessionnaire, F_observations
  FROM T_FICHES
 WHERE F_idarme = :idarme
)sql");

// An upsert: a weapon without a file gets a row, one with a file has all eleven fields
// overwritten; ON CONFLICT on F_idarme needs that column to be unique in the table.
const QString kSave = QStringLiteral(R"sql(
INSERT INTO T_FICHES (F_idarme, F_categorie, F_refrga, F_numserie, F_numsia, F_statutsia,
                      F_prixachat, F_vendeur, F_valeur, F_datecession, F_cessionnaire,
                      F_observations)
VALUES (:idarme, :categorie, :refrga, :numserie, :numsia, :statutsia,
        :prixachat, :vendeur, :valeur, :datecession, :cessionnaire, :observations)
ON CONFLICT (F_idarme) DO UPDATE
   SET F_categorie = excluded.F_categorie, F_refrga = excluded.F_refrga,
       F_numserie = excluded.F_numserie, F_numsia = excluded.F_numsia,
       F_statutsia = excluded.F_statutsia, F_prixachat = excluded.F_prixachat,
       F_vendeur = excluded.F_vendeur, F_valeur = excluded.F_valeur,
       F_datecession = excluded.F_datecession, F_cessionnaire = excluded.F_cessionnaire,
       F_observations = excluded.F_observations
)sql");

// Only the category and RGA reference are written; an existing file keeps its other fields, a new
// row leaves them unset.
const QString kSaveReference = QStringLiteral(R"sql(
INSERT INTO T_FICHES (F_idarme, F_categorie, F_refrga)
VALUES (:idarme, :categorie, :refrga)
ON CONFLICT (F_idarme) DO UPDATE
   SET F_categorie = excluded.F_categorie, F_refrga = excluded.F_refrga
)sql");

// An empty text is stored as NULL, so blank and absent fields read back alike.
void bindText(Query& query, const char* name, const QString& text) {
    if (text.isEmpty())
        query.bindNull(name);
    else
        query.bindText(name, text);
}

// An absent amount is stored as NULL, distinct from an amount of zero.
void bindAmount(Query& query, const char* name, const std::optional<double>& amount) {
    if (amount)
        query.bindDouble(name, *amount);
    else
        query.bindNull(name);
}

} // namespace

// True only when every text is empty, both amounts are absent and the date is invalid.
bool WeaponFile::isEmpty() const {
    return categorie.isEmpty() && refrga.isEmpty() && numserie.isEmpty() && numsia.isEmpty() &&
           statutsia.isEmpty() && !prixachat && vendeur.isEmpty() && !valeur && !datecession.isValid() &&
           cessionnaire.isEmpty() && observations.isEmpty();
}

std::optional<WeaponFile> WeaponFile::read(Query& query, int weapon) {
    // A logbook without the table yet has no files: this gives nothing instead of failing, since
    // the table is created by the first save.
    if (!Tables::exists(query, "T_FICHES"))
        return std::nullopt;
    ReadGuard guard{query};
    // No row for this weapon also gives nothing.
    if (!RowRead::openByKey(query, kSelect, "idarme", weapon))
        return std::nullopt;
    return RowRead::columns(query, &WeaponFile::categorie, &WeaponFile::refrga, &WeaponFile::numserie,
                            &WeaponFile::numsia, &WeaponFile::statutsia, &WeaponFile::prixachat,
                            &WeaponFile::vendeur, &WeaponFile::valeur, &WeaponFile::datecession,
                            &WeaponFile::cessionnaire, &WeaponFile::observations);
}

void WeaponFile::save(Query& query, int weapon) const {
    // Ensures the table exists before the insert, as read may have found none.
    Tables::create(query, Schema::Feature::WeaponFile);
    query.setSql(kSave);
    query.bindInt("idarme", weapon);
    bindText(query, "categorie", categorie);
    bindText(query, "refrga", refrga);
    bindText(query, "numserie", numserie);
    bindText(query, "numsia", numsia);
    bindText(query, "statutsia", statutsia);
    bindAmount(query, "prixachat", prixachat);
    bindText(query, "vendeur", vendeur);
    bindAmount(query, "valeur", valeur);
    // An invalid date is stored as NULL.
    if (datecession.isValid())
        query.bindDate("datecession", DateValue::fromDate(datecession));
    else
        query.bindNull("datecession");
    bindText(query, "cessionnaire", cessionnaire);
    bindText(query, "observations", observations);
    query.exec();
}

void WeaponFile::saveReference(Query& query, int weapon, const QString& categorie, const QString& refrga) {
    Tables::create(query, Schema::Feature::WeaponFile);
    query.setSql(kSaveReference);
    query.bindInt("idarme", weapon);
    bindText(query, "categorie", categorie);
    bindText(query, "refrga", refrga);
    query.exec();
}

QString WeaponFile::amountText(double amount) {
    // NaN and infinities give an empty text rather than a number.
    if (!std::isfinite(amount))
        return QString();
    QLocale locale;
    // Default options keep the locale's thousands separator, e.g. 1234.5 in French shows as 1
    // 234,50.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(amount, 'f', 2);
}

std::optional<double> WeaponFile::readAmount(const QString& text, bool* valid) {
    *valid = true;
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // The blanks that part the thousands, whichever was typed or shown.
    const QString group = QLocale().groupSeparator();
    // Removes the space-like separators, including the narrow and no-break spaces a locale may
    // show, so a pasted amount reads back.
    for (const QChar blank : {QChar(' '), QChar(0x00A0), QChar(0x202F), QChar(0x2009)})
        digits.remove(blank);
    // A non-blank group separator, such as the comma of "1,234.50" in English, is removed only
    // when it differs from the decimal point and a decimal point is present, giving "1234.50";
    // without one, "1,234" is left to floatFromText.
    if (!group.trimmed().isEmpty() && group != QLocale().decimalPoint() &&
        digits.contains(QLocale().decimalPoint()))
        digits.remove(group);
    // -1.0 is the fallback; any negative, NaN or infinite result marks the text invalid, so "-5"
    // is refused.
    const double value = floatFromText(digits, -1.0);
    if (!(value >= 0.0) || !std::isfinite(value)) {
        *valid = false;
        return std::nullopt;
    }
    return value;
}

QString WeaponFile::categoryLetter(const QString& categorie) {
    // "B 1°", "C", "A2", "D e)", and what another program or an older file stored
    // ("Catégorie B", "cat. c").
    return WeaponCategory::letter(categorie);
}
