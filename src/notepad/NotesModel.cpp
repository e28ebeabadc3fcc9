// SPDX-License-Identifier: GPL-3.0-or-later
// The notepad list: its read, its columns and the texts of its cells.

#include "NotesModel.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/StoredText.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

// Reads the notepad's notes into NoteRow carriers and serves them as a three-column list of name,
// date and pin mark. load runs ListStatement inside a ReadGuard and collects the rows in a local
// vector. It hands them to the RowModel base only after the read has finished, so a throw from the
// query leaves the list as clear() left it. The statement alone sets the order: higher F_epingle
// first, then the newest F_date, then the name. data and headerData build each cell's text, colour
// and alignment from the carriers.
const char* const NotesModel::ListStatement =
    "SELECT F_idx, F_name, F_epingle, F_date FROM T_NOTES ORDER BY F_epingle DESC, F_date DESC, F_name";

NotesModel::NotesModel(QObject* parent) : RowModel(parent) {}

void NotesModel::clear() {
    // An empty list has nothing to free: its views keep their state.
    if (rows().empty())
        return;
    clearRows();
}

void NotesModel::load(Query& query) {
    // Emptied before reading, so a read that throws leaves no old rows behind.
    clear();
    std::vector<NoteRow> rows;
    {
        // The braces end the guard before replaceRows, so the result is closed before the model
        // receives the rows, even when a call inside throws.
        ReadGuard read{query};
        query.setSql(QString::fromLatin1(ListStatement));
        query.open();
        // Each column is looked up once by name, so the loop does not depend on the order of the
        // SELECT list.
        const int idx = query.column("F_idx");
        const int name = query.column("F_name");
        const int epingle = query.column("F_epingle");
        const int date = query.column("F_date");
        while (!query.eof()) {
            NoteRow row;
            row.id = query.intAt(idx);
            row.name = query.textAt(name);
            row.pinned = query.intAt(epingle);
            // NULL-ness is kept apart from whatever dateAt returns; data shows an empty date cell
            // when hasDate is false.
            row.hasDate = !query.isNullAt(date);
            row.date = query.dateAt(date);
            rows.push_back(std::move(row));
            query.next();
        }
    }
    // With no notes the model keeps the empty state clear() gave it, and nothing is replaced.
    if (rows.empty())
        return;
    replaceRows(std::move(rows));
}

int NotesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NotesModel::data(const QModelIndex& index, int role) const {
    // Only valid top-level indexes get past here, so the rows() lookup below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const NoteRow& row = rows()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColumnNote:
            return row.name;
        case ColumnDate:
            // Only the day part is shown, in the short format of the current locale.
            return row.hasDate ? QLocale().toString(row.date.date(), QLocale::ShortFormat) : QString();
        case ColumnPin:
            // Any F_epingle above zero shows the mark; 0 or a negative value shows nothing.
            return row.pinned > 0 ? QStringLiteral("*") : QString();
        }
        break;
    case Qt::ToolTipRole:
        // The name is cut with an ellipsis in its narrow column.
        if (index.column() == ColumnNote)
            return StoredText::toolTip(row.name);
        break;
    case Qt::BackgroundRole:
        if (index.column() == ColumnNote)
            return QGuiApplication::palette().toolTipBase();
        break;
    case Qt::ForegroundRole:
        if (index.column() == ColumnNote)
            return QGuiApplication::palette().toolTipText();
        break;
    // Alignment is answered for every column: the pin column is centred, the others are
    // left-aligned and vertically centred.
    case Qt::TextAlignmentRole:
        if (index.column() == ColumnPin)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        break;
    }
    return QVariant();
}

QVariant NotesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the three columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColumnNote:
            return QStringLiteral("Note");
        case ColumnDate:
            return QStringLiteral("Date");
        case ColumnPin:
            return QStringLiteral("*");
        }
    }
    if (role == Qt::TextAlignmentRole)
        return int(section == ColumnPin ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}
