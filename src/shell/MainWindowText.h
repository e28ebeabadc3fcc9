// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the main window shows, except the captions and hints of its actions, menus and
// tool buttons, which stand in the table of actions that builds them (MainWindowActions.cpp).
#pragma once

#include <QString>

namespace MainWindowText {

// ---- Caption, start-up and quitting ---------------------------------------------------------------
inline const QString Caption = QStringLiteral("Carnetir");
// OpenError is the only start-up message here with no %1, so any detail has to be appended to it
// rather than substituted.
inline const QString OpenError = QStringLiteral("Erreur ouverture de la base de données");
// The %1 is filled with QString::arg before the text is shown; without that call the literal "%1"
// would appear in the message box.
inline const QString LogbookInUse =
    QStringLiteral("Cette base de données est déjà ouverte par une autre instance de Carnetir : %1");
inline const QString LogbookReadOnly =
    QStringLiteral("Cette base de données est en lecture seule : son dossier ne peut pas être modifié. %1");
// Unlike the one-line messages around it, this text puts the %1 detail on its own line after a
// \r\n break, below the explanation about the F_idx key.
inline const QString LogbookKeysNotRowIds =
    QStringLiteral("Cette base de données ne peut pas être ouverte : une de ses tables n'a pas de clé "
                   "F_idx de type INTEGER PRIMARY KEY, les enregistrements ajoutés ne pourraient pas "
                   "être retrouvés.\r\n%1");
// Plain yes/no question with no argument, shown as it stands.
inline const QString ConfirmQuit = QStringLiteral("Etes-vous sûr(e) de vouloir quitter Carnetir ?");
inline const QString AlreadyRunning = QStringLiteral("Carnetir est déjà en cours d'exécution !");
// Both settings messages take the settings file name in %1. This one adds that the changes will be
// lost at closing; the variant below leaves that out.
inline const QString SettingsNotSaved =
    QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier %1.\r\nLes modifications "
                   "seront perdues à la fermeture de Carnetir.");
// No warning about losing changes here, because the program is already closing when this text is
// used.
inline const QString SettingsNotSavedAtExit =
    QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier %1.");

// ---- Panels, views and status bar -------------------------------------------------------------
inline const QString PeriodLabel = QStringLiteral("Afficher les sessions");
inline const QString SearchLabel = QStringLiteral("Rechercher une session");
inline const QString Maintenance = QStringLiteral("Entretien");
inline const QString CopperAlert = QStringLiteral("Décuivrant");
inline const QString CarbonAlert = QStringLiteral("Décarbonant");
inline const QString ModeratorAlert = QStringLiteral("Nettoyage MDS");
inline const QString Statistics = QStringLiteral("Statistiques");
inline const QString Optic = QStringLiteral("Optique de visée");
inline const QString Weather = QStringLiteral("Météo");
inline const QString Results = QStringLiteral("Résultat");
inline const QString SessionAmount = QStringLiteral("Montant de la session en munitions");
inline const QString TotalAmount = QStringLiteral("Montant total en munitions de la vue");
// The leading space is part of the text. In MainWindowViews.cpp it is filled with the sessions row
// count, so arg(12) gives " Nombre de sessions 12".
inline const QString SessionCount = QStringLiteral(" Nombre de sessions %1");
// findSessionOfSearchDate shows this only when the date edit holds an invalid date. A valid date
// that matches no session shows nothing.
inline const QString SearchFailed = QStringLiteral("La recherche a échouée !");

// ---- Guides of the sessions area when it has nothing to show ----------------------------------
inline const QString GuideNoLogbook = QStringLiteral("Aucune base de données ouverte");
inline const QString GuideNewLogbook = QStringLiteral("Créer une nouvelle base de données…");
inline const QString GuideOpenLogbook = QStringLiteral("Ouvrir une base de données…");
inline const QString GuideOpenDemo = QStringLiteral("Ouvrir la base de démonstration");
// Each guide has a heading and a help line under it; GuideNoWeapon pairs with GuideNoWeaponHelp.
inline const QString GuideNoWeapon = QStringLiteral("Cette base de données ne contient encore aucune arme");
// The shortcut Ctrl+F2 and the menu path are spelled out in plain text. If the weapon action's
// shortcut or caption changes in the action table, this sentence must change with it.
inline const QString GuideNoWeaponHelp =
    QStringLiteral("Ajoutez votre première arme avec Ctrl+F2 (menu « Armes », « Ajouter une arme »).");
inline const QString GuideNoSession = QStringLiteral("Aucune session de cette arme sur la période choisie");
// "Afficher les sessions" must match PeriodLabel above, and "Tout" must match an entry of the
// period combo, or the help points at something that isn't there.
inline const QString GuideNoSessionHelp =
    QStringLiteral("Ajoutez une session avec F2 (menu « Sessions », « Ajouter une session de tir »), "
                   "ou choisissez « Tout » dans « Afficher les sessions » pour voir toutes ses sessions.");
