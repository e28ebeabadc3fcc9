// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that several files of the weapons' files show: the reference's messages, the rack's
// titles and columns.
#pragma once

#include <QString>

namespace WeaponFileText {

// Messages of the reference file's import. RgaNoReferenceColumn takes a column name as %1,
// RgaUnreadable and RgaCannotWrite take an error text as %1, and RgaNoSuchFile takes a file name.
inline const QString RgaEmptyFile = QStringLiteral("Le fichier est vide.");
inline const QString RgaNoReferenceColumn = QStringLiteral(
    "La colonne « %1 » manque : ce fichier n'est pas un export du Référentiel général des armes.");
inline const QString RgaNoModel = QStringLiteral("Le fichier ne contient aucun modèle d'arme.");
inline const QString RgaUnreadable = QStringLiteral("Le fichier ne peut pas être lu : %1");
inline const QString RgaCannotWrite = QStringLiteral("Le référentiel ne peut pas être enregistré : %1");
// Covers a file whose columns are split by commas instead of semicolons; the text asks for the
// export as it was downloaded.
inline const QString RgaCommaSeparated =
    QStringLiteral("Les colonnes de ce fichier sont séparées par des virgules, celles de l'export du "
                   "Référentiel général des armes par des points-virgules : importez l'export tel qu'il "
                   "a été téléchargé, sans l'enregistrer d'abord dans un tableur.");
inline const QString RgaNoSuchFile = QStringLiteral("Le fichier %1 n'existe pas.");
// %1 is the file's size and %2 the largest size that is read, both in megabytes.
inline const QString RgaTooLarge =
    QStringLiteral("Le fichier fait %1 Mo : un export du Référentiel général des armes en fait bien moins "
                   "(%2 Mo au plus sont lus). Il n'est pas lu.");
// Covers an import that stops before the end; the text says the earlier reference stays in use.
inline const QString RgaCancelled =
    QStringLiteral("Import annulé : le référentiel précédent reste en place.");
// Four forms of the import's result: dated by the export's date as %1, or undated, each with a
// plural and a singular count of models. The caller picks one of the four.
inline const QString RgaImported =
    QStringLiteral("Référentiel des armes importé : export du %1, %2 modèles.");
inline const QString RgaImportedOne =
    QStringLiteral("Référentiel des armes importé : export du %1, %2 modèle.");
inline const QString RgaImportedUndated =
    QStringLiteral("Référentiel des armes importé : export non daté, %1 modèles.");
inline const QString RgaImportedUndatedOne =
    QStringLiteral("Référentiel des armes importé : export non daté, %1 modèle.");
// Both forms begin with a space so that they can follow one of the result lines above, plural or
// singular by the count of skipped lines.
inline const QString RgaSkipped = QStringLiteral(" %1 lignes sans référence ont été ignorées.");
inline const QString RgaSkippedOne = QStringLiteral(" %1 ligne sans référence a été ignorée.");
// Two paragraphs split by a blank line: first that no reference exists yet, then where to download
// the export and which menu imports it.
inline const QString RgaMissing =
    QStringLiteral("Aucun référentiel des armes n'est encore importé.\n\n"
                   "Téléchargez l'export du Référentiel général des armes (RGA) sur data.gouv.fr, "
                   "fichier « export-catalogue-AAAAMMJJ.csv », puis importez-le par le menu "
                   "« Outils › Référentiel des armes (RGA) › Importer… ».");

} // namespace WeaponFileText

namespace WeaponFileText {

// The rack's columns, as the window, the CSV and the printed state show them.
inline const QString ColWeapon = QStringLiteral("Arme");
// The same headings serve the window, the CSV and the printed state, so renaming one changes all
// three.
inline const QString ColCategory = QStringLiteral("Catégorie");
inline const QString ColType = QStringLiteral("Type");
inline const QString ColCalibre = QStringLiteral("Calibre");
inline const QString ColSerial = QStringLiteral("N° de série");
inline const QString ColReference = QStringLiteral("Réf. RGA");
inline const QString ColSiaNumber = QStringLiteral("N° SIA");
inline const QString ColSiaStatus = QStringLiteral("Statut SIA");
inline const QString ColAcquired = QStringLiteral("Acquisition");
inline const QString ColAuthorisation = QStringLiteral("Autorisation");
inline const QString ColAuthorisationEnd = QStringLiteral("Fin d'autorisation");
inline const QString ColPrice = QStringLiteral("Prix d'achat");
inline const QString ColSeller = QStringLiteral("Vendeur");
inline const QString ColValue = QStringLiteral("Valeur");
inline const QString ColHandedOn = QStringLiteral("Cédée le");
inline const QString ColReceiver = QStringLiteral("Cessionnaire");
inline const QString ColGroup = QStringLiteral("Groupe");

// Titles of the printed rack state and of the insurer's inventory.
inline const QString RackTitle = QStringLiteral("État du râtelier");
inline const QString InsuranceTitle = QStringLiteral("Inventaire pour l'assureur");
// %1 is the date of printing and %2 the count of weapons held; the One form is the singular.
inline const QString PrintedOn = QStringLiteral("Imprimé le %1 : %2 armes détenues.");
inline const QString PrintedOnOne = QStringLiteral("Imprimé le %1 : %2 arme détenue.");
// Title of the part listing weapons that were handed on.
inline const QString HandedOnTitle = QStringLiteral("Armes cédées");
// Count lines per group, in singular and plural forms. The AgainstLimit forms add a limit as %3,
// and OverLimit begins with a space so it can follow one of them.
inline const QString CountLine = QStringLiteral("%1 : %2 arme");
inline const QString CountLines = QStringLiteral("%1 : %2 armes");
inline const QString CountAgainstLimit = QStringLiteral("%1 : %2 arme sur %3");
inline const QString CountsAgainstLimit = QStringLiteral("%1 : %2 armes sur %3");
inline const QString OverLimit = QStringLiteral(" — au-delà de la limite saisie");
// Shown in place of a list that has no weapon.
inline const QString NoWeapon = QStringLiteral("Aucune arme.");
inline const QString Total = QStringLiteral("Total");
// %1 is an amount in its display form, followed by the euro sign.
inline const QString Euros = QStringLiteral("%1 €");

} // namespace WeaponFileText
