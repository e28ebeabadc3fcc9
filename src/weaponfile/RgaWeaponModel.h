// SPDX-License-Identifier: GPL-3.0-or-later
// RgaWeaponModel: one weapon model of the national weapons reference, as the search shows it and
// the weapon editor takes it.
#pragma once

#include <QString>

// A weapon model as the reference lists it, its values as the export gives them.
struct RgaWeaponModel {
    QString reference; // referenceRGA
    QString famille;
    QString type; // typeArme
    QString marque;
    QString modele;
    QString fabricant;
    QString calibre;   // calibreCanonUn
    QString categorie; // classementFrancais
};
