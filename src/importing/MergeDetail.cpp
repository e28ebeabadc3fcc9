// SPDX-License-Identifier: GPL-3.0-or-later
// The merge's detail: new weapons (and the renamed ones), notes, sessions by weapon.
#include "MergeDetail.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "data/SessionLikeness.h"

#include <QHash>

namespace {

namespace Text {
// The texts are French because the merge's reports are shown to the user and printed by the
// command line as they stand.
const QString NewWeapon = QStringLiteral("%1 : nouvelle arme");
// Filled by weaponLine: %1 the new weapon's name, %2 the count of alike sessions, %3 the singular
// or plural wording, %4 the name of this logbook's weapon.
const QString Renamed = QStringLiteral("%1 : nouvelle arme ; %2 %3 %4");
const QString LikeOne = QStringLiteral("séance comme celle de");
const QString LikeMany = QStringLiteral("séances comme celles de");
const QString Note = QStringLiteral("Note à ajouter : %1\n");
const QString Sessions = QStringLiteral("%1 : %2 %3");
const QString SessionOne = QStringLiteral("séance à ajouter");
const QString SessionMany = QStringLiteral("séances à ajouter");
} // namespace Text

// Builds the "make - model" name in SQL for the table alias put in %1. A null make or model gives
// an empty side: make 'SAKO' with a null model reads "SAKO - ".
const QString kName = QStringLiteral("COALESCE(%1.F_marque, '') || ' - ' || COALESCE(%1.F_modele, '')");

// Runs a statement that returns no rows. Its result is not checked here.
void runSql(Query& query, const QString& sql) {
    query.setSql(sql);
    query.exec();
}

} // namespace

