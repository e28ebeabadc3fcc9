// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that several files of the importing folder show.
#pragma once

#include <QString>

namespace ImportingText {

// Problems named on a line.
inline const QString MissingDate = QStringLiteral("date manquante");
inline const QString BadDate = QStringLiteral("date illisible « %1 » (format %2)");
inline const QString DateOutOfRange =
    QStringLiteral("date « %1 » hors des limites d'une session (01/01/1900 au 31/12/2999)");
inline const QString MissingWeapon = QStringLiteral("arme manquante");
inline const QString BadShots = QStringLiteral("nombre de tirs illisible « %1 »");
inline const QString BadMark = QStringLiteral("%1 : valeur non reconnue « %2 » (attendu X ou vide)");
inline const QString TooLong = QStringLiteral("ligne trop longue (plus d'un million de caractères)");
inline const QString Unterminated = QStringLiteral("guillemet ouvert jamais fermé");
inline const QString NotCreated = QStringLiteral("%1 à créer refusé(e) : « %2 »");
inline const QString Duplicate = QStringLiteral("semblable à une session déjà présente");

// Files refused as a whole.
inline const QString Unreadable = QStringLiteral("Le fichier %1 ne peut pas être lu : %2");
inline const QString TooLarge = QStringLiteral("Le fichier %1 dépasse 64 Mo : il n'est pas importé.");
inline const QString Empty = QStringLiteral("Le fichier %1 est vide.");
inline const QString Binary = QStringLiteral("Le fichier %1 n'est pas un fichier texte CSV.");
inline const QString IsLogbook = QStringLiteral(
    "Le fichier %1 est une base de données, pas un fichier CSV : utilisez « Fusionner un autre carnet… ».");
inline const QString HeaderOnly = QStringLiteral("Le fichier %1 ne contient que des titres, aucune séance.");
inline const QString NoDateColumn = QStringLiteral("Aucune colonne n'est associée à la date.");
inline const QString NoWeaponColumn = QStringLiteral("Aucune colonne n'est associée à l'arme.");
inline const QString DoubleMapping = QStringLiteral("Deux colonnes sont associées au même champ.");

// The simulation.
inline const QString ReportAdded = QStringLiteral("Séances à ajouter : %1\n");
inline const QString ReportDuplicatesSkipped =
    QStringLiteral("Séances semblables à des séances déjà présentes (même arme, jour, tirs et munition) : "
                   "%1, ignorées\n");
inline const QString ReportDuplicatesKept =
    QStringLiteral("Séances semblables à des séances déjà présentes (même arme, jour, tirs et munition) : "
                   "%1, ajoutées quand même\n");
inline const QString ReportRefused = QStringLiteral("Lignes refusées : %1\n");
inline const QString ReportToCreate = QStringLiteral("À créer : %1 arme(s), %2 lieu(x), %3 épreuve(s), "
                                                     "%4 munition(s)\n");
inline const QString ReportLine = QStringLiteral("  ligne %1 : %2\n");
inline const QString ReportMore = QStringLiteral("  … et %1 autre(s) ligne(s) refusée(s)\n");

// Writing.
inline const QString CopyFailed =
    QStringLiteral("La copie datée de la base de données n'a pas pu être faite (%1) : rien n'a été importé.");
inline const QString WriteFailed = QStringLiteral("L'import a échoué, la base de données est inchangée : %1");
inline const QString RestoreFailed = QStringLiteral("La copie %1 n'a pas pu être remise en place : %2");
inline const QString SameFile = QStringLiteral("Le fichier choisi est la base de données ouverte elle-même.");

} // namespace ImportingText
