// SPDX-License-Identifier: GPL-3.0-or-later
// ControlledSessionsModel: the register's list of controlled sessions of every weapon.
#pragma once

#include "ControlledSession.h"
#include "data/RowModel.h"

#include <vector>

// Seven columns: date, weapon, range, event, shots, controller, club. Rows keep the values read;
// texts are made on demand.
class ControlledSessionsModel : public RowModel<ControlledSession> {
    Q_OBJECT
public:
    enum Column { Date = 0, Weapon, Range, Event, Shots, Controller, Club, ColumnCount };

    using RowModel::RowModel;

    void setRows(std::vector<ControlledSession> rows) { replaceRows(std::move(rows)); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int keyOf(const ControlledSession& s) const override { return s.sessionId; }
};
