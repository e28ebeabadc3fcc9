// SPDX-License-Identifier: GPL-3.0-or-later
// NoteRecord: one note as its editor reads and writes it, with the statements that do so.
#pragma once

#include "data/DateValue.h"

#include <QString>

#include <optional>

class Query;

// One note as the editor reads and writes it, and the statements that do so.
struct NoteRecord {
    QString name;         // F_name, trimmed
    QString note;         // F_note, as typed
    int pinned = 0;       // F_epingle: 1 pinned, 0 not
    DateValue date;       // F_date
    bool hasDate = false; // false when F_date is NULL

    // The text of one note; empty when there is no such note. The result is closed in every case.
    static QString readText(Query& query, int key);
    // The whole note for editing; nothing when there is no such note.
    static std::optional<NoteRecord> read(Query& query, int key);

    // The write statements, bound by name; each runs inside a write of the logbook.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
    static void remove(Query& query, int key);
};
