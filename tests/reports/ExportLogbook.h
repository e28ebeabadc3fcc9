// SPDX-License-Identifier: GPL-3.0-or-later
// The logbook the export tests share: two weapons whose sessions carry every text a CSV or an
// HTML page can trip on, written straight into the file.
#pragma once

#include "support/Fixtures.h"

#include <QFile>

namespace ExportTests {

inline const QString kHostile = QStringLiteral("<img src=\"/etc/passwd\">");

// A weapon whose sessions carry every text a CSV or an HTML page can trip on.
struct ExportLogbook {
    int sako = 0;
    int anschutz = 0;

    explicit ExportLogbook(const QString& path) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
        anschutz = Fixtures::addArme(path, {"=ANSCHÜTZ", "1907", "B"});
        const int stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'Stand \"Les Pins\"; nord'"}});
        const int hostileStand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'" + kHostile + "'"}});
        const int event =
            Fixtures::insert(path, "T_EPREUVES", {{"F_epreuve", "'=HYPERLINK(\"http://x\";\"y\")'"}});
        const int ammunition = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'-LAPUA'"}, {"F_reference", "'Scénar'"}, {"F_prixunitaire", "0.35"}});
        Fixtures::Session first{sako, QDate(2026, 3, 5), 10};
        first.stand = stand;
        first.epreuve = event;
        first.munition = ammunition;
        first.mds = true;
        first.resultat = QStringLiteral("Série 1 : 98\nSérie 2 : 97");
        Fixtures::addSession(path, first);
        Fixtures::Session second{sako, QDate(2026, 3, 7), 25};
        second.stand = hostileStand;
        second.munition = ammunition;
        second.decuivrant = true;
        second.resultat = QStringLiteral("@SUM(1)");
        Fixtures::addSession(path, second);
        // Written by another program: the editors never store a negative count.
        Fixtures::Session third{sako, QDate(2026, 3, 9), -4};
        third.munition = ammunition;
        Fixtures::addSession(path, third);
        Fixtures::addSession(path, {anschutz, QDate(2026, 2, 1), 60});
    }
};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ExportTests
