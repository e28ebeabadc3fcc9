// SPDX-License-Identifier: GPL-3.0-or-later
// The sessions list: its columns, colours and cell texts, and the amounts of its rows.

#include "SessionsModel.h"

#include "Formats.h"
#include "StoredText.h"

#include <QColor>
#include <QFont>

namespace {
// The text of a flag cell whose flag is set; an unset flag shows an empty cell.
const QString kMark = QStringLiteral("X");
}

// A flat table: only the invisible root has columns, so a view never looks for children.
int SessionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const QStringList& SessionsModel::titles() {
    static const QStringList list{
        QStringLiteral("Date"),       QStringLiteral("Lieu"),        QStringLiteral("Epreuve"),
        QStringLiteral("Munitions"),  QStringLiteral("Nbr. Tirs"),   QStringLiteral("MDS"),
        QStringLiteral("Décuivrant"), QStringLiteral("Décarbonant"), QStringLiteral("Nettoyage MDS")};
    return list;
}

// Colours are indexed by the Column enum, in its order; a column outside it gets an invalid
// QColor, which sets no background.
QColor SessionsModel::columnColor(int column) {
    static const QColor colors[ColumnCount] = {QColor(0xE1E1E1), QColor(Qt::white), QColor(0xC4E3FD),
                                               QColor(0xFFFFB7), QColor(0xD0F9BF),  QColor(0xE1E1E1),
                                               QColor(0xC6DCF2), QColor(0xC6DCF2),  QColor(0xFBC4F7)};
    return column >= 0 && column < ColumnCount ? colors[column] : QColor();
}

// row() gives null for a row outside the model, which yields an empty text instead of a crash; the
// flag columns show kMark or nothing.
QString SessionsModel::text(int modelRow, int column) const {
    const Row* r = row(modelRow);
    if (!r)
        return QString();
    switch (column) {
    case Date:
        return Formats::shortDate(r->date);
    case Range:
        return r->stand;
    case Event:
        return r->epreuve;
    case Ammunition:
        return r->munition;
    case Shots:
        return QString::number(r->tirs);
    case Moderator:
        return r->mds ? kMark : QString();
    case Copper:
        return r->decuivrant ? kMark : QString();
    case Carbon:
        return r->decarbonnant ? kMark : QString();
    case ModeratorCleaning:
        return r->cleanemds ? kMark : QString();
    default:
        return QString();
    }
}

QVariant SessionsModel::data(const QModelIndex& index, int role) const {
    // IndexIsValid rejects an invalid index and one outside rowCount or columnCount, so the
    // lookups below stay within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        return columnColor(index.column());
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        // Shots and the four flag columns after it are centred; Date, Range, Event and Ammunition
        // are aligned left.
        return index.column() >= Shots ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
        // The seal shows only on a controlled row and only once setControlSeal has given a
        // non-null icon.
        if (index.column() == Date && !controller(index.row()).isEmpty() && !seal_.isNull())
            return seal_;
        return QVariant();
    case Qt::ToolTipRole:
        if (index.column() == Date) {
            const QString who = controller(index.row());
            if (!who.isEmpty())
                return StoredText::toolTip(QStringLiteral("Séance contrôlée par %1").arg(who));
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant SessionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections beyond the nine columns are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return titles().at(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return QVariant();
    }
}

// A linear scan on the day alone, ignoring how the date is stored; with two sessions on one day
// the first in row order is found.
int SessionsModel::findDate(const QDate& date) const {
    for (size_t i = 0; i < rows().size(); ++i)
        if (rows()[i].date.date() == date)
            return int(i);
    return -1;
}

double SessionsModel::amount(int modelRow) const {
    const Row* r = row(modelRow);
    // Unlike totalAmount(), this multiplies by whatever price the row has, zero or negative
    // included; an unknown row gives 0.
    return r ? r->tirs * r->carrier.unitPrice : 0.0;
}

double SessionsModel::totalAmount() const {
    double total = 0.0;
    // Rows with a price of 0 or below are skipped, so they add nothing to the total.
    for (const Row& r : rows())
        if (r.carrier.unitPrice > 0)
            total += r.tirs * r.carrier.unitPrice;
    return total;
}

void SessionsModel::setControllers(QHash<int, QString> controllers) {
    // Only the Date column's decoration and tooltip change; an empty model emits nothing, as
    // index(-1, Date) would be invalid.
    controllers_ = std::move(controllers);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, Date), index(rowCount() - 1, Date),
                           {Qt::DecorationRole, Qt::ToolTipRole});
}

QString SessionsModel::controller(int modelRow) const {
    const Row* r = row(modelRow);
    // controllers_ is keyed by the session key, carrier.id; a session missing from it gives an
    // empty name, meaning not controlled.
    return r ? controllers_.value(r->carrier.id) : QString();
}
