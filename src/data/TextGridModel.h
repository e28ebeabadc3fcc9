// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

// A small fixed grid of texts (statistics, maintenance counters): no title row, a font and a
// colour per column.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextGridModel(int rows, int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Empties every cell.
    void clear();
    void setColumnStyle(int column, bool bold, const QColor& color);

private:
    int rows_;
    int columns_;
    QVector<QString> cells_;
    QVector<bool> bold_;
    QVector<QColor> colors_;
};
