// SPDX-License-Identifier: GPL-3.0-or-later
// The authorisations list: its columns and cell texts.
#include "AuthorisationsModel.h"

#include "data/Formats.h"

namespace {

// The column titles.
namespace Text {
// Indexed by Column, so the titles must follow the enum's order: Label, Weapon, Start, End.
const QString Titles[AuthorisationsModel::ColumnCount] = {
    QStringLiteral("Autorisation"), QStringLiteral("Arme"), QStringLiteral("Début"), QStringLiteral("Fin")};
} // namespace Text

} // namespace

void AuthorisationsModel::setRows(std::vector<Authorisation> rows, QHash<int, QString> weaponNames) {
    // The names are swapped inside the callback given to replaceRows, so they change in the same
    // replacement as the rows.
    replaceRows(std::move(rows), [&] { weaponNames_ = std::move(weaponNames); });
}

int AuthorisationsModel::columnCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no columns.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AuthorisationsModel::data(const QModelIndex& index, int role) const {
    // Only the display text is given; every other role is empty.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return QVariant();
    const Authorisation& a = rows()[size_t(index.row())];
    switch (index.column()) {
    case Label:
        return a.libelle;
    case Weapon:
        // value() returns an empty string for a missing key, so -1 or a deleted weapon shows a
        // blank cell.
        return weaponNames_.value(a.idarme);
    case Start:
        return Formats::shortDate(a.datedebut);
    case End:
        return Formats::shortDate(a.datefin);
    default:
        return QVariant();
    }
}

QVariant AuthorisationsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections out of range go to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return Text::Titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
