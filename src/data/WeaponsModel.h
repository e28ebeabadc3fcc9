// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The weapons list of the main window.

#include "RowModel.h"
#include "RowRefs.h"

#include <QString>

class Query;

// One row of the weapons list: the weapon's carrier and the text the list shows.
struct WeaponRow {
    WeaponRef carrier;
    QString name; // make and model joined by " - "
};

// The weapons list: one column "Liste des armes", one row per weapon, each carrying its WeaponRef.
class WeaponsModel : public RowModel<WeaponRow> {
    Q_OBJECT
public:
    using Row = WeaponRow;

    using RowModel::RowModel;

    // The weapons of the logbook, in the order of the list.
    static std::vector<Row> read(Query& query);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void clear() { clearRows(); }
    void setRows(std::vector<Row> rows) { replaceRows(std::move(rows)); }
    // The carrier of a model row, or nullptr when there is none.
    const WeaponRef* carrier(int modelRow) const;

protected:
    int keyOf(const Row& row) const override { return row.carrier.id; }
};
