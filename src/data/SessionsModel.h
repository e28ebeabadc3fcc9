// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sessions list of the main window.

#include "DateValue.h"
#include "RowModel.h"
#include "RowRefs.h"

#include <QHash>
#include <QIcon>

// One row of the sessions list: the session's carrier and the raw values its cells show.
struct SessionRow {
    SessionRef carrier;
    DateValue date;
    QString stand;
    QString epreuve;
    QString munition;
    int tirs = 0;
    bool mds = false;
    bool decuivrant = false;
    bool decarbonnant = false;
    bool cleanemds = false;
};

// The sessions of one weapon over the chosen period, nine columns. Rows keep raw values; texts
// are made in data(), so only the cells on screen are ever formatted.
class SessionsModel : public RowModel<SessionRow> {
    Q_OBJECT
public:
    enum Column {
        Date = 0,
        Range,
        Event,
        Ammunition,
        Shots,
        Moderator,
        Copper,
        Carbon,
        ModeratorCleaning,
        ColumnCount
    };

    using Row = SessionRow;

    using RowModel::RowModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static const QStringList& titles();
    static QColor columnColor(int column);

    void clear() {
        clearRows();
        controllers_.clear();
    }
    void setRows(std::vector<Row> rows) { replaceRows(std::move(rows)); }
    // The controlled sessions among the rows, by session key, with who controlled them: their date
    // cell carries the seal and names the controller in its tooltip.
    void setControllers(QHash<int, QString> controllers);
    void setControlSeal(const QIcon& seal) { seal_ = seal; }
    // The controller of a row's session; empty when it was not controlled.
    QString controller(int modelRow) const;
    // The first row dated on that day, or -1.
    int findDate(const QDate& date) const;

    // Shots × unit price of one row; the sum over the rows whose price is above 0.
    double amount(int modelRow) const;
    double totalAmount() const;

    // The texts of a cell as shown (for tests and the date search).
    QString text(int modelRow, int column) const;

protected:
    int keyOf(const Row& row) const override { return row.carrier.id; }

private:
    QHash<int, QString> controllers_;
    QIcon seal_;
};
