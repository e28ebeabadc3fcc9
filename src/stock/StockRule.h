// SPDX-License-Identifier: GPL-3.0-or-later
// StockRule: how many rounds of each ammunition are left on a day, per ammunition and per calibre,
// and what they are worth at the price paid.
#pragma once

#include "data/DateValue.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class Query;

// The stock of an ammunition on a day is its last count on or before that day (a count holds at
// the end of its day), plus what came in after the count up to that day, minus the shots of the
// sessions that used it after the count up to that day. Without a count it starts from zero.
struct AmmunitionStock {
    int id = 0;
    QString fabriquant;
    QString reference;
    QString calibre;
    double catalogPrice = 0.0; // the catalog's unit price
    qint64 stock = 0;
    std::optional<int> threshold;
    std::optional<DateValue> lastCount;
    std::optional<DateValue> lastPurchase; // the latest day rounds came in
    // What was paid for the rounds bought with a known price, and how many they were.
    double paid = 0.0;
    qint64 paidRounds = 0;

    // The average price paid per round; nothing when no purchase has a price.
    std::optional<double> averagePrice() const;
    // The rounds left at the average price paid; nothing when that price is unknown, 0 when
    // nothing is left.
    std::optional<double> value() const;
    bool belowThreshold() const { return threshold && stock < *threshold; }
    // "RWS R50": the maker then the reference.
    QString name() const;
};

struct CalibreStock {
    QString calibre; // as the first of its ammunitions writes it
    qint64 stock = 0;
    std::optional<double> value; // nothing when no ammunition of the calibre has a price paid
    int ammunitions = 0;
};

// Rounds bought in a year for one calibre (only what came in: rounds given away or sold do not
// lower it).
struct CalibrePurchases {
    QString calibre;
    qint64 rounds = 0;
};

// One point of an ammunition's history: the stock at the end of a day on which something happened.
struct StockPoint {
    QDate day;
    qint64 stock = 0;
};

namespace StockRule {

// Every ammunition of the catalog, in the catalog's order, with its stock at the end of `day`.
// One statement over the sessions, purchases and counts. A logbook without the stock's tables
// gives each ammunition what its sessions used, from zero.
std::vector<AmmunitionStock> perAmmunition(Query& query, const QDate& day);

// The same for one ammunition, leaving out one session (0 for none): what the session editor
// starts from. Nothing when the ammunition is not in the catalog.
std::optional<AmmunitionStock> ofAmmunition(Query& query, int ammunition, const QDate& day,
                                            int leaveOutSession = 0);

// The stock after a session of `day` that fires `shots` rounds, from `without` (the ammunition's
// stock on that day without the session): a count on the session's day already holds them.
qint64 afterSession(const AmmunitionStock& without, const QDate& day, qint64 shots);

// The statement of the rule: over the stock's tables or, when the logbook has none, empty
// stand-ins; for every ammunition or for the one bound to :one. Parameters: :end (the Julian day
// that ends the day), :leaveout (a session key, -1 for none), :one (NULL for every ammunition).
QString statement(bool tablesExist, bool oneAmmunition);

// Calibres compared without case or blanks: "9 mm Para" and "9MM para" are one.
QString calibreKey(const QString& calibre);

// The ammunitions' stocks summed by calibre, in the order the calibres first appear.
std::vector<CalibreStock> perCalibre(const std::vector<AmmunitionStock>& stocks);

// The rounds bought in `year`, per calibre, in the calibres' order.
std::vector<CalibrePurchases> purchasesOfYear(Query& query, int year);

// Shots fired in `year`, per ammunition key.
QHash<int, qint64> shotsOfYear(Query& query, int year);

// The cost of the shots at the average price each ammunition was paid, per month ("yyyy-MM"), for
// one weapon (or all when weaponId <= 0) over the main window's period `periodIndex` ending on
// `today`. Ammunitions without a price paid count for nothing.
QHash<QString, double> paidCostByMonth(Query& query, int weaponId, int periodIndex, const QDate& today);

// One ammunition's stock at the end of each day on which it was counted, bought or fired.
std::vector<StockPoint> history(Query& query, int ammunition);

// The ammunitions below their threshold.
std::vector<AmmunitionStock> belowThreshold(const std::vector<AmmunitionStock>& stocks);
// The same, read at the end of `day`; a logbook without any threshold is not read further.
std::vector<AmmunitionStock> lowStocks(Query& query, const QDate& day);

} // namespace StockRule
