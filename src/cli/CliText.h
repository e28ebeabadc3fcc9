// SPDX-License-Identifier: GPL-3.0-or-later
// Every text carnetir-cli prints: the help of the tool and of each command, and its messages.
#pragma once

#include <QString>

namespace CliText {

inline const QString Tool = QStringLiteral("carnetir-cli");

inline const QString ToolHelp = QStringLiteral(
    "Utilisation : carnetir-cli COMMANDE [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Compagnon en ligne de commande de Carnetir. Seules importer et fusionner modifient la base\n"
    "de données, après en avoir fait une copie datée ; les autres commandes n'écrivent que les\n"
    "fichiers de sortie nommés.\n"
    "\n"
    "Commandes :\n"
    "  verifier BASE                  vérifie la base de données et compte ses armes, sessions et notes\n"
    "  sauvegarder BASE DESTINATION   copie cohérente de la base, même ouverte par Carnetir\n"
    "  exporter BASE SORTIE.csv       exporte les sessions en CSV pour un tableur\n"
    "  avis BASE                      vérifie les conditions de la première demande et du renouvellement\n"
    "  releve BASE SORTIE.pdf         imprime le relevé des séances contrôlées en PDF\n"
    "  stock BASE                     affiche le stock de munitions, l'exporte en CSV\n"
    "  rga importer FICHIER.csv       importe le Référentiel général des armes (RGA)\n"
    "  rga chercher TEXTE             cherche un modèle d'arme dans le référentiel importé\n"
    "  ratelier BASE SORTIE.pdf|.csv  imprime l'état du râtelier (--assurance : l'inventaire)\n"
    "  scores BASE                    écrit les scores des sessions en CSV sur la sortie standard\n"
    "  importer BASE FICHIER.csv      importe des séances d'un fichier CSV\n"
    "  fusionner BASE AUTRE.db        ajoute à la base ce qu'une autre base contient de plus\n"
    "\n"
    "« carnetir-cli COMMANDE --help » décrit une commande et ses options.\n"
    "\n"
    "Options :\n"
    "  -h, --help      affiche cette aide\n"
    "  -v, --version   affiche la version\n"
    "\n"
    "Codes de sortie :\n"
    "  0  succès (base saine, conditions remplies)\n"
    "  1  réponse négative : défauts trouvés par verifier, conditions non remplies pour avis,\n"
    "     munition sous son seuil d'alerte pour stock\n"
    "  2  erreur d'utilisation : commande, argument, option ou date invalide\n"
    "  3  le fichier n'existe pas, est un dossier ou n'est pas une base de données Carnetir\n"
    "  4  échec de lecture ou d'écriture (droits, base en cours d'écriture ou endommagée, sortie)\n"
    "\n"
    "Une SORTIE « - » est la sortie standard ; un périphérique ou un tube est écrit sans être remplacé.\n");

inline const QString VerifyHelp =
    QStringLiteral("Utilisation : carnetir-cli verifier BASE\n"
                   "\n"
                   "Vérifie que BASE est une base de données Carnetir, contrôle son intégrité\n"
                   "(PRAGMA integrity_check) et affiche le nombre d'armes, de sessions et de notes.\n"
                   "La base est ouverte en lecture seule.\n"
                   "\n"
                   "Codes de sortie : 0 base saine, 1 défauts trouvés, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture.\n");

inline const QString BackupHelp = QStringLiteral(
    "Utilisation : carnetir-cli sauvegarder BASE DESTINATION\n"
    "\n"
    "Copie BASE dans DESTINATION par l'interface de sauvegarde de SQLite : la copie est\n"
    "cohérente même si Carnetir a la base ouverte, et DESTINATION est soit la copie complète,\n"
    "soit ce qu'elle était avant. Un fichier DESTINATION existant est remplacé.\n"
    "\n"
    "Codes de sortie : 0 copie faite, 2 erreur d'utilisation,\n"
    "3 pas une base de données Carnetir, 4 échec de la copie.\n");

inline const QString ExportHelp = QStringLiteral(
    "Utilisation : carnetir-cli exporter BASE SORTIE.csv [--arme N] [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
    "\n"
    "Écrit les sessions dans SORTIE.csv, comme « Exporter la vue » de Carnetir : UTF-8 avec\n"
    "indicateur d'ordre des octets, champs séparés par « ; », nombres avec le séparateur décimal\n"
    "de la langue, montant de chaque session. Sans --arme, les sessions de toutes les armes,\n"
    "précédées d'une colonne « Arme ». Un fichier SORTIE.csv existant est remplacé.\n"
    "\n"
    "Options :\n"
    "  --arme N            les sessions de l'arme numéro N seulement (F_idx de T_ARMES)\n"
    "  --du JJ/MM/AAAA     les sessions à partir de ce jour\n"
    "  --au JJ/MM/AAAA     les sessions jusqu'à ce jour inclus\n"
    "\n"
    "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation (arme inconnue, date invalide),\n"
    "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");

inline const QString NoticeHelp =
    QStringLiteral("Utilisation : carnetir-cli avis BASE [--date JJ/MM/AAAA]\n"
                   "\n"
                   "Affiche la vérification de la première demande (séances contrôlées) et celle du\n"
                   "renouvellement de chaque autorisation, à la date donnée (aujourd'hui par défaut).\n"
                   "Le programme aide ; la fédération décide.\n"
                   "\n"
                   "Options :\n"
                   "  --date JJ/MM/AAAA   la date de la demande\n"
                   "\n"
                   "Codes de sortie : 0 conditions remplies, 1 conditions non remplies,\n"
                   "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture.\n");

inline const QString RecordHelp =
    QStringLiteral("Utilisation : carnetir-cli releve BASE SORTIE.pdf [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
                   "\n"
                   "Écrit le relevé des séances contrôlées de la période dans SORTIE.pdf (A4). Un fichier\n"
                   "SORTIE.pdf existant est remplacé.\n"
                   "\n"
                   "Options :\n"
                   "  --du JJ/MM/AAAA     les séances à partir de ce jour\n"
                   "  --au JJ/MM/AAAA     les séances jusqu'à ce jour inclus\n"
                   "\n"
                   "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");

inline const QString ScoresHelp = QStringLiteral(
    "Utilisation : carnetir-cli scores BASE [--epreuve NUMERO] [--du JJ/MM/AAAA] [--au JJ/MM/AAAA]\n"
    "\n"
    "Écrit sur la sortie standard, en CSV (UTF-8, « ; » entre les champs), une ligne par session\n"
    "dont les séries sont saisies : date, arme, épreuve, points de chaque série, mouches et total.\n"
    "\n"
    "Options :\n"
    "  --epreuve NUMERO    les sessions de cette épreuve seulement (F_idx de T_EPREUVES)\n"
    "  --du JJ/MM/AAAA     les sessions à partir de ce jour\n"
    "  --au JJ/MM/AAAA     les sessions jusqu'à ce jour inclus\n"
    "\n"
    "Codes de sortie : 0 scores écrits, 2 erreur d'utilisation,\n"
    "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
inline const QString ImportHelp = QStringLiteral(
    "Utilisation : carnetir-cli importer BASE FICHIER.csv [--simulation] [--colonnes CHAMPS] [--doublons]\n"
    "\n"
    "Importe dans BASE les séances de FICHIER.csv (UTF-8 ou Windows-1252, champs séparés par « ; »,\n"
    "« , » ou une tabulation). Les colonnes sont reconnues à leur titre, les dates et les décimales\n"
    "à leur écriture. Les armes, lieux, épreuves et munitions sont retrouvés par leur nom (sans\n"
    "tenir compte des majuscules, des accents ni des espaces) ou créés. Une séance semblable à une\n"
    "séance déjà présente (même arme, jour, nombre de tirs et munition) est ignorée. Une copie datée\n"
    "de BASE est faite d'abord, puis tout est écrit en une seule transaction ; une ligne refusée\n"
    "n'empêche pas les autres d'entrer.\n"
    "\n"
    "Options :\n"
    "  --simulation        dit ce qui serait fait, sans rien écrire\n"
    "  --colonnes CHAMPS   le champ de chaque colonne, dans l'ordre, séparés par des virgules ;\n"
    "                      un champ vide ignore la colonne. Champs : date, arme, lieu, epreuve,\n"
    "                      munition, tirs, mds, decuivrant, decarbonant, nettoyagemds, meteo,\n"
    "                      temperature, vent, resultat\n"
    "  --doublons          ajoute aussi les séances semblables à des séances déjà présentes\n"
    "\n"
    "Codes de sortie : 0 toutes les lignes sont entrées, 1 des lignes ont été refusées,\n"
    "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");

inline const QString MergeHelp = QStringLiteral(
    "Utilisation : carnetir-cli fusionner BASE AUTRE.db [--simulation]\n"
    "\n"
    "Ajoute à BASE ce que AUTRE.db contient et qu'elle n'a pas : armes et entrées des catalogues\n"
    "retrouvées par leur nom, séances par arme, jour, nombre de tirs et munition, notes par nom et\n"
    "date, contrôles du carnet de tir, autorisations, fiche du tireur, fiches des armes et\n"
    "documents, stock de munitions, formats des épreuves, séries et groupements. AUTRE.db est\n"
    "ouverte en lecture seule et n'est jamais modifiée. Une copie datée de BASE est faite d'abord,\n"
    "puis tout est écrit en une seule transaction.\n"
    "\n"
    "Options :\n"
    "  --simulation        dit ce qui serait ajouté, sans rien écrire\n"
    "\n"
    "Codes de sortie : 0 fusion faite, 2 erreur d'utilisation, 3 pas une base de données Carnetir,\n"
    "4 échec de lecture ou d'écriture.\n");

// ---- Messages (standard error) ----------------------------------------------------------------
inline const QString SeeHelp = QStringLiteral("« carnetir-cli --help » donne la liste des commandes.");
inline const QString SeeCommandHelp = QStringLiteral("« carnetir-cli %1 --help » décrit la commande.");
inline const QString NoCommand = QStringLiteral("carnetir-cli : commande manquante.");
inline const QString UnknownCommand = QStringLiteral("carnetir-cli : commande inconnue : %1");
inline const QString UnknownOption = QStringLiteral("carnetir-cli %1 : option inconnue : %2");
inline const QString BadOption = QStringLiteral("carnetir-cli %1 : option incomplète (valeur manquante ?)");
inline const QString WrongArguments =
    QStringLiteral("carnetir-cli %1 : %2 argument(s) attendu(s), %3 donné(s).");
inline const QString BadDate =
    QStringLiteral("carnetir-cli %1 : date invalide pour %2 : %3 (attendu JJ/MM/AAAA)");
inline const QString BadRange = QStringLiteral("carnetir-cli %1 : la date --du est après la date --au.");
inline const QString BadWeapon = QStringLiteral("carnetir-cli %1 : numéro d'arme invalide : %2");
inline const QString BadEvent = QStringLiteral("carnetir-cli %1 : numéro d'épreuve invalide : %2");
inline const QString UnknownEvent = QStringLiteral("carnetir-cli %1 : aucune épreuve n'a le numéro %2.");
inline const QString UnknownWeapon = QStringLiteral("carnetir-cli %1 : aucune arme n'a le numéro %2.");
inline const QString NotALogbook =
    QStringLiteral("carnetir-cli %1 : %2 n'est pas une base de données Carnetir.");
inline const QString NoSuchFile = QStringLiteral("carnetir-cli %1 : %2 n'existe pas.");
inline const QString IsAFolder =
    QStringLiteral("carnetir-cli %1 : %2 est un dossier, pas une base de données Carnetir.");
inline const QString NoRights =
    QStringLiteral("carnetir-cli %1 : %2 ne peut pas être lue : vous n'avez pas le droit de la lire.");
inline const QString CannotOpen = QStringLiteral("carnetir-cli %1 : %2 ne peut pas être ouverte (%3).");
inline const QString Busy =
    QStringLiteral("carnetir-cli %1 : %2 est en cours d'écriture par un autre programme ; réessayez dans "
                   "un moment.");
inline const QString RepeatedOption = QStringLiteral("carnetir-cli %1 : option donnée plusieurs fois : %2");
inline const QString StandardOutputFailed =
    QStringLiteral("carnetir-cli : impossible d'écrire sur la sortie standard.");
inline const QString Unreadable = QStringLiteral("illisible");
inline const QString KeysNotRowIds =
    QStringLiteral("carnetir-cli %1 : %2 ne peut pas être lue : une de ses tables n'a pas de clé F_idx de "
                   "type INTEGER PRIMARY KEY.");
inline const QString Interrupted =
    QStringLiteral("carnetir-cli %1 : %2 porte une écriture interrompue (fichier %2-journal). Ouvrez-la "
                   "dans Carnetir, qui la remettra en état ; carnetir-cli ne la modifie pas.");
inline const QString ReadFailed = QStringLiteral("carnetir-cli %1 : erreur de lecture de %2 : %3");
inline const QString WriteFailed = QStringLiteral("carnetir-cli %1 : impossible d'écrire %2 : %3");
inline const QString OutputIsLogbook =
    QStringLiteral("carnetir-cli %1 : la sortie ne peut pas être la base de données elle-même.");
inline const QString InUse =
    QStringLiteral("carnetir-cli %1 : %2 est ouverte par Carnetir ; fermez-la avant d'y écrire.");
inline const QString CannotWrite = QStringLiteral(
    "carnetir-cli %1 : %2 ne peut pas être ouverte en écriture (droits, disque en lecture seule).");
inline const QString ImportIsLogbook =
    QStringLiteral("carnetir-cli %1 : le fichier à lire ne peut pas être la base de données elle-même.");
inline const QString MergeIsLogbook =
    QStringLiteral("carnetir-cli %1 : la base à fusionner ne peut pas être la base de données elle-même.");
inline const QString TooManyColumns =
    QStringLiteral("carnetir-cli %1 : --colonnes nomme %2 champs pour %3 colonnes.");
inline const QString UnknownField = QStringLiteral("carnetir-cli %1 : champ inconnu dans --colonnes : %2");
inline const QString FieldTwice =
    QStringLiteral("carnetir-cli %1 : --colonnes nomme deux fois le même champ.");
inline const QString Damaged = QStringLiteral("carnetir-cli verifier : %1 présente des défauts.");

// ---- Results (standard output) ----------------------------------------------------------------
inline const QString VerifyReport = QStringLiteral("Base de données : %1\n"
                                                   "Intégrité : %2\n"
                                                   "Armes : %3\n"
                                                   "Sessions : %4\n"
                                                   "Notes : %5\n");
inline const QString IntegrityOk = QStringLiteral("correcte");
inline const QString BackupDone = QStringLiteral("Sauvegarde écrite : %1\n");
inline const QString ImportColumns = QStringLiteral("Dates lues au format %1\n");
inline const QString ImportDone =
    QStringLiteral("%1 séance(s) importée(s) ; copie datée d'avant l'import : %2\n");
inline const QString MergeDone = QStringLiteral("Fusion faite ; copie datée d'avant la fusion : %1\n");
inline const QString ExportDone = QStringLiteral("%1 session(s) exportée(s) dans %2\n");

// ---- avis -------------------------------------------------------------------------------------
inline const QString NoticeTitle =
    QStringLiteral("Avis préalable au %1\n"
                   "Règles : %2 sur %3 mois ; interruption refusée à partir de %4 mois ; "
                   "renouvellement à déposer %5 mois avant la fin.\n");
inline const QString RuleSessions = QStringLiteral("%1 séances contrôlées espacées d'au moins %2 mois");
inline const QString RuleOneSession = QStringLiteral("1 séance contrôlée");
inline const QString FirstApplicationTitle = QStringLiteral("\nPremière demande : %1\n");
inline const QString Met = QStringLiteral("conditions remplies");
inline const QString NotMet = QStringLiteral("conditions non remplies");
inline const QString DaysInWindow = QStringLiteral("  Séances contrôlées depuis le %1 : %2\n");
inline const QString ChainDays = QStringLiteral("  Séances retenues : %1\n");
inline const QString NoDays = QStringLiteral("aucune");
inline const QString Missing = QStringLiteral("  Séances manquantes : %1\n");
inline const QString NextCountsFrom =
    QStringLiteral("  La prochaine séance contrôlée comptera à partir du %1.\n");
inline const QString EarliestApplication = QStringLiteral("  Demande possible au plus tôt le %1.\n");
inline const QString CannotBeMet =
    QStringLiteral("  Les règles choisies ne permettent pas de réunir ces séances dans la période.\n");
inline const QString OldestLeaves = QStringLiteral("  La séance du %1 ne comptera plus à partir du %2.\n");
inline const QString RenewalTitle = QStringLiteral("\nRenouvellement :\n");
inline const QString NoAuthorisation = QStringLiteral("  Aucune autorisation enregistrée.\n");
inline const QString AuthorisationLine = QStringLiteral("  %1 (du %2 au %3)%4\n");
inline const QString Ended = QStringLiteral(", terminée");
inline const QString Regular = QStringLiteral("    Pratique régulière jusqu'au %1.\n");
inline const QString GapLine = QStringLiteral("    Interruption du %1 au %2.\n");
inline const QString PracticeNeededBy =
    QStringLiteral("    Prochaine séance à faire au plus tard le %1 pour éviter une interruption.\n");
inline const QString FileBy = QStringLiteral("    Demande de renouvellement à déposer avant le %1%2.\n");
inline const QString FileBySoon = QStringLiteral(" (bientôt)");
inline const QString FileOverdue =
    QStringLiteral("    La date de dépôt de la demande de renouvellement (%1) est dépassée : déposez-la sans "
                   "attendre.\n");
inline const QString Verdict = QStringLiteral("\nConclusion : %1.\n");
inline const QString Advice = QStringLiteral("Le programme aide ; la fédération décide.\n");

// ---- releve -----------------------------------------------------------------------------------
inline const QString RecordDone = QStringLiteral("%1 dans le relevé %2\n");

// ---- stock ------------------------------------------------------------------------------------
inline const QString StockHelp = QStringLiteral(
    "Utilisation : carnetir-cli stock BASE [--date JJ/MM/AAAA] [--csv SORTIE.csv]\n"
    "\n"
    "Affiche le stock de chaque munition du catalogue à la fin du jour donné (aujourd'hui par\n"
    "défaut) : le dernier comptage fait ce jour-là ou avant, plus les achats qui le suivent,\n"
    "moins les tirs des séances qui le suivent ; sans comptage, à partir de zéro. La valeur est\n"
    "celle du prix moyen payé. Les munitions sous leur seuil d'alerte sont rappelées à la fin.\n"
    "\n"
    "Options :\n"
    "  --date JJ/MM/AAAA   le stock à la fin de ce jour\n"
    "  --csv SORTIE.csv    écrit aussi le tableau en CSV (UTF-8, champs séparés par « ; »)\n"
    "\n"
    "Codes de sortie : 0 aucune munition sous son seuil, 1 une munition au moins sous son seuil,\n"
    "2 erreur d'utilisation, 3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
inline const QString StockTitle = QStringLiteral("Stock de munitions au %1\n\n");
inline const QString NoAmmunition = QStringLiteral("Aucune munition dans le catalogue.\n");
inline const QString BelowLine = QStringLiteral("Sous le seuil d'alerte : %1\n");

// ---- rga, ratelier ----------------------------------------------------------------------------
inline const QString RgaHelp = QStringLiteral(
    "Utilisation : carnetir-cli rga importer FICHIER.csv\n"
    "              carnetir-cli rga chercher TEXTE\n"
    "\n"
    "importer lit l'export CSV du Référentiel général des armes (RGA), téléchargé sur\n"
    "data.gouv.fr (export-catalogue-AAAAMMJJ.csv, Latin-1 ou UTF-8), dans le référentiel de\n"
    "Carnetir, un fichier à part dans le dossier de données de l'utilisateur (jamais dans une\n"
    "base de données). Le référentiel précédent reste en place si la lecture échoue.\n"
    "\n"
    "chercher affiche les modèles dont la référence, la marque, le modèle, le fabricant ou le\n"
    "calibre commencent par chacun des mots de TEXTE (majuscules et accents indifférents), un\n"
    "par ligne : référence, marque, modèle, calibre, classement, séparés par des tabulations.\n"
    "\n"
    "Codes de sortie : 0 succès, 1 aucun modèle trouvé, 2 erreur d'utilisation,\n"
    "4 échec de lecture ou d'écriture, ou aucun référentiel importé.\n");
inline const QString RgaImportDone =
    QStringLiteral("Référentiel importé dans %1 : export du %2, %3 modèles.\n");
inline const QString RgaImportDoneOne =
    QStringLiteral("Référentiel importé dans %1 : export du %2, %3 modèle.\n");
inline const QString RgaImportSkipped = QStringLiteral("%1 ligne sans référence ignorée.\n");
inline const QString RgaImportSkippedMany = QStringLiteral("%1 lignes sans référence ignorées.\n");
inline const QString RgaImportFailed = QStringLiteral("carnetir-cli rga : %1");
inline const QString RgaNone =
    QStringLiteral("carnetir-cli rga : aucun référentiel importé (carnetir-cli rga importer FICHIER.csv).");
inline const QString RgaUnknownAction =
    QStringLiteral("carnetir-cli rga : action inconnue : %1 (importer ou chercher).");
inline const QString RackHelp =
    QStringLiteral("Utilisation : carnetir-cli ratelier BASE SORTIE.pdf|SORTIE.csv [--assurance]\n"
                   "\n"
                   "Écrit l'état du râtelier : les armes détenues par catégorie avec leur numéro de série,\n"
                   "leur référence RGA, leur statut SIA, leur acquisition et leur autorisation, les armes\n"
                   "cédées à part, et le compte par catégorie face aux limites saisies dans Carnetir.\n"
                   "En PDF (A4) pour le comparer ligne à ligne au râtelier numérique, ou en CSV.\n"
                   "\n"
                   "Options :\n"
                   "  --assurance   l'inventaire pour l'assureur en PDF : prix, valeurs, total et photos\n"
                   "\n"
                   "Codes de sortie : 0 fichier écrit, 2 erreur d'utilisation,\n"
                   "3 pas une base de données Carnetir, 4 échec de lecture ou d'écriture.\n");
inline const QString RackDone = QStringLiteral("%1, %2, dans %3\n");
inline const QString RackHeld = QStringLiteral("%1 arme détenue");
inline const QString RackHeldMany = QStringLiteral("%1 armes détenues");
inline const QString RackHandedOn = QStringLiteral("%1 cédée");
inline const QString RackHandedOnMany = QStringLiteral("%1 cédées");
inline const QString RackBadOutput = QStringLiteral(
    "carnetir-cli ratelier : la sortie doit être un fichier .pdf ou .csv (.pdf avec --assurance).");

} // namespace CliText
