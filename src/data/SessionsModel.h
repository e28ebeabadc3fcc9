#pragma once

#include "RowRefs.h"
#include "DateValue.h"

#include <QAbstractTableModel>

#include <vector>

// The sessions of one weapon over the chosen period, nine columns. Rows keep raw values; texts
// are made in data(), so only the cells on screen are ever formatted.
class SessionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date = 0, Lieu, Epreuve, Munitions, NbrTirs, Mds, Decuivrant, Decarbonant, NettoyageMds, ColumnCount };

    struct Row {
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

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }
    static const QStringList& titles();
    static QColor columnColor(int column);

    void clear();
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    const Row* row(int modelRow) const;
    int findKey(int key) const;
    // The first row dated on that day, or -1.
    int findDate(const QDate& date) const;

    // Shots × unit price of one row; the sum over the rows whose price is above 0.
    double amount(int modelRow) const;
    double totalAmount() const;

    // The texts of a cell as shown (for tests and the date search).
    QString text(int modelRow, int column) const;

private:
    std::vector<Row> rows_;
};
