// SPDX-License-Identifier: GPL-3.0-or-later
// StockTable: the stock as a table of texts (the window, the CSV export, the command line), and
// the reminder of a low stock.
#pragma once

#include "StockRule.h"

#include <QByteArray>
#include <QStringList>

namespace StockTable {

enum Column { Calibre = 0, Ammunition, Stock, Threshold, Value, LastPurchase, Below, ColumnCount };

QStringList titles();
// One ammunition's cells, in the user's locale; the last says whether it is below its threshold.
QString cell(const AmmunitionStock& stock, int column);
QStringList cells(const AmmunitionStock& stock);

// The CSV text: UTF-8 with a byte-order mark, ";" between fields, CRLF between records.
QByteArray csv(const std::vector<AmmunitionStock>& stocks);
// Writes csv() atomically. On failure, `error` (when given) holds the reason.
bool writeCsv(const QString& path, const std::vector<AmmunitionStock>& stocks, QString* error = nullptr);

// "Plus que 80 cartouches de RWS R50" for the reminders band.
QString reminder(const AmmunitionStock& stock);

} // namespace StockTable
