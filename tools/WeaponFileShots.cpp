// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon's file, the search in the weapons reference and the rack, as the manual shows them.
#include "WeaponFileShots.h"

#include "data/Logbook.h"
#include "data/WeaponsModel.h"
#include "shell/MainWindow.h"
#include "weaponfile/RackWindow.h"
#include "weaponfile/RgaReference.h"
#include "weaponfile/RgaSearchDialog.h"
#include "weaponfile/WeaponFileDialog.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Key of the weapon shown at `row` of the weapons view. A missing weapon ends the program with
// status 1, since no screenshot can follow.
int weaponOfRow(MainWindow& main, int row) {
    const WeaponRef* arm = main.views().weapons().carrier(WeaponsModel::modelRow(row));
    if (!arm) {
        std::fprintf(stderr, "carnetir-screenshots: no weapon for the file\n");
        std::exit(1);
    }
    return arm->id;
}

} // namespace

namespace WeaponFileShots {

QWidget* weaponFile(MainWindow& main) {
    // The demo logbook's first weapon, with its file, photo and authorisation as they are stored.
    const int key = weaponOfRow(main, 1);
    // An empty optional means the weapon has no stored file, and the tool exits with status 1.
    const std::optional<WeaponFile> file = WeaponFile::read(main.logbook().query(), key);
    if (!file) {
        std::fprintf(stderr, "carnetir-screenshots: the demo's first weapon has no file\n");
        std::exit(1);
    }
    // The dialog title uses the name from the first entry of the weapons view's rows.
    auto* dialog = new WeaponFileDialog(main.logbook(), key, main.views().weapons().rows()[0].name);
    dialog->setFile(*file);
    dialog->show();
    return dialog;
}

QWidget* rgaSearch(const QString& folder) {
    // A header line and four reference lines are written next to the reference database. The text
    // is encoded as Latin-1 for the importer.
    const QString csv = folder + QStringLiteral("/export-catalogue-20251130.csv");
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    file.write(QStringLiteral(
                   "referenceRGA;famille;typeArme;marque;modele;fabricant;calibreCanonUn;classementFrancais\n"
                   "AB1234;EPAULE;CARABINE;TIKKA;T3X TACT A1;SAKO;308 WINCHESTER;C 1° b)\n"
                   "AB1235;EPAULE;CARABINE;TIKKA;T3X SPORTER;SAKO;6.5 CREEDMOOR;C 1° b)\n"
                   "AB1236;EPAULE;CARABINE;TIKKA;T3X SUPER VARMINT;SAKO;223 REMINGTON;C 1° b)\n"
                   "AC2001;EPAULE;CARABINE;TIKKA;T1X MTR;SAKO;22 LONG RIFLE;C 1° b)\n")
                   .toLatin1());
    file.close();
    const QString reference = folder + QStringLiteral("/referentiel-rga.sqlite");
    // The SQLite reference is built from that CSV. A failed import, like a failed write above,
    // exits with status 1 and prints no message.
    const RgaReference::ImportResult result = RgaReference::import(csv, reference);
    if (!result.ok)
        std::exit(1);
    auto* dialog = new RgaSearchDialog(reference, result.info);
    // The search words are preset, so the dialog opens already showing matching lines.
    dialog->setSearchText(QStringLiteral("tikka t3x"));
    dialog->resize(820, 420);
    dialog->show();
    return dialog;
}

QWidget* rack(MainWindow& main) {
    // The rack window reads the configuration file and data folder from the main window's
    // settings.
    auto* window = new RackWindow(main.logbook(), main.settings().configFile, main.settings().dataFolder);
    window->resize(1100, 520);
    window->show();
    return window;
}

} // namespace WeaponFileShots
