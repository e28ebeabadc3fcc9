// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of carnetir-cli; each takes the arguments after its name and gives the exit code.
#pragma once

#include <QStringList>

namespace Commands {

int verify(const QStringList& arguments);         // verifier
int backup(const QStringList& arguments);         // sauvegarder
int exportSessions(const QStringList& arguments); // exporter
int notice(const QStringList& arguments);         // avis
int record(const QStringList& arguments);         // releve
int stock(const QStringList& arguments);          // stock
int rga(const QStringList& arguments);            // rga importer|chercher
int rack(const QStringList& arguments);           // ratelier
int scores(const QStringList& arguments);         // scores
int importSessions(const QStringList& arguments); // importer
int merge(const QStringList& arguments);          // fusionner

} // namespace Commands
