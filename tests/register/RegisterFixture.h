// SPDX-License-Identifier: GPL-3.0-or-later
// The register's tests' logbook: two weapons and their catalog rows, with sessions, controls,
// the shooter's file and authorisations written straight into the file.
#pragma once

#include "register/RegisterWindow.h"
#include "shell/MainWindow.h"
#include "support/Fixtures.h"
#include "support/Harness.h"

#include <QTest>

namespace RegisterFixture {

inline const QDate kToday(2025, 5, 31);

// A text as an SQL literal.
inline QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Two weapons, one range, one event and one ammunition, and sessions added on demand.
struct RegisterLogbook {
    QString path;
    int sako = 0, tikka = 0, stand = 0, epreuve = 0, munition = 0;

    explicit RegisterLogbook(const QString& p) : path(p) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
        tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
        stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'STAND DU LAC'"}});
        epreuve = Fixtures::insert(path, "T_EPREUVES", {{"F_epreuve", "'25 m Pistolet'"}});
        munition =
            Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}});
    }
    int session(int arme, const QDate& date, int tirs = 10) const {
        Fixtures::Session s{arme, date, tirs};
        s.stand = stand;
        s.epreuve = epreuve;
        s.munition = munition;
        return Fixtures::addSession(path, s);
    }
    int control(int session, const QString& controller, const QString& club = QString(),
                const QString& observations = QString()) const {
        return Fixtures::insert(path, "T_CONTROLES",
                                {{"F_idsession", QString::number(session)},
                                 {"F_controleur", literal(controller)},
                                 {"F_club", literal(club)},
                                 {"F_observations", literal(observations)}});
    }
    void shooter(const QString& key, const QString& value) const {
        Fixtures::exec(path,
                       QStringLiteral("INSERT OR REPLACE INTO T_TIREUR (F_cle, F_valeur) VALUES (%1, %2)")
                           .arg(literal(key), literal(value)));
    }
    void authorisation(const QString& label, const QDate& start, const QDate& end) const {
        Fixtures::insert(path, "T_AUTORISATIONS",
                         {{"F_libelle", literal(label)},
                          {"F_datedebut", QString::number(Ui::julian(start), 'f', 1)},
                          {"F_datefin", QString::number(Ui::julian(end), 'f', 1)}});
    }
};

// Opens the register with F12 from the main window; nothing when it did not open.
inline RegisterWindow* openRegister(MainWindow* form) {
    QTest::keyClick(form, Qt::Key_F12);
    auto* window = form->findChild<RegisterWindow*>(QStringLiteral("FormCarnet"));
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
    return window;
}

} // namespace RegisterFixture
