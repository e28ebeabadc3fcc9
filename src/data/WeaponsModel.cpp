// SPDX-License-Identifier: GPL-3.0-or-later
// The weapons list: its one column and the carriers of its rows.

#include "WeaponsModel.h"

#include "Database.h"
#include "ReadGuard.h"
#include "SessionStatements.h"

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

// Null when row() gives no row for that model row; otherwise points into the model's own row.
const WeaponRef* WeaponsModel::carrier(int modelRow) const {
    const Row* found = row(modelRow);
    return found ? &found->carrier : nullptr;
}

// Column positions are looked up once by name, so the order in which the statement selects them
// does not matter; each row then reads by position. Rows keep the statement's order.
std::vector<WeaponRow> WeaponsModel::read(Query& query) {
    ReadGuard read{query};
    query.setSql(SessionStatements::weapons());
    query.open();
    const int cId = query.column("F_idx");
    const int cArme = query.column("Arme");
    const int cDecuivrant = query.column("F_maxtirdecuivrant");
    const int cDecarbonant = query.column("F_maxtirdecarbonant");
    const int cModerateur = query.column("F_maxtirmoderateur");
    const int cColor = query.column("F_Color");
    std::vector<Row> rows;
    while (!query.eof()) {
        // The id, the three thresholds and the colour are read as integers straight from their
        // columns; the shown text is Arme as stored.
        Row row;
        row.carrier.id = query.intAt(cId);
        row.carrier.copperThreshold = query.intAt(cDecuivrant);
        row.carrier.carbonThreshold = query.intAt(cDecarbonant);
        row.carrier.moderatorThreshold = query.intAt(cModerateur);
        row.carrier.color = query.intAt(cColor);
        row.name = query.textAt(cArme);
        rows.push_back(std::move(row));
        query.next();
    }
    return rows;
}
