// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon's file, the search in the weapons reference and the rack, as the manual shows them.
#include "WeaponFileShots.h"

#include "data/Logbook.h"
#include "data/WeaponsModel.h"
#include "documents/Documents.h"
#include "shell/MainWindow.h"
#include "weaponfile/RackWindow.h"
#include "weaponfile/RgaReference.h"
#include "weaponfile/RgaSearchDialog.h"
#include "weaponfile/WeaponFileDialog.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

// A photo of sorts: a dark stock on a light background.
QByteArray photo() {
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf1, 0xe8));
    QPainter painter(&image);
    painter.setBrush(QColor(0x2f, 0x4f, 0x6f));
    painter.drawRect(40, 140, 400, 30);
    painter.setBrush(QColor(0x8b, 0x5a, 0x2b));
    painter.drawRect(300, 150, 140, 60);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int weaponOfRow(MainWindow& main, int row) {
    const WeaponRef* arm = main.views().weapons().carrier(WeaponsModel::modelRow(row));
    if (!arm) {
        std::fprintf(stderr, "carnetir-screenshots: no weapon for the file\n");
        std::exit(1);
    }
    return arm->id;
}

void fill(MainWindow& main, int row, const QString& category, const QString& serial, double price,
          double value) {
    const int key = weaponOfRow(main, row);
    main.logbook().write(Logbook::WriteKind::Update, QString(), [&](Query& q) {
        WeaponFile file = WeaponFile::read(q, key).value_or(WeaponFile());
        file.categorie = category;
        file.numserie = serial;
        file.statutsia = QStringLiteral("C");
        file.prixachat = price;
        file.valeur = value;
        file.save(q, key);
    });
}

} // namespace

namespace WeaponFileShots {

QWidget* weaponFile(MainWindow& main) {
    fill(main, 1, QStringLiteral("C 1° b)"), QStringLiteral("TRG-0412785"), 1290, 1100);
    const int key = weaponOfRow(main, 1);
    main.logbook().write(Logbook::WriteKind::Update, QString(), [&](Query& q) {
        WeaponFile file = *WeaponFile::read(q, key);
        file.refrga = QStringLiteral("AB1234");
        file.numsia = QStringLiteral("0123-4567");
        file.vendeur = QStringLiteral("Armurerie du Centre");
        file.save(q, key);
        if (Documents::countForWeapon(q, key) == 0) {
            Document document;
            document.weapon = key;
            document.kind = QStringLiteral("photo");
            document.name = QStringLiteral("photo-arme.png");
            document.mime = QStringLiteral("image/png");
            Documents::add(q, document, photo());
            document.kind = QStringLiteral("facture");
            document.name = QStringLiteral("facture-armurerie.pdf");
            document.mime = QStringLiteral("application/pdf");
            Documents::add(q, document, QByteArray("%PDF-1.4\n"));
        }
    });
    auto* dialog = new WeaponFileDialog(main.logbook(), key, main.views().weapons().rows()[0].name);
    dialog->setFile(*WeaponFile::read(main.logbook().query(), key));
    dialog->show();
    return dialog;
}

QWidget* rgaSearch(const QString& folder) {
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
    const RgaReference::ImportResult result = RgaReference::import(csv, reference);
    if (!result.ok)
        std::exit(1);
    auto* dialog = new RgaSearchDialog(reference, result.info);
    dialog->setSearchText(QStringLiteral("tikka t3x"));
    dialog->resize(820, 420);
    dialog->show();
    return dialog;
}

QWidget* rack(MainWindow& main) {
    fill(main, 2, QStringLiteral("B 1°"), QStringLiteral("GL17-AB123"), 650, 550);
    auto* window = new RackWindow(main.logbook(), main.settings().configFile, main.settings().dataFolder);
    window->resize(1100, 520);
    window->show();
    return window;
}

} // namespace WeaponFileShots
