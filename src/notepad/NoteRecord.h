#pragma once

#include "data/DateValue.h"

#include <QString>

#include <optional>

class Query;

// One note as the editor reads and writes it, and the statements that do so.
struct NoteRecord {
    QString Name;         // F_name, trimmed
    QString Note;         // F_note, as typed
    int Epingle = 0;      // F_epingle: 1 pinned, 0 not
    DateValue Date;       // F_date
    bool HasDate = false; // false when F_date is NULL

    // The text of one note; empty when there is no such note. The result is closed in every case.
    static QString ReadText(Query& query, int key);
    // The whole note for editing; nothing when there is no such note.
    static std::optional<NoteRecord> Read(Query& query, int key);

    // The write statements, bound by name; each runs inside a write of the data module.
    void Insert(Query& query) const;
    void Update(Query& query, int key) const;
    static void Delete(Query& query, int key);
};
