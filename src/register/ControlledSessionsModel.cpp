// SPDX-License-Identifier: GPL-3.0-or-later
// The controlled sessions list: its columns and cell texts.
#include "ControlledSessionsModel.h"

#include "data/Formats.h"
#include "data/StoredText.h"

namespace {

// The column titles.
namespace Text {
// One title per Column value, in the enum's order; headerData indexes this array by section, so
// the enum and this list must change together.
const QString Titles[ControlledSessionsModel::ColumnCount] = {
    QStringLiteral("Date"),    QStringLiteral("Arme"),      QStringLiteral("Lieu"),
    QStringLiteral("Épreuve"), QStringLiteral("Nbr. Tirs"), QStringLiteral("Contrôleur"),
    QStringLiteral("Club")};
} // namespace Text

} // namespace

int ControlledSessionsModel::columnCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has columns, and any valid parent gets none.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ControlledSessionsModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes from another model or outside the rows before rows() is indexed with the row
    // number.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const ControlledSession& s = rows()[size_t(index.row())];
    // The shot count is centred; every other column is left-aligned and vertically centred.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Shots ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    // The tool tip is built from the same cell's display text, so it follows whatever each column
    // shows.
    if (role == Qt::ToolTipRole)
        return StoredText::toolTip(data(index, Qt::DisplayRole).toString());
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case Date:
        return Formats::shortDate(s.date);
    case Weapon:
        return s.weapon;
    case Range:
        return s.range;
    case Event:
        return s.event;
    case Shots:
        // Plain digits, with no locale grouping.
        return QString::number(s.shots);
    case Controller:
        return s.controller;
    case Club:
        return s.club;
    default:
        return QVariant();
    }
}

QVariant ControlledSessionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display titles come from the array; the bounds check keeps an out-of-range
    // section from reading past it.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return Text::Titles[section];
    // Vertical headers and other roles fall back to the base class's default.
    return QAbstractTableModel::headerData(section, orientation, role);
}
