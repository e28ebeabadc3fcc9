// SPDX-License-Identifier: GPL-3.0-or-later
// WeaponRecord: one weapon as its editor reads and writes it, with the statements that do so.
#pragma once

#include "data/Colors.h"
#include "data/DateValue.h"

#include <QString>

#include <optional>

class Query;

// One weapon as its editor reads and writes it (a row of T_ARMES), and the statements that do so.
struct WeaponRecord {
    QString marque;
    QString modele;
    QString type;
    QString calibre;
    DateValue dateachat;
    int longueurcanon = 0;
    int pasrayures = 0;
    int optique = 0; // 0 "Non", 1 "Oui"
    int mds = 0;     // 0 "Non", 1 "Oui"
    int maxtirdecuivrant = 0;
    int maxtirdecarbonant = 0;
    int maxtirmoderateur = 0;
    QString rang = QStringLiteral("A");
    int color = DefaultColorValue;
    QString observations;

    // The stored weapon; nothing when there is no such row. The result is closed in every case.
    static std::optional<WeaponRecord> read(Query& query, int key);

    // The write statements, bound by name; each runs inside a write of the logbook.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
    // Removes the weapon with what hangs on it (Cascade): every session recorded with it and what
    // hangs on them, its file and documents; its authorisations lose their link. As the
    // confirmation announces; run inside one write, so all go or none does.
    static void remove(Query& query, int key);
};
