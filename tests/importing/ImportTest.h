// SPDX-License-Identifier: GPL-3.0-or-later
// What the import and merge tests share: a logbook with a bit of everything, and the export of
// all its weapons' sessions as the command line writes it.
#pragma once

#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "reports/SessionsExport.h"
#include "support/Fixtures.h"

#include <memory>

namespace ImportTests {

// Three weapons of one rank, sessions carrying the texts a CSV trips on (separators, quotes, line
// breaks, formulas), the register's controls, an authorisation, the shooter's file, notes and a
// document.
struct RichLogbook {
    // Keys returned by the inserts, kept so tests can find each weapon's rows again after an
    // import or merge.
    int sako = 0;
    int anschutz = 0;
    int cz = 0;
    int sessions = 0;

    // Names start with =, - or @, or hold quotes, semicolons and line breaks, so an export must
    // quote and escape them to read back unchanged.
    explicit RichLogbook(const QString& path) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
        anschutz = Fixtures::addArme(path, {"=ANSCHÜTZ", "1907", "A"});
        cz = Fixtures::addArme(path, {"CZ", "75 - Shadow", "A"});
        // SQL literals are passed as written, quotes included; the second range's name ends with a
        // space that must survive the round trip.
        const int stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'Stand \"Les Pins\"; nord'"}});
        const int other = Fixtures::insert(path, "T_STANDS", {{"F_name", "'Club de Lyon '"}});
        const int event =
            Fixtures::insert(path, "T_EPREUVES", {{"F_epreuve", "'=HYPERLINK(\"http://x\";\"y\")'"}});
        const int lapua = Fixtures::insert(path, "T_MUNITIONS",
                                           {{"F_fabriquant", "'-LAPUA'"}, {"F_reference", "'Scénar'"}});
        // An ammunition whose reference is empty.
        const int sk =
            Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'SK'"}, {"F_reference", "''"}});
        Fixtures::Session first{sako, QDate(2024, 3, 5), 10};
        first.stand = stand;
        first.epreuve = event;
        first.munition = lapua;
        first.mds = true;
        first.resultat = QStringLiteral("Série 1 : 98\nSérie 2 : 97");
        Fixtures::Session second{sako, QDate(2024, 3, 7), 25};
        second.stand = other;
        second.munition = lapua;
        second.decuivrant = true;
        second.resultat = QStringLiteral("@SUM(1)");
        Fixtures::Session third{anschutz, QDate(2023, 12, 31), 60};
        third.munition = sk;
        third.decarbonnant = true;
        third.cleanemds = true;
        // A session with 0 and no range, event or ammunition, the barest row the export must still
        // write.
        Fixtures::Session fourth{cz, QDate(1999, 1, 2), 0};
        // Only the first session's key is kept, for its scores and group below; the loop adds the
        // next three.
        const int scored = Fixtures::addSession(path, first);
        for (const Fixtures::Session& s : {second, third, fourth})
            Fixtures::addSession(path, s);
        // The fifth session, whose key receives the register's control and the document.
        const int controlled = Fixtures::addSession(path, {cz, QDate(2024, 6, 1), 50, -1, stand});
        // Matches the five sessions added above: the first, the three in the loop and the
        // controlled one.
        sessions = 5;
        Fixtures::exec(path, QStringLiteral("INSERT INTO T_CONTROLES (F_idsession, F_controleur, F_club) "
                                            "VALUES (%1, 'M. Durand', 'TC Lyon')")
                                 .arg(controlled));
        Fixtures::exec(path, QStringLiteral("INSERT INTO T_AUTORISATIONS (F_libelle, F_idarme, F_datedebut, "
                                            "F_datefin) VALUES ('Détention CZ', %1, 2460000.5, 2461000.5)")
                                 .arg(cz));
        Fixtures::exec(
            path, QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) "
                                 "VALUES (2460000.5, %1, 500, 175.0); INSERT INTO T_SEUILS (F_idmunition, "
                                 "F_seuil) VALUES (%1, 100)")
                      .arg(lapua));
        // Three bytes stored, matching the size 3 written with them.
        Fixtures::exec(path, QStringLiteral("INSERT INTO T_DOCUMENTS (F_idsession, F_genre, F_nom, F_taille, "
                                            "F_contenu) VALUES (%1, 'cible', 'cible.png', 3, x'010203')")
                                 .arg(controlled));
        Fixtures::exec(path,
                       "INSERT INTO T_TIREUR (F_cle, F_valeur) VALUES ('nom', 'Martin'), ('licence', '123')");
        // The weapon's file of the SAKO, the event's format, the first session's series and group.
        Fixtures::exec(path,
                       QStringLiteral("INSERT INTO T_FICHES (F_idarme, F_categorie, F_numserie, F_valeur) "
                                      "VALUES (%1, 'C 1° b)', 'S-123', 2500)")
                           .arg(sako));
        Fixtures::exec(path,
                       QStringLiteral("INSERT INTO T_FORMATS (F_idepreuve, F_series, F_coups, F_decimal, "
                                      "F_maxcoup) VALUES (%1, 6, 10, 1, 10.9)")
                           .arg(event));
        // Two series on the first session, one of them with a fractional score, and one group.
        Fixtures::exec(path,
                       QStringLiteral("INSERT INTO T_SCORES (F_idsession, F_serie, F_points, F_mouches) "
                                      "VALUES (%1, 1, 98, 3), (%1, 2, 97.5, 2); INSERT INTO "
                                      "T_GROUPEMENTS (F_idsession, F_distance, F_taille, F_coups) "
                                      "VALUES (%1, 100, 12.5, 5)")
                           .arg(scored));
        Fixtures::exec(path, "INSERT INTO T_NOTES (F_name, F_note, F_date) VALUES ('Réglages', 'Hausse +2', "
                             "2460000.5)");
    }
};

// Every weapon's sessions with the weapon's name first, as « carnetir-cli exporter » writes them.
inline QByteArray exportAll(const QString& path) {
    // Opened read-only, so exporting cannot change the file under test; an empty result means it
    // could not be opened.
    Logbook logbook;
    if (!logbook.openReadOnly(path))
        return QByteArray();
    LogbookViews views(logbook);
    views.loadWeapons();
    // The blocks hold raw pointers to the models, so the models are kept alive in this vector
    // until the CSV is built.
    std::vector<std::unique_ptr<SessionsModel>> models;
    std::vector<SessionsExport::Block> blocks;
    for (const WeaponsModel::Row& weapon : views.weapons().rows()) {
        auto model = std::make_unique<SessionsModel>();
        model->setRows(views.readSessions(weapon.carrier.id, std::nullopt, true));
        // One block per weapon, headed by its name, in the order the weapons view lists them.
        blocks.push_back({weapon.name, model.get()});
        models.push_back(std::move(model));
    }
    return SessionsExport::csv(blocks, true);
}

} // namespace ImportTests
