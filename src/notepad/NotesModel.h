#pragma once

#include "data/DateValue.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class Query;

// The carrier of one notepad row: the note's key and what the list shows of it.
struct NoteRow {
    int id = 0;           // T_NOTES.F_idx; 0 or less stands for no note
    QString name;         // F_name
    DateValue date;       // F_date
    bool hasDate = false; // false when F_date is NULL
    int pinned = 0;      // F_epingle
};

// The notepad list: owns one NoteRow per note, in the order of the list statement.
//
// The notepad's rules count rows as its grid did, the title row being row 0 and the notes rows
// 1, 2, ...; the view keeps its header apart. gridRow()/modelRow() translate between the two and
// every caller goes through them.
class NotesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnNote = 0, ColumnDate = 1, ColumnPin = 2, ColumnCount = 3 };

    explicit NotesModel(QObject* parent = nullptr);

    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }

    // Empties the list, freeing every carrier.
    void clear();
    // Refills the list with the list statement run on the query; the result is closed in every
    // case. A failed read throws DbError and leaves the list empty.
    void load(Query& query);

    // The carrier of a grid row; nullptr for the title row or a row that does not exist.
    const NoteRow* carrier(int gridRow) const;
    // The first grid row whose carrier holds the key, or -1.
    int findGridRow(int key) const;
    // Number of grid rows, the title row included.
    int gridRowCount() const { return int(rows_.size()) + 1; }
    const std::vector<NoteRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static const char* const ListStatement;

private:
    std::vector<NoteRow> rows_;
};
