// SPDX-License-Identifier: GPL-3.0-or-later
// The session statements and the replace-value write.
#include "SessionRecord.h"

#include "data/Cascade.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/SessionsModel.h"

namespace {

// Every column of a new session is named here, the weapon included; the values are bound by name,
// fourteen by bindValues and the weapon by insert, so the order of this list does not have to
// match theirs.
const QString kInsert = QStringLiteral(R"sql(
    INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds,
                            F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds,
                            F_meteo, F_temperature, F_vent, F_resultat)
    VALUES (:date, :idarme, :idmunition, :idstand, :idepreuve, :tirs, :mds,
            :idoptique, :decuivrant, :decarbonnant, :cleanemds,
            :meteo, :temperature, :vent, :resultat)
)sql");
// The row is read back by column name in read, so the order of the columns that SELECT * returns
// does not matter.
const QString kSelect = QStringLiteral("SELECT * FROM T_SESSIONS WHERE F_idx = :idx");
// F_idarme is absent here, so an update never moves a session to another weapon whatever idarme
// holds; F_idx is bound by update itself.
const QString kUpdate = QStringLiteral(R"sql(
    UPDATE T_SESSIONS
       SET F_date = :date, F_idmunition = :idmunition, F_idstand = :idstand,
           F_idepreuve = :idepreuve, F_tirs = :tirs, F_mds = :mds, F_idoptique = :idoptique,
           F_decuivrant = :decuivrant, F_decarbonnant = :decarbonnant, F_cleanemds = :cleanemds,
           F_meteo = :meteo, F_temperature = :temperature, F_vent = :vent, F_resultat = :resultat
     WHERE F_idx = :idx
)sql");

// The fourteen values common to the insert and the update.
void bindValues(Query& query, const SessionRecord& s) {
    // Both statements carry all fourteen of these names, so one binding routine serves both;
    // idarme and idx are left to the caller because only one statement has each.
    query.bindDate("date", s.date);
    query.bindInt("idstand", s.idstand);
    query.bindInt("idepreuve", s.idepreuve);
    query.bindInt("idmunition", s.idmunition);
    query.bindInt("idoptique", s.idoptique);
    query.bindInt("tirs", s.tirs);
    query.bindInt("mds", s.mds);
    query.bindInt("decuivrant", s.decuivrant);
    query.bindInt("decarbonnant", s.decarbonnant);
    query.bindInt("cleanemds", s.cleanemds);
    query.bindText("resultat", s.resultat);
    query.bindText("meteo", s.meteo);
    query.bindText("temperature", s.temperature);
    query.bindText("vent", s.vent);
}

} // namespace

std::optional<SessionRecord> SessionRecord::read(Query& query, int key) {
    // Taken before the early return below, so it spans every way out of this function, the no-row
    // case included.
    ReadGuard read{query};
    // A key with no row gives false here, and the caller gets an empty optional rather than a
    // record of defaults.
    if (!RowRead::openByKey(query, kSelect, "idx", key))
        return std::nullopt;
    SessionRecord s;
    s.date = query.fieldDate("F_date");
    s.idarme = query.fieldInt("F_idarme");
    s.idmunition = query.fieldInt("F_idmunition");
    s.idstand = query.fieldInt("F_idstand");
    s.idepreuve = query.fieldInt("F_idepreuve");
    s.idoptique = query.fieldInt("F_idoptique");
    s.tirs = query.fieldInt("F_tirs");
    s.mds = query.fieldInt("F_mds");
    s.decuivrant = query.fieldInt("F_decuivrant");
    s.decarbonnant = query.fieldInt("F_decarbonnant");
    s.cleanemds = query.fieldInt("F_cleanemds");
    s.resultat = query.fieldText("F_resultat");
    s.meteo = query.fieldText("F_meteo");
    s.temperature = query.fieldText("F_temperature");
    s.vent = query.fieldText("F_vent");
    return s;
}

// The shared values first, then the weapon, which only this statement writes; the new row's key is
// not read back here.
void SessionRecord::insert(Query& query) const {
    query.setSql(kInsert);
    bindValues(query, *this);
    query.bindInt("idarme", idarme);
    query.exec();
}

// The same shared values as the insert plus the key of the row to change; the struct's idarme is
// not bound because kUpdate has no such parameter.
void SessionRecord::update(Query& query, int key) const {
    query.setSql(kUpdate);
    bindValues(query, *this);
    query.bindInt("idx", key);
    query.exec();
}

// The table name and key go to Cascade, which takes the session's dependent rows with it.
void SessionRecord::remove(Query& query, int key) {
    Cascade::remove(query, "T_SESSIONS", key);
}

namespace ReplaceValue {

// Tab 2, for example, gives F_idmunition; tab 3 or -1 gives an empty text, which
// replaceSessionColumn refuses.
QString columnOfTab(int tabIndex) {
    switch (tabIndex) {
    case 0:
        return QStringLiteral("F_idstand");
    case 1:
        return QStringLiteral("F_idepreuve");
    case 2:
        return QStringLiteral("F_idmunition");
    default:
        return QString();
    }
}

// The grid row is turned into a model row first; a row that maps to no model row gives a null
// pointer and so -1.
int sessionKeyOfRow(const SessionsModel& grid, int gridRow) {
    const SessionsModel::Row* row = grid.row(SessionsModel::modelRow(gridRow));
    return row ? row->carrier.id : -1;
}

// The allowed names are taken from columnOfTab itself, so the list used here and the one the
// dialog uses cannot drift apart.
void replaceSessionColumn(Query& query, const QString& column, int newKey, int sessionKey) {
    if (column.isEmpty() ||
        (column != columnOfTab(0) && column != columnOfTab(1) && column != columnOfTab(2)))
        throw DbError(QStringLiteral("Colonne inconnue : %1").arg(column));
    // A column name cannot be a bound parameter, so it is pasted in after the check above; the new
    // key and the session key are still bound.
    query.setSql(QStringLiteral("UPDATE T_SESSIONS SET ") + column +
                 QStringLiteral(" = :val WHERE F_idx = :idx"));
    query.bindInt("val", newKey);
    query.bindInt("idx", sessionKey);
    query.exec();
}

} // namespace ReplaceValue
