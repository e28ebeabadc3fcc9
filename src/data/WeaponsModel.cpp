// SPDX-License-Identifier: GPL-3.0-or-later
// The weapons list: its one column and the carriers of its rows.

#include "WeaponsModel.h"

int WeaponsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant WeaponsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole)
        return rows()[size_t(index.row())].name;
    return QVariant();
}

QVariant WeaponsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Liste des armes");
    return QAbstractTableModel::headerData(section, orientation, role);
}

const WeaponRef* WeaponsModel::carrier(int modelRow) const {
    const Row* found = row(modelRow);
    return found ? &found->carrier : nullptr;
}
