// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The row storage every list of the program shares: GridModel counts rows as the grids do, and
// RowModel keeps the rows, replaces and frees them in one reset of the views and finds them by key.

#include <QAbstractTableModel>

#include <utility>
#include <vector>

// A table model whose rows are also counted as the grids count them: the title row is row 0 and
// the data rows 1, 2, ...; the view keeps its header apart. gridRow()/modelRow() translate, and
// every caller goes through them.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }

    // Number of data rows.
    virtual int size() const = 0;
    // Number of grid rows, the title row included.
    int gridRowCount() const { return size() + 1; }
    // The key a grid row stands for; 0 for the title row, a missing row or one without key.
    virtual int keyAt(int gridRow) const = 0;
    // The first grid row whose key equals `key`, or -1.
    virtual int findGridRow(int key) const = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : size();
    }
};

// The rows of a list, in the order they were read. Each row is its row-identity carrier: the
// model owns it, and freeing the carriers is clearing the rows. Base is GridModel or a class
// derived from it (the common part of the catalog lists).
template <class Row, class Base = GridModel> class RowModel : public Base {
public:
    using Base::Base;

    const std::vector<Row>& rows() const { return rows_; }
    int size() const override { return int(rows_.size()); }
    // The row shown at a model row; nullptr when there is none.
    const Row* row(int modelRow) const {
        return modelRow >= 0 && modelRow < int(rows_.size()) ? &rows_[size_t(modelRow)] : nullptr;
    }
    int keyAt(int gridRow) const override {
        const Row* found = row(Base::modelRow(gridRow));
        return found ? keyOf(*found) : 0;
    }
    // The first model row whose key equals `key`, or -1.
    int findKey(int key) const {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (keyOf(rows_[i]) == key)
                return int(i);
        return -1;
    }
    int findGridRow(int key) const override {
        const int found = findKey(key);
        return found < 0 ? -1 : Base::gridRow(found);
    }

protected:
    // The key a row stands for.
    virtual int keyOf(const Row& row) const = 0;

    // The old rows go and the new ones come in one reset of the views. `alongside` runs inside
    // that reset, for what the rows refer to (the texts of a catalog list).
    template <class Alongside> void replaceRows(std::vector<Row> rows, Alongside alongside) {
        this->beginResetModel();
        rows_ = std::move(rows);
        alongside();
        this->endResetModel();
    }
    void replaceRows(std::vector<Row> rows) {
        replaceRows(std::move(rows), [] {});
    }
    // Frees every row, and the memory that held them, in one reset of the views.
    template <class Alongside> void clearRows(Alongside alongside) {
        this->beginResetModel();
        std::vector<Row>().swap(rows_);
        alongside();
        this->endResetModel();
    }
    void clearRows() {
        clearRows([] {});
    }

private:
    std::vector<Row> rows_;
};
