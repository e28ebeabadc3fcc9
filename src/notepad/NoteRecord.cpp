// SPDX-License-Identifier: GPL-3.0-or-later
// The note statements: read a note or its text, insert, update and delete.
#include "NoteRecord.h"

#include "data/Cascade.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"

QString NoteRecord::readText(Query& query, int key) {
    ReadGuard read{query};
    // Only the text column is taken. A key that matches no row gives an empty string, the same as
    // a note with no text.
    return RowRead::openByKey(query, QStringLiteral("SELECT F_idx, F_note FROM T_NOTES WHERE F_idx =:idx"),
                              "idx", key)
               ? query.fieldText("F_note")
               : QString();
}

std::optional<NoteRecord> NoteRecord::read(Query& query, int key) {
    ReadGuard read{query};
    if (!RowRead::openByKey(query, QStringLiteral("SELECT * FROM T_NOTES WHERE F_idx = :idx"), "idx", key))
        return std::nullopt;
    NoteRecord note;
    note.name = query.fieldText("F_name");
    note.note = query.fieldText("F_note");
    // The stored integer is kept as it is; the editor treats only 1 as pinned.
    note.pinned = query.fieldInt("F_epingle");
    const int date = query.column("F_date");
    // The NULL test comes first, so a missing date is known through hasDate whatever dateAt
    // returns for it.
    note.hasDate = !query.isNullAt(date);
    note.date = query.dateAt(date);
    return note;
}

void NoteRecord::insert(Query& query) const {
    // F_idx is not listed, so the table gives the key; the window reads it back with
    // lastInsertedKey().
    query.setSql(QStringLiteral(
        "INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) VALUES (:name, :note, :epingle, :date)"));
    query.bindText("name", name);
    query.bindText("note", note);
    query.bindInt("epingle", pinned);
    // The date is always bound. A note written from the editor therefore always has one.
    query.bindDate("date", date);
    query.exec();
}

void NoteRecord::update(Query& query, int key) const {
    query.setSql(QStringLiteral("UPDATE T_NOTES SET F_name = :name, F_note = :note, F_epingle =:epingle, "
                                "F_date = :date WHERE F_idx = :idx"));
    query.bindText("name", name);
    query.bindText("note", note);
    query.bindInt("epingle", pinned);
    query.bindDate("date", date);
    // A key that matches no row makes the UPDATE change nothing.
    query.bindInt("idx", key);
    query.exec();
}

void NoteRecord::remove(Query& query, int key) {
    Cascade::remove(query, "T_NOTES", key);
}
