// SPDX-License-Identifier: GPL-3.0-or-later
// AuthorisationsModel: the authorisations of the shooter's file, as the register lists them.
#pragma once

#include "Authorisation.h"

#include <QAbstractTableModel>
#include <QHash>

#include <vector>

// Four columns: label, weapon, start, end. The weapon's name comes from the names given with the
// rows (an authorisation of no single weapon, or of a weapon since deleted, shows none).
class AuthorisationsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Label = 0, Weapon, Start, End, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Authorisation> rows, QHash<int, QString> weaponNames);
    const std::vector<Authorisation>& rows() const { return rows_; }
    const Authorisation* row(int modelRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Authorisation> rows_;
    QHash<int, QString> weaponNames_;
};
