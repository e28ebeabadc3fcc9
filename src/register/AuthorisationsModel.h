// SPDX-License-Identifier: GPL-3.0-or-later
// AuthorisationsModel: the authorisations of the shooter's file, as the register lists them.
#pragma once

#include "Authorisation.h"
#include "data/RowModel.h"

#include <QHash>

#include <vector>

// Four columns: label, weapon, start, end. The weapon's name comes from the names given with the
// rows (an authorisation of no single weapon, or of a weapon since deleted, shows none).
class AuthorisationsModel : public RowModel<Authorisation> {
    Q_OBJECT
public:
    enum Column { Label = 0, Weapon, Start, End, ColumnCount };

    using RowModel::RowModel;

    void setRows(std::vector<Authorisation> rows, QHash<int, QString> weaponNames);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int keyOf(const Authorisation& a) const override { return a.id; }

private:
    QHash<int, QString> weaponNames_;
};
