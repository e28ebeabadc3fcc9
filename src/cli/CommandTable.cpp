// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of carnetir-cli, one row each: its name, its lines in the tool's --help, how it is
// built (in the file of its feature) and whether it prints documents.

#include "CommandTable.h"

#include "CliCommand.h"
#include "CliText.h"

namespace Commands {
// Each builds its command; it is defined in the file of its feature.
extern const CommandBuilder verify;         // DataCommands.cpp
extern const CommandBuilder backup;         // DataCommands.cpp
extern const CommandBuilder exportSessions; // DataCommands.cpp
extern const CommandBuilder notice;         // RegisterCommands.cpp
extern const CommandBuilder record;         // RegisterCommands.cpp
extern const CommandBuilder stock;          // StockCommands.cpp
extern const CommandBuilder rga;            // WeaponFileCommands.cpp
extern const CommandBuilder rack;           // WeaponFileCommands.cpp
extern const CommandBuilder scores;         // ScoresCommands.cpp
extern const CommandBuilder importSessions; // ImportCommands.cpp
extern const CommandBuilder merge;          // ImportCommands.cpp
} // namespace Commands

namespace CommandTable {

// The table is built once, on the first call. Its row order is the order of the commands in the
// tool's --help.
const std::vector<CommandRow>& rows() {
    // rga has two uses and so prints two help lines; only releve and ratelier set printsDocuments.
    static const std::vector<CommandRow> kCommands{
        {"verifier",
         {{"verifier BASE", "vérifie la base de données et compte ses armes, sessions et notes"}},
         Commands::verify,
         false},
        {"sauvegarder",
         {{"sauvegarder BASE DESTINATION", "copie cohérente de la base, même ouverte par Carnetir"}},
         Commands::backup,
         false},
        {"exporter",
         {{"exporter BASE SORTIE.csv", "exporte les sessions en CSV pour un tableur"}},
         Commands::exportSessions,
         false},
        {"avis",
         {{"avis BASE", "vérifie les conditions de la première demande et du renouvellement"}},
         Commands::notice,
         false},
        {"releve",
         {{"releve BASE SORTIE.pdf", "imprime le relevé des séances contrôlées en PDF"}},
         Commands::record,
         true},
        {"stock",
         {{"stock BASE", "affiche le stock de munitions, l'exporte en CSV"}},
         Commands::stock,
         false},
        {"rga",
         {{"rga importer FICHIER.csv", "importe le Référentiel général des armes (RGA)"},
          {"rga chercher TEXTE", "cherche un modèle d'arme dans le référentiel importé"}},
         Commands::rga,
         false},
        {"ratelier",
         {{"ratelier BASE SORTIE.pdf|.csv", "imprime l'état du râtelier (--assurance : l'inventaire)"}},
         Commands::rack,
         true},
        {"scores",
         {{"scores BASE", "écrit les scores des sessions en CSV sur la sortie standard"}},
         Commands::scores,
         false},
        {"importer",
         {{"importer BASE FICHIER.csv", "importe des séances d'un fichier CSV"}},
         Commands::importSessions,
         false},
        {"fusionner",
         {{"fusionner BASE AUTRE.db", "ajoute à la base ce qu'une autre base contient de plus"}},
         Commands::merge,
         false},
    };
    // The reference points to the function's static vector, which lives until the program ends, so
    // the row pointers from find() stay valid.
    return kCommands;
}

const CommandRow* find(const QString& name) {
    // The comparison is exact and case-sensitive, and the first match wins, so of two rows sharing
    // a name only the first could ever be found.
    for (const CommandRow& row : rows())
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

QString toolHelp() {
    // width is the longest synopsis counted in characters after UTF-8 decoding, so each accented
    // letter counts once.
    int width = 0;
    for (const CommandRow& row : rows())
        for (const CommandRow::Use& use : row.uses)
            width = std::max(width, int(QString::fromUtf8(use.synopsis).size()));
    QString lines;
    for (const CommandRow& row : rows())
        for (const CommandRow::Use& use : row.uses)
            lines += QStringLiteral("  ") + QString::fromUtf8(use.synopsis).leftJustified(width + 2) +
                     QString::fromUtf8(use.summary) + QLatin1Char('\n');
    return CliText::ToolHelpHead + lines + CliText::ToolHelpTail;
}

} // namespace CommandTable
