// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon statements: read one weapon, insert, update, and delete it with its sessions.
#include "WeaponRecord.h"

#include "data/Cascade.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"

namespace {

// The key F_idx is left out so the database assigns it; the placeholders are named, so the column
// list need not follow the order in which bindValues binds them.
const QString kInsert = QStringLiteral(R"sql(
    INSERT INTO T_ARMES (F_marque, F_modele, F_type, F_calibre, F_dateachat, F_longueurcanon,
                         F_pasrayures, F_optique, F_mds, F_maxtirdecuivrant, F_maxtirdecarbonant,
                         F_maxtirmoderateur, F_rang, F_color, F_observations)
    VALUES (:marque, :modele, :type, :calibre, :dateachat, :longueurcanon,
            :pasrayures, :optique, :mds, :maxtirdecuivrant, :maxtirdecarbonant,
            :maxtirmoderateur, :rang, :color, :observations)
)sql");
// read() takes every field by column name, so the order of the columns in T_ARMES does not matter
// to it.
const QString kSelect = QStringLiteral("SELECT * FROM T_ARMES WHERE F_idx = :idx");
// Binds the same fifteen names as the insert plus :idx; a key with no row matches nothing and
// changes nothing.
const QString kUpdate = QStringLiteral(R"sql(
    UPDATE T_ARMES
       SET F_marque = :marque, F_modele = :modele, F_type = :type, F_calibre = :calibre,
           F_dateachat = :dateachat, F_longueurcanon = :longueurcanon, F_pasrayures = :pasrayures,
           F_optique = :optique, F_mds = :mds, F_maxtirdecuivrant = :maxtirdecuivrant,
           F_maxtirdecarbonant = :maxtirdecarbonant, F_maxtirmoderateur = :maxtirmoderateur,
           F_rang = :rang, F_Color = :color, F_observations = :observations
     WHERE F_idx = :idx
)sql");

// The fifteen values, in the order the dialog reads them.
void bindValues(Query& query, const WeaponRecord& w) {
    // Binding is by name, so the order of these calls need not match either statement; every
    // placeholder of kInsert and kUpdate except :idx gets its value here, which lets both
    // statements share this helper.
    query.bindText("marque", w.marque);
    query.bindText("modele", w.modele);
    query.bindText("rang", w.rang);
    query.bindText("type", w.type);
    query.bindText("calibre", w.calibre);
    query.bindDate("dateachat", w.dateachat);
    query.bindText("observations", w.observations);
    query.bindInt("longueurcanon", w.longueurcanon);
    query.bindInt("pasrayures", w.pasrayures);
    query.bindInt("optique", w.optique);
    query.bindInt("mds", w.mds);
    query.bindInt("maxtirdecuivrant", w.maxtirdecuivrant);
    query.bindInt("maxtirdecarbonant", w.maxtirdecarbonant);
    query.bindInt("maxtirmoderateur", w.maxtirmoderateur);
    query.bindInt("color", w.color);
}

} // namespace

std::optional<WeaponRecord> WeaponRecord::read(Query& query, int key) {
    // The guard lives for the whole function, so the cursor opened below ends with this scope
    // whichever way the function returns.
    ReadGuard read{query};
    std::optional<WeaponRecord> found;
    // A record is built only when the key finds a row; otherwise found stays empty and the caller
    // gets nullopt.
    if (RowRead::openByKey(query, kSelect, "idx", key)) {
        WeaponRecord w;
        w.marque = query.fieldText("F_marque");
        w.modele = query.fieldText("F_modele");
        w.rang = query.fieldText("F_rang");
        w.type = query.fieldText("F_type");
        w.calibre = query.fieldText("F_calibre");
        w.observations = query.fieldText("F_observations");
        w.dateachat = query.fieldDate("F_dateachat");
        w.longueurcanon = query.fieldInt("F_longueurcanon");
        w.pasrayures = query.fieldInt("F_pasrayures");
        w.optique = query.fieldInt("F_optique");
        w.mds = query.fieldInt("F_mds");
        w.maxtirdecuivrant = query.fieldInt("F_maxtirdecuivrant");
        w.maxtirdecarbonant = query.fieldInt("F_maxtirdecarbonant");
        w.maxtirmoderateur = query.fieldInt("F_maxtirmoderateur");
        w.color = query.fieldInt("F_color");
        found = w;
    }
    return found;
}

void WeaponRecord::insert(Query& query) const {
    // The statement is set before binding so the names bind to its placeholders.
    query.setSql(kInsert);
    bindValues(query, *this);
    query.exec();
}

void WeaponRecord::update(Query& query, int key) const {
    query.setSql(kUpdate);
    bindValues(query, *this);
    // :idx is the one name the insert lacks, so it is bound here after the shared values.
    query.bindInt("idx", key);
    query.exec();
}

void WeaponRecord::remove(Query& query, int key) {
    // Everything that hangs on the weapon is left to Cascade, given the table and the key.
    Cascade::remove(query, "T_ARMES", key);
}
