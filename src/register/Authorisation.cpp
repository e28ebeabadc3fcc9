// SPDX-License-Identifier: GPL-3.0-or-later
// The authorisations: read all, insert, update, delete.
#include "Authorisation.h"

#include "data/Cascade.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

namespace {

// Every text the authorisations' writes report.
namespace Text {
// Thrown by requireOrdered as a DbError, so the caller's write stops before the statement runs.
const QString EndBeforeStart = QStringLiteral("La date de fin précède la date de début.");
} // namespace Text

// The table whose presence decides whether a read, update or remove does anything.
const char kTable[] = "T_AUTORISATIONS";

void bindValues(Query& query, const Authorisation& a) {
    // The label is stored trimmed, so "  Permis " is written as "Permis"; the dates keep only
    // their day.
    query.bindText("libelle", a.libelle.trimmed());
    query.bindInt("idarme", a.idarme);
    query.bindDate("datedebut", a.datedebut.dayOnly());
    query.bindDate("datefin", a.datefin.dayOnly());
}

// An end before its start would make every check on it meaningless.
void requireOrdered(const Authorisation& a) {
    // Equal dates pass, so an authorisation starting and ending on the same day is accepted.
    if (a.datefin < a.datedebut)
        throw DbError(Text::EndBeforeStart);
}

} // namespace

std::vector<Authorisation> Authorisation::readAll(Query& query) {
    std::vector<Authorisation> all;
    // A logbook without the register gets an empty list; reading never creates the table.
    if (!Tables::exists(query, kTable))
        return all;
    ReadGuard read{query};
    query.setSql(
        QStringLiteral("SELECT F_idx, F_libelle, F_idarme, F_datedebut, F_datefin FROM T_AUTORISATIONS "
                       "ORDER BY F_datefin DESC, F_idx DESC"));
    query.open();
    for (; !query.eof(); query.next()) {
        // The members are listed in the SELECT's column order, F_idx to F_datefin; the two lists
        // must stay in step.
        all.push_back(RowRead::columns(query, &Authorisation::id, &Authorisation::libelle,
                                       &Authorisation::idarme, &Authorisation::datedebut,
                                       &Authorisation::datefin));
    }
    return all;
}

void Authorisation::insert(Query& query) const {
    // The order check comes first, so a reversed period throws before any table is created or any
    // row written.
    requireOrdered(*this);
    // Adding an authorisation is what creates the register's tables in a logbook that has none.
    Tables::create(query, Schema::Feature::Register);
    query.setSql(QStringLiteral("INSERT INTO T_AUTORISATIONS (F_libelle, F_idarme, F_datedebut, F_datefin) "
                                "VALUES (:libelle, :idarme, :datedebut, :datefin)"));
    bindValues(query, *this);
    query.exec();
}

void Authorisation::update(Query& query, int key) const {
    requireOrdered(*this);
    // Without the table there is no row to change, so the update does nothing rather than create
    // it.
    if (!Tables::exists(query, kTable))
        return;
    query.setSql(QStringLiteral("UPDATE T_AUTORISATIONS SET F_libelle = :libelle, F_idarme = :idarme, "
                                "F_datedebut = :datedebut, F_datefin = :datefin WHERE F_idx = :idx"));
    bindValues(query, *this);
    query.bindInt("idx", key);
    query.exec();
}

void Authorisation::remove(Query& query, int key) {
    // Removing from a logbook without the register leaves it unchanged.
    if (Tables::exists(query, kTable))
        Cascade::remove(query, kTable, key);
}
