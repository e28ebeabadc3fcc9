// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleLogbooks.h"

#include "DemoFeatures.h"

#include "data/DateValue.h"

#include <sqlite3.h>

#include <QFile>
#include <QStringList>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace SampleLogbooks {
namespace {

// Wraps one SQLite connection and at most one prepared statement at a time. Binding calls return
// the writer so they chain, and a chain ends with run() or value(). Everything written between
// construction and commit() sits in a single transaction, so the writes are kept only once
// commit() runs. Any SQLite error throws std::runtime_error carrying SQLite's message.
class Writer {
public:
    explicit Writer(const QString& path) {
        // The flags allow read-write but not create, so the file must already exist; each caller
        // runs copyTemplate first. If opening fails, the message is still read from db_.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail();
        // With no journal and no syncing, the bulk inserts run fast but give up crash safety.
        // BEGIN opens the one transaction that commit() closes.
        exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    }
    ~Writer() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    // VACUUM cannot run inside a transaction, so it has to come after COMMIT; it rebuilds the file
    // compactly once the bulk inserts are done.
    void commit() { exec("COMMIT; VACUUM"); }

    // sqlite3_exec runs every statement in the semicolon-separated text, with no row callback; the
    // first error throws.
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // Finalizing the previous statement keeps only one live statement. Nulling stmt_ before
    // preparing means the destructor never finalizes a statement a second time, even if preparing
    // fails.
    void prepare(const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            fail();
    }
    // Parameter indexes are 1-based, matching ?1, ?2… in the SQL. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, which is needed because the UTF-8 buffer `u` dies when this method returns.
    Writer& text(int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Writer& integer(int i, int v) {
        sqlite3_bind_int(stmt_, i, v);
        return *this;
    }
    Writer& real(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    // Dates are bound as DateValue's Julian day number, stored as a real. This is the same form
    // the stock queries below compare against with F_date < ?2.
    Writer& date(int i, const QDate& d) { return real(i, DateValue::fromDate(d).julian()); }
    // The first column of the first row of the prepared statement, as a number.
    qint64 value() {
        // Only one step is taken, so only the first row is ever read, and a query that yields no
        // row returns 0. Resetting and clearing bindings afterwards lets the same statement be
        // bound again for the next call.
        const int step = sqlite3_step(stmt_);
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            fail();
        const qint64 v = step == SQLITE_ROW ? sqlite3_column_int64(stmt_, 0) : 0;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return v;
    }
    // The statement must finish in a single step, so it must not return rows. The last insert
    // rowid of the connection is, after an INSERT, the new row's id; the callers collect these ids
    // to build foreign keys. The id is narrowed to int.
    int run() {
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            fail();
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return int(sqlite3_last_insert_rowid(db_));
    }

private:
    // Every SQLite failure ends here, so callers never see an error code, only an exception whose
    // message starts with "sample logbook: ".
    [[noreturn]] void fail() {
        throw std::runtime_error(std::string("sample logbook: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Any existing target is removed first because QFile::copy does not overwrite. The permissions are
// then set to owner read-write so the writer can open the copy read-write even when the template
// itself is read-only.
void copyTemplate(const QString& templatePath, const QString& target) {
    QFile::remove(target);
    if (!QFile::copy(templatePath, target))
        throw std::runtime_error("sample logbook: cannot copy the template to " + target.toStdString());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// The session insert is shared by writeDemo and writeBench. The 15 parameters, in order, are:
// date, weapon, ammunition, range, event, shots, suppressor flag, optic, the three cleaning flags,
// weather, temperature, wind and result text.
const char* kInsertSession =
    "INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds, "
    "F_idoptique, "
    "F_decuivrant, F_decarbonnant, F_cleanemds, F_meteo, F_temperature, F_vent, F_resultat) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";

// The weather and wind texts are drawn uniformly by index with pick(size()).
const QStringList kMeteo{"Ensoleillé", "Nuageux", "Couvert",   "Pluie fine",
                         "Brouillard", "Averses", "Beau temps"};
const QStringList kVent{"Nul", "Faible", "Modéré de face", "Fort de travers", "Rafales", "Léger de gauche"};

} // namespace

// Copies the template, then writes ranges, ammunition, optics, weapons, sessions, controls,
// shooter details, one authorisation, stock and notes in one transaction, and commits.
// writeDemoFeatures then works on the same file by its path, so the commit has to come first.
void writeDemo(const QString& templatePath, const QString& target, const QDate& today) {
    copyTemplate(templatePath, target);
    Writer w(target);
    // The fixed seed yields the same logbook on every run for a given `today`. Every later value
    // depends on the exact number and order of pick calls, so adding, removing or reordering a
    // single draw changes everything drawn after it.
    std::mt19937 rng(20251214);
    // pick(n) returns a uniform integer in 0..n-1 and needs n ≥ 1.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    struct Stand {
        const char* name;
        const char* adresse;
        int cp;
        const char* ville;
    };
    // The postcode is bound as an integer into F_departement, so 1000 is written as 1000 without a
    // leading zero.
    const Stand stands[] = {
        {"STAND DE LA FORÊT", "Route forestière des Essarts", 77300, "Fontainebleau"},
        {"CLUB DE TIR DU VAL DE LOIRE", "12 chemin des Tireurs", 37000, "Tours"},
        {"CENTRE NATIONAL DE TIR SPORTIF", "Avenue des Championnats", 36700, "Châteauroux"},
        {"STAND MUNICIPAL DE BELLEVUE", "3 rue du Stade", 69009, "Lyon"},
        {"PAS DE TIR DES CRÊTES", "Lieu-dit les Crêtes", 1000, "Bourg-en-Bresse"},
    };
    w.prepare("INSERT INTO T_STANDS (F_name, F_adresse, F_departement, F_ville, F_pays, F_telephone) "
              "VALUES (?1, ?2, ?3, ?4, 'France', ?5)");
    // The ids come back in array order; the sessions pick from this list by index.
    QList<int> standIds;
    for (const Stand& s : stands)
        standIds << w.text(1, s.name)
                        .text(2, s.adresse)
                        .integer(3, s.cp)
                        .text(4, s.ville)
                        .text(5, QStringLiteral("02 47 %1 %2").arg(10 + pick(89)).arg(10 + pick(89)))
                        .run();

    struct Munition {
        const char* fabriquant;
        const char* reference;
        const char* calibre;
        double poids, velocite, balistique;
        int energie;
        const char* balle;
        double prix;
    };
    // A row's position in this array is the index that Arme::munitionA and munitionB refer to.
    const Munition munitions[] = {
        {"LAPUA", "CENTER-X", ".22 LR", 40, 327, 0.11, 140, "Round nose", 0.21},
        {"RWS", "R50", ".22 LR", 40, 330, 0.11, 142, "Round nose", 0.32},
        {"SAKO", "GAMEHEAD", ".308 WIN", 150, 860, 0.31, 3590, "Soft point", 1.85},
        {"LAPUA", "SCENAR-L", "6.5 CREEDMOOR", 136, 840, 0.56, 3100, "HPBT", 2.40},
        {"GECO", "FMJ", "9 MM LUGER", 124, 360, 0.14, 520, "Full metal jacket", 0.35},
        {"SELLIER & BELLOT", "FMJ", ".223 REM", 55, 990, 0.24, 1750, "Full metal jacket", 0.55},
    };
    // Bullet type, primer, powder and drag function are fixed literals, the same for every row.
    w.prepare(
        "INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_calibre, F_poidsballe, F_velocite, "
        "F_balistique, F_energie, F_balle, F_typeballe, F_amorce, F_poudre, F_prixunitaire, F_fcttrainee) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'Usine', 'Standard', 'Usine', ?9, 'G1')");
    QList<int> munitionIds;
    for (const Munition& m : munitions)
        munitionIds << w.text(1, m.fabriquant)
                           .text(2, m.reference)
                           .text(3, m.calibre)
                           .real(4, m.poids)
                           .real(5, m.velocite)
                           .real(6, m.balistique)
                           .integer(7, m.energie)
                           .text(8, m.balle)
                           .real(9, m.prix)
                           .run();

    w.prepare("INSERT INTO T_OPTIQUES (F_marque, F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, "
              "F_planfocal, "
              "F_illumination, F_typereglage, F_valeurreglage100) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
              "?9, ?10)");
    QList<int> opticIds;
    // The three optics are bought three, two and one year ago. Arme::optic indexes this list, and
    // -1 means no optic.
    opticIds << w.text(1, "SCHMIDT & BENDER")
                    .text(2, "PM II 5-25X56")
                    .integer(3, 40)
                    .text(4, "5-25")
                    .date(5, today.addYears(-3))
                    .text(6, "P4FL")
                    .text(7, "PREMIER")
                    .integer(8, 1)
                    .text(9, "MRAD")
                    .text(10, "1")
                    .run();
    opticIds << w.text(1, "AIMPOINT")
                    .text(2, "MICRO H-2")
                    .integer(3, 35)
                    .text(4, "1")
                    .date(5, today.addYears(-2))
                    .text(6, "POINT 2 MOA")
                    .text(7, "SECOND")
                    .integer(8, 1)
                    .text(9, "MOA")
                    .text(10, "0,5")
                    .run();
    opticIds << w.text(1, "VORTEX")
                    .text(2, "VIPER PST 3-15X44")
                    .integer(3, 38)
                    .text(4, "3-15")
                    .date(5, today.addYears(-1))
                    .text(6, "EBR-2C")
                    .text(7, "PREMIER")
                    .integer(8, 0)
                    .text(9, "MRAD")
                    .text(10, "1")
                    .run();

    // canon and pas fill the barrel length and twist columns, optique and mds are 0/1 flags, and
    // maxCu, maxC and maxMds are the shot counts between cleanings. munitionA and munitionB index
    // munitions, optic indexes opticIds, event is stored as event + 1, and tirsMin..tirsMax is the
    // shots-per-session range.
    struct Arme {
        const char* marque;
        const char* modele;
        const char* type;
        const char* calibre;
        int canon, pas, optique, mds, maxCu, maxC, maxMds;
        const char* rang;
        int color;
        int munitionA, munitionB, optic, event, tirsMin, tirsMax;
    };
    // Colours packed red + 256 * green + 65536 * blue.
    const Arme armes[] = {
        {"SAKO", "TRG 42", "Carabine à verrou", ".308 WIN", 26, 11, 1, 1, 300, 600, 150, "A", 0x6B8E23, 2, 2,
         0, 7, 20, 60},
        {"TIKKA", "T3x Tac A1", "Carabine à verrou", "6.5 CREEDMOOR", 24, 8, 1, 1, 250, 500, 200, "A",
         0x8B4513, 3, 3, 2, 9, 20, 50},
        {"ANSCHÜTZ", "1907", "Carabine match", ".22 LR", 26, 16, 0, 0, 2000, 1000, 0, "B", 0x2F4F4F, 0, 1, -1,
         4, 60, 120},
        {"GLOCK", "17 Gen 5", "Pistolet", "9 MM LUGER", 4, 10, 0, 0, 1500, 800, 0, "B", 0x404040, 4, 4, 1, 6,
         50, 150},
        {"COLT", "AR-15 A4", "Carabine semi-automatique", ".223 REM", 20, 7, 1, 0, 500, 400, 0, "C", 0xCD853F,
         5, 5, 1, 11, 30, 90},
    };
    w.prepare(
        "INSERT INTO T_ARMES (F_marque, F_modele, F_type, F_calibre, F_dateachat, F_longueurcanon, "
        "F_pasrayures, F_optique, F_mds, F_maxtirdecuivrant, F_maxtirdecarbonant, F_maxtirmoderateur, "
        "F_rang, "
        "F_color, F_observations) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    QList<int> armeIds;
    for (const Arme& a : armes) {
        // The literals are written 0xRRGGBB, so the red and blue bytes are swapped into the stored
        // order. For example, 0x6B8E23 becomes 0x238E6B, which equals 0x6B + 256 × 0x8E + 65536 ×
        // 0x23.
        const int color = ((a.color >> 16) & 0xFF) | (a.color & 0xFF00) | ((a.color & 0xFF) << 16);
        armeIds << w.text(1, a.marque)
                       .text(2, a.modele)
                       .text(3, a.type)
                       .text(4, a.calibre)
                       .date(5, today.addYears(-3).addDays(-pick(400)))
                       .integer(6, a.canon)
                       .integer(7, a.pas)
                       .integer(8, a.optique)
                       .integer(9, a.mds)
                       .integer(10, a.maxCu)
                       .integer(11, a.maxC)
                       .integer(12, a.maxMds)
                       .text(13, a.rang)
                       .integer(14, color)
                       .text(15, "Achetée d'occasion, révisée par l'armurier")
                       .run();
    }

    w.prepare(kInsertSession);
    const QStringList resultats{"Groupement de 25 mm à 100 m.\nBonne séance, vent régulier.",
                                "Réglage de la lunette : 2 clics à droite.",
                                "Match du club : 572/600.",
                                "Entraînement en position debout, fatigue en fin de série.",
                                "Essai de la nouvelle munition, groupement prometteur.",
                                ""};
    std::vector<std::pair<QDate, int>> firstWeaponSessions; // for its controlled sessions below
    for (int i = 0; i < armeIds.size(); ++i) {
        const Arme& a = armes[i];
        // Each weapon starts two years ago plus 0 to 19 days and moves on by 5 to 18 days per
        // session until today. That comes to roughly 60 sessions over the 730 days.
        QDate day = today.addYears(-2).addDays(pick(20));
        int sinceCu = 0;
        int sinceC = 0;
        int sinceMds = 0;
        while (day <= today) {
            // The shot count is uniform in [tirsMin, tirsMax], inclusive. For the TRG 42 that is
            // 20 + pick(41), giving 20 to 60 shots.
            const int tirs = a.tirsMin + pick(a.tirsMax - a.tirsMin + 1);
            sinceCu += tirs;
            sinceC += tirs;
            sinceMds += tirs;
            // Clean most of the time when the threshold is reached; now and then the alert stays.
            const bool cu = sinceCu > a.maxCu * 8 / 10 && pick(4) != 0;
            const bool c = sinceC > a.maxC * 8 / 10 && pick(4) != 0;
            // A weapon without a suppressor never cleans one, and it skips the random draw
            // entirely.
            const bool cleanMds = a.mds && sinceMds > a.maxMds * 8 / 10 && pick(3) != 0;
            if (cu)
                sinceCu = 0;
            if (c)
                sinceC = 0;
            if (cleanMds)
                sinceMds = 0;
            const int session = w.date(1, day)
                                    .integer(2, armeIds[i])
                                    .integer(3, munitionIds[pick(2) ? a.munitionA : a.munitionB])
                                    .integer(4, standIds[pick(standIds.size())])
                                    .integer(5, a.event + 1)
                                    .integer(6, tirs)
                                    .integer(7, a.mds && pick(5) != 0)
                                    .integer(8, a.optic >= 0 ? opticIds[a.optic] : -1)
                                    .integer(9, cu)
                                    .integer(10, c)
                                    .integer(11, cleanMds)
                                    .text(12, kMeteo[pick(kMeteo.size())])
                                    .text(13, QStringLiteral("%1 °C").arg(2 + pick(28)))
                                    .text(14, kVent[pick(kVent.size())])
                                    .text(15, resultats[pick(resultats.size())])
                                    .run();
            // Only the first weapon's sessions are kept, in increasing date order, because the
            // control loop below walks them backwards.
            if (i == 0)
                firstWeaponSessions.emplace_back(day, session);
            day = day.addDays(5 + pick(14));
        }
    }

    // The register: three controlled sessions of the first weapon in the last twelve months, two
    // months apart at least, a shooter's file and the pistol's running authorisation (the renewal
    // soon due comes with the other features).
    const QString club = QStringLiteral("Tir sportif du Lac (n° 12 34 567)");
    w.prepare("INSERT INTO T_CONTROLES (F_idsession, F_controleur, F_club) VALUES (?1, ?2, ?3)");
    QDate lastControlled;
    int controlled = 0;
    // Walks from the newest session backwards and takes at most three. Any session less than two
    // months before the last one chosen is skipped. For example, if the newest is chosen on 10
    // May, the next chosen must be on or before 10 March.
    for (auto it = firstWeaponSessions.rbegin(); it != firstWeaponSessions.rend() && controlled < 3; ++it) {
        if (lastControlled.isValid() && it->first.addMonths(2) > lastControlled)
            continue;
        // The controller's name alternates between the two, starting with "M. Martin" for the
        // first session chosen.
        w.integer(1, it->second).text(2, controlled % 2 ? "Mme Durand" : "M. Martin").text(3, club).run();
        lastControlled = it->first;
        ++controlled;
    }
    // T_TIREUR holds its values as text, so dates are written as the Julian number with one
    // decimal, for example "2460700.5".
    const auto julianText = [](const QDate& d) {
        return QString::number(DateValue::fromDate(d).julian(), 'f', 1);
    };
    w.prepare("INSERT INTO T_TIREUR (F_cle, F_valeur) VALUES (?1, ?2)");
    // The medical certificate is dated two months ago and the licence ends eight months from now.
    const QList<QPair<QString, QString>> shooter{
        {"nom", "DUPONT"},
        {"prenom", "Jean"},
        {"licence", "01234567"},
        {"club", club},
        {"datecertificat", julianText(today.addMonths(-2))},
        {"finlicence", julianText(today.addMonths(8))},
    };
    for (const auto& [key, value] : shooter)
        w.text(1, key).text(2, value).run();
    w.prepare(
        "INSERT INTO T_AUTORISATIONS (F_libelle, F_idarme, F_datedebut, F_datefin) VALUES (?1, ?2, ?3, ?4)");
    // armeIds[3] is the GLOCK, the fourth entry of armes. The authorisation runs from two years
    // ago to three years ahead.
    w.text(1, "Autorisation catégorie B n° 2024-1234")
        .integer(2, armeIds[3])
        .date(3, today.addYears(-2))
        .date(4, today.addYears(3))
        .run();

    // The stock: boxes of 1 000 bought along the two years, enough that each ammunition keeps some
    // 300 rounds or more; a count two months ago that found five rounds fewer than computed, and a
    // threshold not yet reached (the demo opens without reminders).
    for (int i = 0; i < munitionIds.size(); ++i) {
        const int id = munitionIds[i];
        // The statement changes inside this loop, so it is prepared again for each ammunition.
        w.prepare("SELECT COALESCE(SUM(F_tirs), 0) FROM T_SESSIONS WHERE F_idmunition = ?1");
        const qint64 fired = w.integer(1, id).value();
        // An ammunition that no session uses gets no purchases, no count and no threshold.
        if (fired == 0)
            continue;
        // The box count is the ceiling of (fired + 300) / 1000. For example, 2 350 rounds fired
        // gives (2 650 + 999) / 1000 = 3 boxes, which leaves 650 rounds.
        const int boxes = int((fired + 300 + 999) / 1000);
        // Each box is priced at 90 % of a thousand unit prices, then cycled through ×0.95, ×1.00
        // and ×1.05. For R50 that gives 288 × 0.95 = 273.6, then 288, then 302.4.
        const double price = munitions[i].prix * 1000 * 0.9;
        const QDate start = today.addYears(-2);
        w.prepare(
            "INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal, F_fournisseur, F_lot) "
            "VALUES (?1, ?2, 1000, ?3, ?4, ?5)");
        for (int b = 0; b < boxes; ++b)
            w.date(1, start.addDays(qint64(b) * start.daysTo(today) / boxes))
                .integer(2, id)
                .real(3, price * (0.95 + 0.05 * (b % 3)))
                .text(4, b % 2 ? "Armurerie du Centre" : "Club (commande groupée)")
                .text(5, QStringLiteral("L%1-%2").arg(24 + b % 3).arg(1000 + 37 * b))
                .run();
        const QDate countDay = today.addMonths(-2);
        w.prepare(
            "SELECT (SELECT COUNT(*) FROM T_ACHATS WHERE F_idmunition = ?1 AND F_date < ?2) * 1000 - "
            "(SELECT COALESCE(SUM(F_tirs), 0) FROM T_SESSIONS WHERE F_idmunition = ?1 AND F_date < ?2)");
        // The bound is the day after the count, so the purchases and sessions on the count day
        // itself are included. The result is the rounds bought minus the rounds fired up to that
        // day.
        const qint64 computed =
            w.integer(1, id).real(2, DateValue::fromDate(countDay.addDays(1)).julian()).value();
        w.prepare("INSERT INTO T_INVENTAIRES (F_date, F_idmunition, F_quantite) VALUES (?1, ?2, ?3)");
        // The stored count is five rounds below the computed stock, floored at zero.
        w.date(1, countDay).integer(2, id).integer(3, int(qMax<qint64>(0, computed - 5))).run();
        // Each ammunition used gets a threshold of 200 rounds.
        w.prepare("INSERT INTO T_SEUILS (F_idmunition, F_seuil) VALUES (?1, 200)");
        w.integer(1, id).run();
    }

    w.prepare("INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES (?1, ?2, ?3, ?4)");
    // Only this first note is pinned (flag 1).
    w.text(1, "Licence FFTir")
        .text(2, "Renouvellement avant le 1er septembre.\nCertificat médical à joindre.")
        .integer(3, 1)
        .date(4, today.addMonths(-5))
        .run();
    w.text(1, "Rechargement .308")
        .text(2, "Poudre : 44 grains\nAmorce : CCI BR2\nLongueur totale : 71,1 mm")
        .integer(3, 0)
        .date(4, today.addDays(-12))
        .run();
    w.text(1, "Championnat départemental")
        .text(2, "Inscription en ligne, 10 m et 50 m.")
        .integer(3, 0)
        .date(4, today.addDays(-40))
        .run();
    // Committing here makes the rows visible to writeDemoFeatures, which reaches the file by its
    // path while this connection is still open.
    w.commit();
    writeDemoFeatures(target, today);
}

// Builds a large logbook from `size`. It writes catalogRows rows in each of four catalogs, plus
// the weapons, sessions and notes. The first weapon gets bigWeaponSessions of the sessions, and
// its id is returned; size.weapons must be at least 1 for armes[0] to exist.
int writeBench(const QString& templatePath, const QString& target, const BenchSize& size,
               const QDate& today) {
    copyTemplate(templatePath, target);
    Writer w(target);
    // The seed differs from the demo's, so the two logbooks draw independent sequences.
    std::mt19937 rng(42);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    w.prepare("INSERT INTO T_STANDS (F_name, F_adresse, F_departement, F_ville, F_pays, F_telephone) "
              "VALUES (?1, ?2, ?3, ?4, 'France', '01 02 03 04 05')");
    for (int i = 0; i < size.catalogRows; ++i)
        w.text(1, QStringLiteral("STAND %1").arg(i, 4, 10, QLatin1Char('0')))
            .text(2, QStringLiteral("%1 route du stand").arg(i + 1))
            .integer(3, 1000 + i * 7)
            .text(4, QStringLiteral("Ville %1").arg(i))
            .run();
    w.prepare("INSERT INTO T_EPREUVES (F_epreuve) VALUES (?1)");
    for (int i = 0; i < size.catalogRows; ++i)
        w.text(1, QStringLiteral("Épreuve %1").arg(i, 4, 10, QLatin1Char('0'))).run();
    w.prepare("INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_calibre, F_poidsballe, F_velocite, "
              "F_balistique, F_energie, F_prixunitaire) VALUES (?1, ?2, ?3, 150, 850, 0.45, 3000, ?4)");
    for (int i = 0; i < size.catalogRows; ++i)
        w.text(1, QStringLiteral("FABRICANT %1").arg(i % 40))
            .text(2, QStringLiteral("REF-%1").arg(i))
            .text(3, QStringLiteral(".%1 WIN").arg(200 + i % 100))
            .real(4, 0.2 + (i % 50) * 0.05)
            .run();
    w.prepare("INSERT INTO T_OPTIQUES (F_marque, F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, "
              "F_planfocal, F_illumination, F_typereglage, F_valeurreglage100) "
              "VALUES (?1, ?2, 38, '3-15', ?3, 'MIL-DOT', 'PREMIER', 1, 'MRAD', '1')");
    for (int i = 0; i < size.catalogRows; ++i)
        w.text(1, QStringLiteral("MARQUE %1").arg(i % 30))
            .text(2, QStringLiteral("MODELE %1").arg(i))
            .date(3, today.addDays(-i))
            .run();

    w.prepare(
        "INSERT INTO T_ARMES (F_marque, F_modele, F_type, F_calibre, F_dateachat, F_maxtirdecuivrant, "
        "F_maxtirdecarbonant, F_maxtirmoderateur, F_rang, F_color) VALUES (?1, ?2, 'Carabine', '.308 WIN', "
        "?3, 300, 500, 200, ?4, 8421504)");
    QList<int> armes;
    for (int i = 0; i < size.weapons; ++i)
        armes << w.text(1, QStringLiteral("MARQUE %1").arg(i))
                     .text(2, QStringLiteral("Modèle %1").arg(i))
                     .date(3, today.addYears(-10))
                     .text(4, QString(QChar('A' + i % 26)))
                     .run();

    w.prepare(kInsertSession);
    // Whatever the first weapon does not take is shared among the other weapons.
    const int others = size.sessions - size.bigWeaponSessions;
    const QDate first = today.addYears(-30);
    const auto insert = [&](int arme, int index, int count) {
        // Spread evenly from 30 years ago to today, several sessions on some days.
        const QDate day = first.addDays(qint64(index) * first.daysTo(today) / qMax(1, count));
        w.date(1, day)
            .integer(2, arme)
            .integer(3, 1 + pick(size.catalogRows))
            .integer(4, 1 + pick(size.catalogRows))
            .integer(5, 1 + pick(size.catalogRows))
            .integer(6, 10 + pick(90))
            .integer(7, pick(2))
            .integer(8, pick(4) ? 1 + pick(size.catalogRows) : -1)
            .integer(9, pick(12) == 0)
            .integer(10, pick(15) == 0)
            .integer(11, pick(10) == 0)
            .text(12, kMeteo[pick(kMeteo.size())])
            .text(13, QStringLiteral("%1 °C").arg(pick(30)))
            .text(14, kVent[pick(kVent.size())])
            .text(15,
                  QStringLiteral("Séance %1 : groupement de %2 mm à 100 m.").arg(index).arg(10 + pick(40)))
            .run();
    };
    for (int i = 0; i < size.bigWeaponSessions; ++i)
        insert(armes[0], i, size.bigWeaponSessions);
    // The last weapon takes the remainder. For example, others = 1 000 with 4 weapons gives 333
    // sessions each to weapons 1 and 2, and 334 to weapon 3.
    const int perWeapon = others / qMax(1, size.weapons - 1);
    int done = 0;
    for (int a = 1; a < size.weapons; ++a) {
        const int count = a == size.weapons - 1 ? others - done : perWeapon;
        for (int i = 0; i < count; ++i)
            insert(armes[a], i, count);
        done += count;
    }

    w.prepare("INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES (?1, ?2, ?3, ?4)");
    // Every fiftieth note, starting with note 0, is pinned, and note i is dated i days ago.
    for (int i = 0; i < size.notes; ++i)
        w.text(1, QStringLiteral("Note %1").arg(i))
            .text(2, QStringLiteral("Texte de la note %1\nDeuxième ligne").arg(i))
            .integer(3, i % 50 == 0)
            .date(4, today.addDays(-i))
            .run();
    w.commit();
    return armes[0];
}

// Fills each of the four catalogs with `rows` rows of varied values. The template's events are
// deleted first so that T_EPREUVES holds only the generated rows.
void writeCatalogBench(const QString& templatePath, const QString& target, int rows, const QDate& today) {
    copyTemplate(templatePath, target);
    Writer w(target);
    w.exec("DELETE FROM T_EPREUVES");
    std::mt19937 rng(7);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // real(low, high) draws uniformly from [low, high).
    const auto real = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    const QStringList makers{"LAPUA",   "NORMA",   "SAKO",       "RWS", "GECO",    "SELLIER & BELLOT",
                             "HORNADY", "FEDERAL", "WINCHESTER", "PPU", "FIOCCHI", "ELEY"};
    const QStringList calibres{".308 Win",   "6,5 Creedmoor", ".223 Rem", ".22 LR",
                               "9 mm Luger", ".300 Win Mag",  "7 mm-08",  ".243 Win"};
    const QStringList balles{"Hollow point boat tail",
                             "Full metal jacket",
                             "Soft point",
                             "Round nose",
                             "Polymer tip",
                             "Wadcutter"};
    const QStringList villes{"Tours", "Bourg-en-Bresse", "Châteauroux", "Fontainebleau", "Lyon", "Annecy"};
    // Keys are spread so that the sorted order is not the insert order.
    const auto shuffled = [&](int i) { return (i * 7919) % rows; };

    w.prepare(
        "INSERT INTO T_MUNITIONS (F_fabriquant, F_reference, F_calibre, F_poidsballe, F_velocite, "
        "F_balistique, F_energie, F_balle, F_typeballe, F_amorce, F_poudre, F_poidspoudre, F_longueurtotale, "
        "F_longueuretui, F_prixunitaire, F_fcttrainee) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    for (int i = 0; i < rows; ++i)
        w.text(1, makers[pick(makers.size())])
            .text(2, QStringLiteral("RÉF-%1 MATCH").arg(shuffled(i), 5, 10, QLatin1Char('0')))
            .text(3, calibres[pick(calibres.size())])
            .real(4, 40 + pick(160) + real(0, 1))
            .real(5, 300 + real(0, 700))
            .real(6, real(0.1, 0.7))
            .integer(7, 100 + pick(4000))
            .text(8, balles[pick(balles.size())])
            .text(9, QStringLiteral("Type %1").arg(pick(20)))
            .text(10, QStringLiteral("CCI BR-%1").arg(pick(9)))
            .text(11, QStringLiteral("Vihtavuori N1%1").arg(pick(60)))
            .real(12, real(0, 50))
            .real(13, real(20, 90))
            .real(14, real(15, 70))
            .real(15, real(0.1, 3))
            .text(16, pick(2) ? "G1" : "G7")
            .run();

    w.prepare("INSERT INTO T_OPTIQUES (F_marque, F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, "
              "F_planfocal, "
              "F_illumination, F_typereglage, F_valeurreglage100) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
              "?9, ?10)");
    for (int i = 0; i < rows; ++i)
        w.text(1, makers[pick(makers.size())])
            .text(2, QStringLiteral("MODÈLE %1 5-25X56").arg(shuffled(i)))
            .integer(3, pick(60))
            .text(4, "5-25")
            .date(5, today.addDays(-pick(4000)))
            .text(6, "MIL-XT")
            .text(7, pick(2) ? "FFP" : "SFP")
            .integer(8, pick(2))
            .text(9, pick(2) ? "MRAD" : "MOA")
            .text(10, "0,1")
            .run();

    w.prepare("INSERT INTO T_STANDS (F_name, F_adresse, F_departement, F_ville, F_pays, F_telephone) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // The postcodes are drawn from 1 000 to 94 999.
    for (int i = 0; i < rows; ++i)
        w.text(1, QStringLiteral("STAND DE TIR N° %1").arg(shuffled(i), 5, 10, QLatin1Char('0')))
            .text(2, QStringLiteral("%1 chemin des Tireurs").arg(1 + pick(200)))
            .integer(3, 1000 + pick(94000))
            .text(4, villes[pick(villes.size())])
            .text(5, "France")
            .text(6, QStringLiteral("02 47 %1 %2").arg(10 + pick(89)).arg(10 + pick(89)))
            .run();

    w.prepare("INSERT INTO T_EPREUVES (F_epreuve) VALUES (?1)");
    for (int i = 0; i < rows; ++i)
        w.text(1, QStringLiteral("Épreuve de tir %1 m n° %2").arg(10 * (1 + pick(30))).arg(shuffled(i)))
            .run();
    // commit() also runs VACUUM, so the file is left compact.
    w.commit();
}

} // namespace SampleLogbooks
