// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextGridModel.h"

#include <QFont>

// Cells are one flat vector in row order, so cell (r, c) sits at r * columns + c; with 3 columns,
// cell (1, 2) is at index 5. Every column starts plain, with no colour.
TextGridModel::TextGridModel(int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(columns), cells_(rows * columns),
      bold_(columns, false), colors_(columns) {}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : rows_;
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cells_.at(index.row() * columns_ + index.column());
    case Qt::FontRole:
        // Only bold columns give a font; the others give none, so the view's own font applies.
        if (bold_.at(index.column())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // An invalid (default) colour gives no foreground, leaving the view's own.
        return colors_.at(index.column()).isValid() ? QVariant(colors_.at(index.column())) : QVariant();
    default:
        return QVariant();
    }
}

QString TextGridModel::cell(int row, int column) const {
    // Positions outside the grid read as empty text; setCell ignores them in the same way.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return QString();
    return cells_.at(row * columns_ + column);
}

void TextGridModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    cells_[row * columns_ + column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

void TextGridModel::clear() {
    for (QString& c : cells_)
        c.clear();
    // An empty grid emits nothing, since index(0, 0) would not be valid.
    if (rows_ > 0 && columns_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole});
}

// No dataChanged is emitted, so a view shows the new style only when it next reads the cells.
void TextGridModel::setColumnStyle(int column, bool bold, const QColor& color) {
    if (column < 0 || column >= columns_)
        return;
    bold_[column] = bold;
    colors_[column] = color;
}
