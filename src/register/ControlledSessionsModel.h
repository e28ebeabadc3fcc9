// SPDX-License-Identifier: GPL-3.0-or-later
// ControlledSessionsModel: the register's list of controlled sessions of every weapon.
#pragma once

#include "ControlledSession.h"

#include <QAbstractTableModel>

#include <vector>

// Seven columns: date, weapon, range, event, shots, controller, club. Rows keep the values read;
// texts are made on demand.
class ControlledSessionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date = 0, Weapon, Range, Event, Shots, Controller, Club, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<ControlledSession> rows);
    const std::vector<ControlledSession>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ControlledSession> rows_;
};
