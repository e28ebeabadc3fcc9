// SPDX-License-Identifier: GPL-3.0-or-later
// Documents: the files a logbook keeps inside itself (authorisations, invoices, photos, targets…),
// attached to a weapon or to a session, so that one file still holds everything.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Query;

// One row of T_DOCUMENTS, without its content: lists never load the bytes.
struct Document {
    int key = -1;
    int weapon = -1;  // T_ARMES.F_idx, or -1
    int session = -1; // T_SESSIONS.F_idx, or -1
    QString kind;     // one of Documents::kinds()
    QString name;     // the file's name as it was added
    QDate date;       // the document's own date; null when it has none
    QString mime;
    qint64 size = 0;
};

namespace Documents {

// The largest file kept, in bytes (25 MB).
constexpr qint64 MaxSize = 25 * 1024 * 1024;

// The kinds as stored in F_genre: autorisation, facture, licence, certificat, photo, cible, autre.
const QStringList& kinds();

// Readers below answer "nothing" in a logbook without T_DOCUMENTS.
std::vector<Document> forWeapon(Query& query, int weapon);
std::vector<Document> forSession(Query& query, int session);
int countForWeapon(Query& query, int weapon);
// The stored bytes; empty when the document is gone.
QByteArray content(Query& query, int key);

// Inside the caller's write: creates the table when needed, stores the document and its bytes,
// and gives the new key. The size stored is the content's.
int add(Query& query, const Document& document, const QByteArray& content);
// Inside the caller's write; do nothing when the logbook has no documents.
// (A weapon or a session deleted takes its documents through Cascade.)
void remove(Query& query, int key);

} // namespace Documents
