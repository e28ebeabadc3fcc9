// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that several files of the importing folder show.
#pragma once

#include <QString>

namespace ImportingText {

// Problems named on a line.
inline const QString MissingDate = QStringLiteral("date manquante");
// %1 is the text as read from the file and %2 the date format it was read with.
inline const QString BadDate = QStringLiteral("date illisible « %1 » (format %2)");
inline const QString DateOutOfRange =
    QStringLiteral("date « %1 » hors des limites d'une séance (01/01/1900 au 31/12/2999)");
inline const QString MissingWeapon = QStringLiteral("arme manquante");
inline const QString BadShots = QStringLiteral("nombre de tirs illisible « %1 »");
// %1 names the field and %2 the value found. A mark is read only as X or as empty.
inline const QString BadMark = QStringLiteral("%1 : valeur non reconnue « %2 » (attendu X ou vide)");
inline const QString TooLong = QStringLiteral("ligne trop longue (plus d'un million de caractères)");
inline const QString Unterminated = QStringLiteral("guillemet ouvert jamais fermé");
// By kind: weapon, range, event, ammunition.
inline const QString NotCreated[4] = {
    QStringLiteral("arme à créer refusée : « %1 »"), QStringLiteral("lieu à créer refusé : « %1 »"),
    QStringLiteral("épreuve à créer refusée : « %1 »"), QStringLiteral("munition à créer refusée : « %1 »")};
// Given to a line that matches a session already in the logbook. The simulation counts these lines
// apart from refused ones, as the two ReportDuplicates texts show.
inline const QString Duplicate = QStringLiteral("semblable à une séance déjà présente");

// Files refused as a whole.
inline const QString Unreadable = QStringLiteral("Le fichier %1 ne peut pas être lu : %2");
// In every refusal of a whole file, %1 is the file's name. The 64 Mo here is only words: nothing
// in this text checks a size.
inline const QString TooLarge = QStringLiteral("Le fichier %1 dépasse 64 Mo : il n'est pas importé.");
inline const QString Empty = QStringLiteral("Le fichier %1 est vide.");
inline const QString Binary = QStringLiteral("Le fichier %1 n'est pas un fichier texte CSV.");
// A database given in place of a CSV is sent toward the merge, whose menu entry this text names.
inline const QString IsLogbook = QStringLiteral(
    "Le fichier %1 est une base de données, pas un fichier CSV : utilisez « Fusionner un autre carnet… ».");
inline const QString HeaderOnly = QStringLiteral("Le fichier %1 ne contient que des titres, aucune séance.");
// The columns page's problems carry no placeholder: each names a fault of the mapping, not of a
// file or a line.
inline const QString NoDateColumn = QStringLiteral("Aucune colonne n'est associée à la date.");
inline const QString NoWeaponColumn = QStringLiteral("Aucune colonne n'est associée à l'arme.");
inline const QString DoubleMapping = QStringLiteral("Deux colonnes sont associées au même champ.");
inline const QString WeaponTwice =
    QStringLiteral("Une colonne est associée à l'arme alors qu'une arme est choisie pour tout le fichier.");
// Caption for a column with no title, where %1 is its number.
inline const QString ColumnNumber = QStringLiteral("Colonne %1");

// What the simulation warns of before its counts.
inline const QString TitlesBelow[2] = {
    QStringLiteral("Titres trouvés à la ligne %1 ; la ligne au-dessus n'est pas lue.\n"),
    QStringLiteral("Titres trouvés à la ligne %1 ; les %2 lignes au-dessus ne sont pas lues.\n")};
// Texts ending in a newline are whole lines of the simulation's warnings, shown before its counts.
inline const QString NoTitles = QStringLiteral("Pas de ligne de titres : chaque ligne est une séance.\n");
inline const QString NoShotsColumn = QStringLiteral(
    "Attention : aucune colonne n'est associée au nombre de tirs, chaque séance est importée avec 0 tir.\n");
inline const QString DateOrderUncertain = QStringLiteral("ordre des jours et des mois incertain : %1 retenu");
// %1 is the warning itself, %2 a date as written in the file and %3 how it was read.
inline const QString DateOrderExample = QStringLiteral("Attention : %1 (« %2 » lu %3).\n");
inline const QString WholeFileWeapon = QStringLiteral("Arme de toutes les lignes : %1\n");

// The simulation.
inline const QString ReportAdded = QStringLiteral("Séances à ajouter : %1\n");
// The two duplicate texts differ only in their ending, and %1 is the count. Which one is shown
// follows whether duplicates are kept.
inline const QString ReportDuplicatesSkipped =
    QStringLiteral("Séances semblables à des séances déjà présentes (même arme, jour, tirs et munition) : "
                   "%1, ignorées\n");
inline const QString ReportDuplicatesKept =
    QStringLiteral("Séances semblables à des séances déjà présentes (même arme, jour, tirs et munition) : "
                   "%1, ajoutées quand même\n");
inline const QString ReportRefused = QStringLiteral("Lignes refusées : %1\n");
// Each of the four placeholders takes a counted piece built from ToCreateOne or ToCreateMany.
inline const QString ReportToCreate = QStringLiteral("À créer : %1, %2, %3, %4\n");
// A count of entries of each kind to create, as "1 arme", "2 lieux".
inline const QString ToCreateOne[4] = {QStringLiteral("%1 arme"), QStringLiteral("%1 lieu"),
                                       QStringLiteral("%1 épreuve"), QStringLiteral("%1 munition")};
// The same kinds in the same order as ToCreateOne and NotCreated: weapon, range, event,
// ammunition, in the plural.
inline const QString ToCreateMany[4] = {QStringLiteral("%1 armes"), QStringLiteral("%1 lieux"),
                                        QStringLiteral("%1 épreuves"), QStringLiteral("%1 munitions")};
// %1 is a line number and %2 its problem, indented under ReportRefused.
inline const QString ReportLine = QStringLiteral("  ligne %1 : %2\n");
// Closes a list of refused lines that was cut short. %1 is how many lines were left unlisted.
inline const QString ReportMoreOne = QStringLiteral("  … et %1 autre ligne refusée\n");
inline const QString ReportMoreMany = QStringLiteral("  … et %1 autres lignes refusées\n");

// Writing.
inline const QString CopyFailed =
    QStringLiteral("La copie datée de la base de données n'a pas pu être faite (%1) : rien n'a été importé.");
// %1 is the database's message, as ImportWriter::write fills it once the transaction has failed.
inline const QString WriteFailed = QStringLiteral("L'import a échoué, la base de données est inchangée : %1");
// %1 is the copy's path and %2 why it could not be put back.
inline const QString RestoreFailed = QStringLiteral("La copie %1 n'a pas pu être remise en place : %2");
inline const QString SameFile = QStringLiteral("Le fichier choisi est la base de données ouverte elle-même.");

} // namespace ImportingText
