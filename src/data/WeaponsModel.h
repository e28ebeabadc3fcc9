#pragma once

#include "RowRefs.h"

#include <QAbstractTableModel>

#include <vector>

// The weapons list: one column "Liste des armes", one row per weapon, each carrying its WeaponRef.
class WeaponsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        WeaponRef carrier;
        QString Arme; // make and model joined by " - "
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Grid rows count the title as row 0: grid row i shows model row i - 1.
    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }

    void clear();
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    // The carrier of a model row, or nullptr when there is none.
    const WeaponRef* carrier(int modelRow) const;
    // The model row whose carrier holds the key, or -1.
    int findKey(int key) const;

private:
    std::vector<Row> rows_;
};
