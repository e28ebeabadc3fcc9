// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list of the notepad's notes and the carrier of each.

#include "data/DateValue.h"
#include "data/RowModel.h"

#include <QString>

class Query;

// The carrier of one notepad row: the note's key and what the list shows of it.
struct NoteRow {
    int id = 0;           // T_NOTES.F_idx; 0 or less stands for no note
    QString name;         // F_name
    DateValue date;       // F_date
    bool hasDate = false; // false when F_date is NULL
    int pinned = 0;       // F_epingle
};

// The notepad list: owns one NoteRow per note, in the order of the list statement. Its rows are
// counted as the grids count theirs (GridModel), the title row being row 0.
class NotesModel : public RowModel<NoteRow> {
    Q_OBJECT
public:
    enum Column { ColumnNote = 0, ColumnDate = 1, ColumnPin = 2, ColumnCount = 3 };

    explicit NotesModel(QObject* parent = nullptr);

    // Empties the list, freeing every carrier.
    void clear();
    // Refills the list with the list statement run on the query; the result is closed in every
    // case. A failed read throws DbError and leaves the list empty.
    void load(Query& query);

    // The carrier of a grid row; nullptr for the title row or a row that does not exist.
    const NoteRow* carrier(int gridRow) const { return row(modelRow(gridRow)); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static const char* const ListStatement;

protected:
    int keyOf(const NoteRow& row) const override { return row.id; }
};
