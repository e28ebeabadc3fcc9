// SPDX-License-Identifier: GPL-3.0-or-later
// StockListModel: the lists of the stock window (stocks, purchases, calibres, the year's
// purchases) as rows of texts, each with its key and whether it is marked.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// Rows replaced in one reset; a marked row (below its threshold, over the limit) shows in red and
// bold, with `markTip` as its tooltip. Numbers are right-aligned in the columns said so.
class StockListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        int key = 0;
        QStringList cells;
        bool marked = false;
    };

    StockListModel(QStringList titles, std::vector<int> numberColumns, QString markTip,
                   QObject* parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    int keyAt(int row) const;
    // The row of `key`, or -1.
    int findKey(int key) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList titles_;
    std::vector<int> numberColumns_;
    QString markTip_;
    std::vector<Row> rows_;
};
