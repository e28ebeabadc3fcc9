// SPDX-License-Identifier: GPL-3.0-or-later
// Purchases, counts and thresholds: their statements, values bound by name.
#include "StockRecords.h"

#include "data/Cascade.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

namespace {

// Every text the stock's writes report.
namespace Text {
const QString NoQuantity = QStringLiteral("La quantité ne peut pas être nulle.");
const QString NegativeCount = QStringLiteral("Le nombre de cartouches comptées ne peut pas être négatif.");
const QString NegativeThreshold = QStringLiteral("Le seuil d'alerte ne peut pas être négatif.");
const QString NoAmmunition = QStringLiteral("Aucune munition sélectionnée");
} // namespace Text

// Latest date first; on the same date the higher key, the one recorded later, comes first.
const char kSelectPurchases[] = R"(
    SELECT F_idx, F_date, F_idmunition, F_quantite, F_prixtotal, F_fournisseur, F_lot, F_observations
    FROM T_ACHATS
    WHERE F_idmunition = :idmunition
    ORDER BY F_date DESC, F_idx DESC)";

const char kSelectPurchase[] = R"(
    SELECT F_idx, F_date, F_idmunition, F_quantite, F_prixtotal, F_fournisseur, F_lot, F_observations
    FROM T_ACHATS
    WHERE F_idx = :idx)";

const char kInsertPurchase[] = R"(
    INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal, F_fournisseur, F_lot,
                          F_observations)
    VALUES (:date, :idmunition, :quantite, :prixtotal, :fournisseur, :lot, :observations))";

const char kUpdatePurchase[] = R"(
    UPDATE T_ACHATS
    SET F_date = :date, F_idmunition = :idmunition, F_quantite = :quantite, F_prixtotal = :prixtotal,
        F_fournisseur = :fournisseur, F_lot = :lot, F_observations = :observations
    WHERE F_idx = :idx)";

// The member pointers must follow the column order of both SELECT statements above.
Purchase purchaseAtRow(const Query& query) {
    return RowRead::columns(query, &Purchase::id, &Purchase::date, &Purchase::idmunition, &Purchase::quantite,
                            &Purchase::prixtotal, &Purchase::fournisseur, &Purchase::lot,
                            &Purchase::observations);
}

// Both checks run before anything is bound, so a zero quantity or a missing ammunition throws
// DbError and the statement never runs. A negative quantity is allowed: it marks rounds that went
// out.
void bindPurchase(Query& query, const Purchase& p) {
    if (p.quantite == 0)
        throw DbError(Text::NoQuantity);
    if (p.idmunition <= 0)
        throw DbError(Text::NoAmmunition);
    query.bindDate("date", p.date.dayOnly());
    query.bindInt("idmunition", p.idmunition);
    query.bindInt("quantite", p.quantite);
    // A missing price is bound as NULL, which the stock rule's price sums leave out.
    if (p.prixtotal)
        query.bindDouble("prixtotal", *p.prixtotal);
    else
        query.bindNull("prixtotal");
    // Stored text is trimmed and cut to the same limits the editor applies, so a longer value is
    // shortened rather than refused.
    query.bindText("fournisseur", p.fournisseur.trimmed().left(Purchase::SupplierMaxLength));
    query.bindText("lot", p.lot.trimmed().left(Purchase::LotMaxLength));
    query.bindText("observations", p.observations.trimmed().left(Purchase::RemarksMaxLength));
}

} // namespace

std::vector<Purchase> Purchase::ofAmmunition(Query& query, int ammunition) {
    std::vector<Purchase> all;
    // Reads create nothing: on a logbook without the stock tables they return an empty list.
    if (!Tables::existAll(query, Schema::Feature::Stock))
        return all;
    ReadGuard read{query};
    query.setSql(QString::fromLatin1(kSelectPurchases));
    query.bindInt("idmunition", ammunition);
    query.open();
    for (; !query.eof(); query.next())
        all.push_back(purchaseAtRow(query));
    return all;
}

