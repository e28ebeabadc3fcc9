// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that several files of the weapons' files show: the reference's messages, the rack's
// titles and columns.
#pragma once

#include <QString>

namespace WeaponFileText {

inline const QString RgaEmptyFile = QStringLiteral("Le fichier est vide.");
inline const QString RgaNoReferenceColumn =
    QStringLiteral("La colonne « %1 » manque : ce fichier n'est pas un export du Référentiel général des armes.");
inline const QString RgaNoModel = QStringLiteral("Le fichier ne contient aucun modèle d'arme.");
inline const QString RgaUnreadable = QStringLiteral("Le fichier ne peut pas être lu : %1");
inline const QString RgaCannotWrite = QStringLiteral("Le référentiel ne peut pas être enregistré : %1");
inline const QString RgaImported =
    QStringLiteral("Référentiel des armes importé : export du %1, %2 modèles.");
inline const QString RgaSkipped = QStringLiteral(" %1 lignes sans référence ont été ignorées.");
inline const QString RgaMissing = QStringLiteral(
    "Aucun référentiel des armes n'est encore importé.\n\n"
    "Téléchargez l'export du Référentiel général des armes (RGA) sur data.gouv.fr, "
    "fichier « export-catalogue-AAAAMMJJ.csv », puis importez-le par le menu "
    "« Outils › Référentiel des armes (RGA) › Importer… ».");

} // namespace WeaponFileText
