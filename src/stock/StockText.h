// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the stock's files share: the table's columns and the reminder of a low stock.
#pragma once

#include <QString>

namespace StockText {

// The stock table, on screen, in the CSV export and on the command line.
const QString Calibre = QStringLiteral("Calibre");
const QString Ammunition = QStringLiteral("Munition");
const QString Stock = QStringLiteral("Stock");
const QString Threshold = QStringLiteral("Seuil");
const QString Value = QStringLiteral("Valeur");
const QString LastPurchase = QStringLiteral("Dernier achat");
const QString BelowMark = QStringLiteral("Sous le seuil");

// The reminders band.
const QString RemindSome = QStringLiteral("Plus que %1 cartouches de %2");
const QString RemindOne = QStringLiteral("Plus qu'une cartouche de %1");
const QString RemindNone = QStringLiteral("Plus aucune cartouche de %1");

} // namespace StockText