namespace MergeDetail {

// Reads this logbook's weapon names first, because every later part names weapons by their key
// here. That includes the weapons the merge has just inserted, since this runs inside the merge's
// write.
LogbookMerge::Detail read(Query& query, const QSet<QString>& mapped) {
    LogbookMerge::Detail detail;
    const bool weapons = mapped.contains(QStringLiteral("T_ARMES"));
    const bool sessions = mapped.contains(QStringLiteral("T_SESSIONS"));
    QHash<int, QString> names; // this logbook's weapons, new ones included
    {
        ReadGuard read{query};
        query.setSql(
            QStringLiteral("SELECT W.F_idx, %1 FROM main.T_ARMES AS W").arg(kName.arg(QLatin1Char('W'))));
        for (query.open(); !query.eof(); query.next())
            names.insert(query.intAt(0), query.textAt(1));
    }
    // Filled only when T_SESSIONS was merged. Otherwise every new weapon's session count reads 0.
    QHash<int, int> added; // sessions added, by weapon here
    if (sessions) {
        ReadGuard read{query};
        // Counts only the rows the map marks as new, grouped by the weapon they now hang on here.
        // The rows are ordered by weapon key, not by name.
        query.setSql(QStringLiteral(R"sql(
            SELECT S.F_idarme, COUNT(*) FROM temp.fus_T_SESSIONS AS F JOIN main.T_SESSIONS AS S ON S.F_idx = F.ici
            WHERE F.nouvelle = 1 GROUP BY S.F_idarme ORDER BY S.F_idarme
        )sql"));
        for (query.open(); !query.eof(); query.next()) {
            added.insert(query.intAt(0), query.intAt(1));
            // A weapon key that is missing from `names` gives an empty name.
            detail.sessionsByWeapon.emplace_back(names.value(query.intAt(0)), query.intAt(1));
        }
    }
    if (weapons) {
        // Lets the likeness query below update the right entry of detail.weapons from a weapon key
        // here.
        QHash<int, int> position; // a new weapon's place in the list, by its key here
        {
            ReadGuard read{query};
            query.setSql(QStringLiteral(
                "SELECT F.autre, F.ici FROM temp.fus_T_ARMES AS F WHERE F.nouvelle = 1 ORDER BY F.autre"));
            for (query.open(); !query.eof(); query.next()) {
                LogbookMerge::NewWeapon weapon;
                weapon.otherKey = query.intAt(0);
                weapon.name = names.value(query.intAt(1));
                weapon.sessions = added.value(query.intAt(1));
                position.insert(query.intAt(1), int(detail.weapons.size()));
                detail.weapons.push_back(weapon);
            }
        }
        // Looking for an alike weapon needs both merged sessions and at least one new weapon.
        if (sessions && !position.isEmpty()) {
            // The new weapons' new sessions by what makes two sessions the same but the weapon,
            // indexed; the sessions here before the merge, as the merge looked them up
            // (temp.fus_cles_T_SESSIONS: key, weapon, day, shots, ammunition), are read against them.
            runSql(query, QStringLiteral(R"sql(
                CREATE TEMP TABLE fus_jours AS
                SELECT S.F_idx AS idx, S.F_idarme AS arme, %1(S.F_date) AS jour, COALESCE(S.F_tirs, 0) AS tirs,
                       (CASE WHEN EXISTS (SELECT 1 FROM main.T_MUNITIONS AS P WHERE P.F_idx = S.F_idmunition)
                             THEN S.F_idmunition ELSE -1 END) AS mun
                FROM temp.fus_T_SESSIONS AS F JOIN main.T_SESSIONS AS S ON S.F_idx = F.ici
                WHERE F.nouvelle = 1 AND S.F_idarme IN (SELECT ici FROM temp.fus_T_ARMES WHERE nouvelle = 1)
            )sql")
                              .arg(QLatin1String(SessionLikeness::DayFunction)));
            // The index covers the three columns the join below compares, so each row of fus_cles
            // looks up its matches instead of scanning fus_jours.
            runSql(query, QStringLiteral("CREATE INDEX temp.ix_fus_jours ON fus_jours (jour, tirs, mun)"));
            {
                ReadGuard read{query};
                // Counts, for each new weapon, the distinct sessions of its own that share day,
                // shots and ammunition with rows of fus_cles, grouped by K.c0. K.c0 is taken below
                // as a key of this logbook's weapons. The best count comes first for each new
                // weapon, and ties go to the lower key.
                query.setSql(QStringLiteral(R"sql(
                    SELECT N.arme, K.c0, COUNT(DISTINCT N.idx) AS n
                    FROM temp.fus_cles_T_SESSIONS AS K
                    CROSS JOIN temp.fus_jours AS N ON N.jour = K.c1 AND N.tirs = K.c2 AND N.mun = K.c3
                    GROUP BY N.arme, K.c0 ORDER BY N.arme, n DESC, K.c0
                )sql"));
                for (query.open(); !query.eof(); query.next()) {
                    // fus_jours holds only sessions of weapons marked new, so every N.arme has an
                    // entry in `position`.
                    LogbookMerge::NewWeapon& weapon = detail.weapons[size_t(position.value(query.intAt(0)))];
                    const int alike = query.intAt(2);
                    // Most of its sessions, and more than one: not a chance day in common.
                    if (weapon.likeKey != 0 || alike < 2 || alike * 2 < weapon.sessions)
                        continue;
                    weapon.likeKey = query.intAt(1);
                    weapon.like = names.value(weapon.likeKey);
                    weapon.likeSessions = alike;
                }
            }
            // Dropped here so that another read on the same connection can create it again.
            runSql(query, QStringLiteral("DROP TABLE temp.fus_jours"));
        }
    }
    // Notes are listed in the order of their keys here.
    if (mapped.contains(QStringLiteral("T_NOTES"))) {
        ReadGuard read{query};
        query.setSql(
            QStringLiteral("SELECT COALESCE(N.F_name, '') FROM temp.fus_T_NOTES AS F JOIN main.T_NOTES AS N "
                           "ON N.F_idx = F.ici WHERE F.nouvelle = 1 ORDER BY N.F_idx"));
        for (query.open(); !query.eof(); query.next())
            detail.notes << query.textAt(0);
    }
    return detail;
}

// New weapons come first, then notes, then sessions. Text::Note carries its own line break.
QString report(const LogbookMerge::Detail& detail) {
    QString text;
    for (const LogbookMerge::NewWeapon& weapon : detail.weapons)
        text += LogbookMerge::weaponLine(weapon) + QLatin1Char('\n');
    for (const QString& note : detail.notes)
        text += Text::Note.arg(note);
    for (const auto& [weapon, count] : detail.sessionsByWeapon)
        text += LogbookMerge::sessionsLine(weapon, count) + QLatin1Char('\n');
    return text;
}

} // namespace MergeDetail

namespace LogbookMerge {

// Example: with likeSessions 63 the line reads "… : nouvelle arme ; 63 séances comme celles de …".
// The last arg fills %3 and %4 together.
QString weaponLine(const NewWeapon& weapon) {
    if (weapon.likeKey == 0)
        return Text::NewWeapon.arg(weapon.name);
    return Text::Renamed.arg(weapon.name)
        .arg(weapon.likeSessions)
        .arg(Formats::plural(weapon.likeSessions, Text::LikeOne, Text::LikeMany), weapon.like);
}

QString sessionsLine(const QString& weapon, int count) {
    return Text::Sessions.arg(weapon).arg(count).arg(
        Formats::plural(count, Text::SessionOne, Text::SessionMany));
}

// Orders by name, then by key, so that two weapons with the same name keep a steady order.
std::vector<std::pair<int, QString>> weaponNames(Logbook& logbook) {
    std::vector<std::pair<int, QString>> weapons;
    Query& query = logbook.query();
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT W.F_idx, %1 AS nom FROM T_ARMES AS W ORDER BY nom, W.F_idx")
                     .arg(kName.arg(QLatin1Char('W'))));
    for (query.open(); !query.eof(); query.next())
        weapons.emplace_back(query.intAt(0), query.textAt(1));
    return weapons;
}

} // namespace LogbookMerge