// DemoName is a file name with its .db suffix; DemoCopyFailed takes the target folder in %1.
inline const QString DemoName = QStringLiteral("Démonstration.db");
inline const QString DemoCopyFailed =
    QStringLiteral("La base de démonstration n'a pas pu être copiée dans le dossier %1.");

// ---- Weapon and session commands --------------------------------------------------------------
inline const QString AddWeaponError = QStringLiteral("Erreur insertion arme : ");
inline const QString EditWeaponError = QStringLiteral("Erreur modification de l'arme : ");
inline const QString DeleteWeaponError = QStringLiteral("Erreur de suppression de l'arme : ");
// The trailing \r\n makes the cascade sentence placed after this warning start on a new line.
inline const QString DeleteWeaponWarning =
    QStringLiteral("La suppression d'une arme entraine la suppression de toutes les données "
                   "associées à cette arme ainsi que toutes les séances réalisées avec "
                   "celle-ci, sa fiche et ses documents !\r\n");
inline const QString ConfirmDeleteWeapon =
    QStringLiteral("Etes-vous sûr(e) de vouloir supprimer l'arme : %1 ?");
// Between the two, what goes with the weapon: Cascade::sentence.
inline const QString AddSessionError = QStringLiteral("Erreur insertion de la Session : ");
inline const QString EditSessionError = QStringLiteral("Erreur modification de la Session : ");
inline const QString DeleteSessionError = QStringLiteral("Erreur de suppression de la Session : ");
// %1 receives the session's date as text, so the question names which session will go.
inline const QString ConfirmDeleteSession =
    QStringLiteral("Etes-vous sûr(e) de vouloir supprimer la session du %1 ?");
// Before the question, what goes with the session: Cascade::sentence.
inline const QString ReplaceNeedsTwoRows =
    QStringLiteral("La sélection des sessions à modifier doit être > à 2.\r\nPour modifier "
                   "une seule session, utilisez la fonction \"Modifier une session\"");

// ---- File commands ----------------------------------------------------------------------------
inline const QString FileFilter = QStringLiteral("Fichiers db (*.db)");
inline const QString FileSuffix = QStringLiteral("db");
// The same template file name is also written literally inside TemplateMissing and
// TemplateCopyFailed, so renaming the file means changing all three strings.
inline const QString TemplateName = QStringLiteral("DataBaseScript.db");
inline const QString NewTitle = QStringLiteral("Créer une nouvelle base de données");
inline const QString OpenTitle = QStringLiteral("Ouvrir une base de données");
inline const QString SaveTitle = QStringLiteral("Enregistrer la base de données sous...");
inline const QString TemplateMissing =
    QStringLiteral("Le fichier \"DataBaseScript.db\" n'a pas été trouvé dans le dossier des "
                   "Scripts.\nUne réinstallation du programme pourra réparer ce fichier.");
// %1 is the chosen database name, shown between spaces inside the quotes.
inline const QString NewExists =
    QStringLiteral("La base de données \" %1 \" existe déjà,\nveuillez changer de nom pour la "
                   "nouvelle base de données.");
inline const QString TemplateCopyFailed =
    QStringLiteral("Erreur de copie du fichier \"DataBaseScript.db\" vers sa nouvelle destination");
// No argument: the chosen path is the open logbook's own, so there is nothing further to name.
inline const QString SameFile =
    QStringLiteral("Le nom et l'emplacement choisi est celui de la base de données ouverte !");
// %1 is the existing database's name; the question expects a yes/no answer about replacing it.
inline const QString SaveExists =
    QStringLiteral("La base de données \" %1 \" existe déjà !\nRemplacer la base de données existante ?");
inline const QString SaveDone = QStringLiteral("La sauvegarde de la base de données est terminée.");
inline const QString SaveFailed = QStringLiteral("Impossible de sauvegarder la base de données.");
inline const QString ReconnectFailed = QStringLiteral("Impossible de reconnecter la base de données.");
inline const QString CompactDone = QStringLiteral("La base de données a été compacté avec succès !");
inline const QString CompactFailed =
    QStringLiteral("Une erreur s'est produite lors du compactage de la base de données !");

// ---- Exporting the sessions view --------------------------------------------------------------
inline const QString ExportTitle = QStringLiteral("Exporter la vue");
// Two filters separated by ";;", as Qt file dialogs expect. ExportSuffix makes CSV the default
// extension.
inline const QString ExportFilter = QStringLiteral("Fichiers CSV (*.csv);;Documents PDF (*.pdf)");
inline const QString ExportSuffix = QStringLiteral("csv");
// Two arguments in order: %1 the file name, %2 the reason the write failed.
inline const QString ExportFailed = QStringLiteral("Impossible d'écrire le fichier %1 :\n%2");
// Three arguments: a leading label, then the start and end dates of the exported period for "du"
// and "au".
inline const QString ExportPeriod = QStringLiteral("%1, du %2 au %3");
inline const QString ExportExists =
    QStringLiteral("Le fichier \" %1 \" existe déjà !\nRemplacer le fichier existant ?");
// %1 is the written file's name, shown after a successful export.
inline const QString ExportDone = QStringLiteral("La vue a été exportée dans le fichier %1.");

} // namespace MainWindowText
