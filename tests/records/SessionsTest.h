// SPDX-License-Identifier: GPL-3.0-or-later
// The session tests' shared logbook and set-up: two weapons with a few sessions and the catalog
// rows they use, a main window over them, and the selection of grid rows as a user makes it.
#pragma once

#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QTableView>
#include <QTest>

#include <memory>

namespace SessionsTest {

using Fixtures::Arme;
using Fixtures::Session;

const QDate kToday(2025, 5, 31);
const QString kEntryRequired = QStringLiteral(
    "Les champs \"Date\", \"Lieu\", \"Epreuve\", \"Munition\" et \"Nombre de coups\" sont obligatoires");
const QString kOneRow =
    QStringLiteral("La sélection des sessions à modifier doit être > à 2.\r\nPour modifier une "
                   "seule session, utilisez la fonction \"Modifier une session\"");
const QString kNoValue = QStringLiteral("Valeur non sélectionnée");

// Catalog rows and two weapons with a few sessions, keys kept for the checks.
struct SampleLogbook {
    int sako = 0, tikka = 0;
    int standA = 0, standB = 0;
    int epreuve300 = 0, epreuveBench = 0;
    int lapua = 0, sellier = 0;
    int optique = 0;
    QList<int> sessions; // of the SAKO, in date order

    explicit SampleLogbook(const QString& path) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A", 220, 1000, 1000, 255});
        tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
        standB = Fixtures::insert(path, "T_STANDS", {{"F_name", "'STAND DE LA FORÊT'"}});
        standA = Fixtures::insert(path, "T_STANDS", {{"F_name", "'CLUB DE TIR DU LAC'"}});
        epreuve300 =
            Fixtures::scalar(path, "SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = '300 m Carabine'").toInt();
        epreuveBench =
            Fixtures::scalar(path, "SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = 'Benchrest 100 m'")
                .toInt();
        lapua = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'Scenar 185'"}, {"F_prixunitaire", "1.5"}});
        sellier = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'SELLIER'"}, {"F_reference", "'FMJ 147'"}, {"F_prixunitaire", "0.5"}});
        optique = Fixtures::insert(path, "T_OPTIQUES",
                                   {{"F_marque", "'SCHMIDT & BENDER'"}, {"F_modele", "'PM II'"}});
        for (int day = 1; day <= 6; ++day) {
            Session s{sako, QDate(2025, 5, day), 10 * day};
            s.stand = standB;
            s.epreuve = epreuve300;
            s.munition = lapua;
            sessions << Fixtures::addSession(path, s);
        }
        Session other{tikka, QDate(2025, 5, 2), 7};
        other.epreuve = epreuve300;
        Fixtures::addSession(path, other);
    }
};

} // namespace SessionsTest

// The base of the session test classes: a harness per test, checked and ended after it.
class SessionsTestBase : public QObject {
    Q_OBJECT
protected Q_SLOTS:
    void initTestCase() {
        useFrenchLocale();
        Clock::setToday(SessionsTest::kToday);
    }
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup() {
        tearDownThenCheck(h_->seam, [&] { h_.reset(); });
    }

protected:
    // Selects a block of grid rows as a user does: a click on the first, Shift and a click on the last.
    void selectSessionRows(int top, int bottom) {
        QTableView* grid = Ui::find<QTableView>(h_->form, "GridSessions");
        const auto centre = [&](int gridRow) {
            return grid->visualRect(h_->form->views().sessions().index(SessionsModel::modelRow(gridRow), 1))
                .center();
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(top));
        if (bottom != top)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(bottom));
    }

    std::unique_ptr<Harness> h_;
};
