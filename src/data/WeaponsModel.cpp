#include "WeaponsModel.h"

#include <QFont>

int WeaponsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int WeaponsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant WeaponsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole)
        return rows_[size_t(index.row())].Arme;
    return QVariant();
}

QVariant WeaponsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Liste des armes");
    return QAbstractTableModel::headerData(section, orientation, role);
}

void WeaponsModel::clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void WeaponsModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const WeaponRef* WeaponsModel::carrier(int modelRow) const {
    if (modelRow < 0 || modelRow >= int(rows_.size()))
        return nullptr;
    return &rows_[size_t(modelRow)].carrier;
}

int WeaponsModel::findKey(int key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].carrier.id == key)
            return int(i);
    return -1;
}
