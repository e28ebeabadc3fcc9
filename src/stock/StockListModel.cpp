// SPDX-License-Identifier: GPL-3.0-or-later
// The stock window's lists: texts, keys and marks.
#include "StockListModel.h"

#include <QColor>
#include <QFont>

#include <algorithm>

StockListModel::StockListModel(QStringList titles, std::vector<int> numberColumns, QString markTip,
                               QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)), numberColumns_(std::move(numberColumns)),
      markTip_(std::move(markTip)) {}

// A full reset rather than row inserts: views lose their current index and selection, and a caller
// can find a row again through findKey.
void StockListModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StockListModel::keyAt(int row) const {
    // Any row out of range, including -1 for no current row, gives key 0.
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].key : 0;
}

int StockListModel::findKey(int key) const {
    // A linear search; if keys repeat, the first row holding the key is returned.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key)
            return int(i);
    return -1;
}

int StockListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int StockListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant StockListModel::data(const QModelIndex& index, int role) const {
    // IndexIsValid refuses indexes that are invalid, out of range or from another model, so the
    // rows_ access below stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer cells than there are titles shows empty text in the remaining columns.
        return index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
    case Qt::TextAlignmentRole: {
        const bool number =
            std::find(numberColumns_.begin(), numberColumns_.end(), index.column()) != numberColumns_.end();
        // Every cell is centred vertically; only the columns listed in numberColumns_ are
        // right-aligned.
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::ForegroundRole:
        return row.marked ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::FontRole:
        if (row.marked) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ToolTipRole:
        // The tip is ours; the cells' stored texts never become markup here.
        return row.marked ? markTip_ : QVariant();
    default:
        return QVariant();
    }
}

QVariant StockListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display titles come from titles_; every other request goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
