// SPDX-License-Identifier: GPL-3.0-or-later
// The documents' table and its statements.
#include "Documents.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

#include <QStringList>

namespace {

// The name given to Tables for the existence checks and creation; the statements below spell it
// out.
const char kTable[] = "T_DOCUMENTS";

// The order of these columns matches the order of the Document members passed to RowRead::columns
// in list().
const QString kColumns =
    QStringLiteral("F_idx, F_idarme, F_idsession, F_genre, F_nom, F_date, F_mime, F_taille");

// Shared by forWeapon and forSession: `where` compares one column with :key. Without the table, it
// gives an empty list and reads nothing more.
std::vector<Document> list(Query& query, const QString& where, int key) {
    std::vector<Document> documents;
    if (!Tables::exists(query, kTable))
        return documents;
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM T_DOCUMENTS WHERE ") + where +
                 QStringLiteral(" ORDER BY F_genre, F_date IS NULL, F_date, F_nom, F_idx"));
    query.bindInt("key", key);
    for (query.open(); !query.eof(); query.next()) {
        documents.push_back(RowRead::columns(query, &Document::key, &Document::weapon, &Document::session,
                                             &Document::kind, &Document::name, &Document::date,
                                             &Document::mime, &Document::size));
    }
    return documents;
}

// Without the table there is nothing to delete, so no table is created just to delete from it.
void removeWhere(Query& query, const QString& where, int key) {
    if (!Tables::exists(query, kTable))
        return;
    query.setSql(QStringLiteral("DELETE FROM T_DOCUMENTS WHERE ") + where);
    query.bindInt("key", key);
    query.exec();
}

} // namespace

namespace Documents {

// Built once, on the first call, and shared by every later call.
const QStringList& kinds() {
    static const QStringList list{QStringLiteral("autorisation"), QStringLiteral("facture"),
                                  QStringLiteral("licence"),      QStringLiteral("certificat"),
                                  QStringLiteral("photo"),        QStringLiteral("cible"),
                                  QStringLiteral("autre")};
    return list;
}

std::vector<Document> forWeapon(Query& query, int weapon) {
    return list(query, QStringLiteral("F_idarme = :key"), weapon);
}

std::vector<Document> forSession(Query& query, int session) {
    return list(query, QStringLiteral("F_idsession = :key"), session);
}

int countForWeapon(Query& query, int weapon) {
    if (!Tables::exists(query, kTable))
        return 0;
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM T_DOCUMENTS WHERE F_idarme = :key"));
    query.bindInt("key", weapon);
    query.open();
    // Gives 0 if no row comes back.
    return query.eof() ? 0 : query.intAt(0);
}

QByteArray content(Query& query, int key) {
    if (!Tables::exists(query, kTable))
        return QByteArray();
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT F_contenu FROM T_DOCUMENTS WHERE F_idx = :key"));
    query.bindInt("key", key);
    query.open();
    // An unknown key gives no row and so empty bytes, the same answer as for a document whose
    // content is empty.
    return query.eof() ? QByteArray() : query.blobAt(0);
}

int add(Query& query, const Document& document, const QByteArray& bytes) {
    // The table is created, if missing, inside the caller's write, so it comes and goes with the
    // row inserted below.
    Tables::create(query, Schema::Feature::Documents);
    query.setSql(QStringLiteral(R"sql(
INSERT INTO T_DOCUMENTS (F_idarme, F_idsession, F_genre, F_nom, F_date, F_mime, F_taille, F_contenu)
VALUES (:idarme, :idsession, :genre, :nom, :date, :mime, :taille, :contenu)
)sql"));
    query.bindInt("idarme", document.weapon);
    query.bindInt("idsession", document.session);
    query.bindText("genre", document.kind);
    query.bindText("nom", document.name);
    // A null date is stored as NULL, and list() sorts it after the dated documents.
    if (document.date.isValid())
        query.bindDate("date", DateValue::fromDate(document.date));
    else
        query.bindNull("date");
    query.bindText("mime", document.mime);
    // The size stored is that of the bytes given, not document.size.
    query.bindDouble("taille", double(bytes.size()));
    query.bindBlob("contenu", bytes);
    query.exec();
    return query.lastInsertedKey();
}

void remove(Query& query, int key) {
    removeWhere(query, QStringLiteral("F_idx = :key"), key);
}

} // namespace Documents
