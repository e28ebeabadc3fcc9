// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that every carnetir-cli command shares: the tool's help around its list of commands,
// and the messages about arguments, opening a logbook and writing an output.
#pragma once

#include <QString>

namespace CliText {

// This name goes first in the parser's arguments and in every message prefix that fail() builds.
inline const QString Tool = QStringLiteral("carnetir-cli");

// The tool's --help: this head, a line per command (from the table of commands), this tail.
inline const QString ToolHelpHead = QStringLiteral(
    "Utilisation : carnetir-cli COMMANDE [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Compagnon en ligne de commande de Carnetir. Seules importer et fusionner modifient la base\n"
    "de données, après en avoir fait une copie datée ; les autres commandes n'écrivent que les\n"
    "fichiers de sortie nommés.\n"
    "\n"
    "Commandes :\n");
// The exit codes listed here, 0 to 4, match the values of ExitCode in CliCommand.h; any change to
// one must be made to the other.
inline const QString ToolHelpTail = QStringLiteral(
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

// ---- Messages (standard error), after "carnetir-cli COMMANDE : " unless they name the tool -----
inline const QString SeeHelp = QStringLiteral("« carnetir-cli --help » donne la liste des commandes.");
// %1 takes the command's name as typed, so the hint names the command that failed.
inline const QString SeeCommandHelp = QStringLiteral("« carnetir-cli %1 --help » décrit la commande.");
// This message and the next name the tool themselves, because no command is known yet to put in a
// prefix.
inline const QString NoCommand = QStringLiteral("carnetir-cli : commande manquante.");
inline const QString UnknownCommand = QStringLiteral("carnetir-cli : commande inconnue : %1");
// %1 gets the option with its dashes, as optionName builds it from the first unknown name.
inline const QString UnknownOption = QStringLiteral("option inconnue : %1");
// This is used when parsing fails without an unknown option, which is the case of an option given
// without its value.
inline const QString BadOption = QStringLiteral("option incomplète (valeur manquante ?)");
// %1 is the expected count and %2 the given one: with 2 expected and 3 given it reads "2
// argument(s) attendu(s), 3 donné(s)."
inline const QString WrongArguments = QStringLiteral("%1 argument(s) attendu(s), %2 donné(s).");
// %1 is the option with its two dashes and %2 the trimmed text that failed to parse.
inline const QString BadDate = QStringLiteral("date invalide pour %1 : %2 (attendu JJ/MM/AAAA)");
inline const QString BadRange = QStringLiteral("la date --du est après la date --au.");
inline const QString RepeatedOption = QStringLiteral("option donnée plusieurs fois : %1");
// Like the missing-command messages, this one names the tool itself, since it is not tied to one
// command's prefix.
inline const QString StandardOutputFailed =
    QStringLiteral("carnetir-cli : impossible d'écrire sur la sortie standard.");
// In this message and the next five, %1 is the path of the file as given on the command line.
inline const QString NotALogbook = QStringLiteral("%1 n'est pas une base de données Carnetir.");
inline const QString NoSuchFile = QStringLiteral("%1 n'existe pas.");
inline const QString IsAFolder = QStringLiteral("%1 est un dossier, pas une base de données Carnetir.");
inline const QString NoRights =
    QStringLiteral("%1 ne peut pas être lue : vous n'avez pas le droit de la lire.");
// %2 carries the reason the open failed, after the path.
inline const QString CannotOpen = QStringLiteral("%1 ne peut pas être ouverte (%2).");
inline const QString Busy =
    QStringLiteral("%1 est en cours d'écriture par un autre programme ; réessayez dans "
                   "un moment.");
// This message names the F_idx column and the INTEGER PRIMARY KEY type that each table's key must
// have.
inline const QString KeysNotRowIds =
    QStringLiteral("%1 ne peut pas être lue : une de ses tables n'a pas de clé F_idx de "
                   "type INTEGER PRIMARY KEY.");
// %1 appears twice; arg fills both places with the path, so the journal file is named as the
// logbook's path followed by -journal.
inline const QString Interrupted =
    QStringLiteral("%1 porte une écriture interrompue (fichier %1-journal). Ouvrez-la "
                   "dans Carnetir, qui la remettra en état ; carnetir-cli ne la modifie pas.");
// %1 is the file given by readSource() and %2 the DbError's message, as run() fills them.
inline const QString ReadFailed = QStringLiteral("erreur de lecture de %1 : %2");
// %1 is the output file and %2 the error text that the writing function returns.
inline const QString WriteFailed = QStringLiteral("impossible d'écrire %1 : %2");
// This message has no placeholder, because the output and the logbook are the same file.
inline const QString OutputIsLogbook =
    QStringLiteral("la sortie ne peut pas être la base de données elle-même.");
// %1 is the logbook that Carnetir holds open.
inline const QString InUse = QStringLiteral("%1 est ouverte par Carnetir ; fermez-la avant d'y écrire.");
// %1 is the file that cannot be opened for writing.
inline const QString CannotWrite =
    QStringLiteral("%1 ne peut pas être ouverte en écriture (droits, disque en lecture seule).");

} // namespace CliText