std::optional<Purchase> Purchase::read(Query& query, int key) {
    if (!Tables::existAll(query, Schema::Feature::Stock))
        return std::nullopt;
    ReadGuard read{query};
    query.setSql(QString::fromLatin1(kSelectPurchase));
    query.bindInt("idx", key);
    query.open();
    // An unknown key gives nullopt rather than a default purchase.
    if (query.eof())
        return std::nullopt;
    return purchaseAtRow(query);
}

void Purchase::insert(Query& query) const {
    // Writes create the stock tables first, unlike reads, which give up when the tables are
    // missing.
    Tables::create(query, Schema::Feature::Stock);
    query.setSql(QString::fromLatin1(kInsertPurchase));
    bindPurchase(query, *this);
    query.exec();
}

void Purchase::update(Query& query, int key) const {
    Tables::create(query, Schema::Feature::Stock);
    query.setSql(QString::fromLatin1(kUpdatePurchase));
    bindPurchase(query, *this);
    // The key is bound after the shared fields; a key that matches no row changes nothing.
    query.bindInt("idx", key);
    query.exec();
}

void Purchase::remove(Query& query, int key) {
    // Only the existence of T_ACHATS is checked; when it is missing there is nothing to remove.
    // Otherwise the row goes through Cascade::remove.
    if (Tables::exists(query, "T_ACHATS"))
        Cascade::remove(query, "T_ACHATS", key);
}

bool hasStockRecords(Query& query, int ammunition) {
    // Walks the tables that Cascade::reach finds from the ammunition's row and stops at the first
    // one that belongs to the stock feature.
    for (const Cascade::Reach& r : Cascade::reach(query, "T_MUNITIONS", ammunition))
        if (Schema::find(r.table)->feature == Schema::Feature::Stock)
            return true;
    return false;
}

void StockCount::insert(Query& query) const {
    // A count of 0, meaning an empty safe, is allowed, unlike a zero purchase quantity.
    if (quantite < 0)
        throw DbError(Text::NegativeCount);
    if (idmunition <= 0)
        throw DbError(Text::NoAmmunition);
    Tables::create(query, Schema::Feature::Stock);
    query.setSql(QStringLiteral(R"(
        INSERT INTO T_INVENTAIRES (F_date, F_idmunition, F_quantite)
        VALUES (:date, :idmunition, :quantite))"));
    query.bindDate("date", date.dayOnly());
    query.bindInt("idmunition", idmunition);
    query.bindInt("quantite", quantite);
    query.exec();
}

namespace Thresholds {

std::optional<int> read(Query& query, int ammunition) {
    if (!Tables::existAll(query, Schema::Feature::Stock))
        return std::nullopt;
    ReadGuard guard{query};
    // nullopt both when the tables are missing and when openByKey reports no row, so "no
    // threshold" and "no tables" look the same to callers.
    if (!RowRead::openByKey(query,
                            QStringLiteral("SELECT F_seuil FROM T_SEUILS WHERE F_idmunition = :idmunition"),
                            "idmunition", ammunition))
        return std::nullopt;
    return query.intAt(0);
}

void write(Query& query, int ammunition, std::optional<int> threshold) {
    // A negative threshold is refused before any table is created.
    if (threshold && *threshold < 0)
        throw DbError(Text::NegativeThreshold);
    Tables::create(query, Schema::Feature::Stock);
    if (threshold) {
        // An upsert that keeps one threshold per ammunition; the ON CONFLICT target needs
        // F_idmunition to be unique in T_SEUILS.
        query.setSql(QStringLiteral(R"(
            INSERT INTO T_SEUILS (F_idmunition, F_seuil) VALUES (:idmunition, :seuil)
            ON CONFLICT (F_idmunition) DO UPDATE SET F_seuil = excluded.F_seuil)"));
        query.bindInt("seuil", *threshold);
    } else {
        // An empty threshold deletes the row; deleting a row that does not exist changes nothing.
        query.setSql(QStringLiteral("DELETE FROM T_SEUILS WHERE F_idmunition = :idmunition"));
    }
    // Both statements use :idmunition, so it is bound after either one is set.
    query.bindInt("idmunition", ammunition);
    query.exec();
}

} // namespace Thresholds
