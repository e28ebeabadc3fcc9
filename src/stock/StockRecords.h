// SPDX-License-Identifier: GPL-3.0-or-later
// The stock's records: a purchase, a count and an ammunition's threshold, read and written.
#pragma once

#include "data/DateValue.h"

#include <QString>

#include <optional>
#include <vector>

class Query;

// Rounds that came in (bought) or went out otherwise than by shooting (given away, sold, lost:
// a negative quantity).
struct Purchase {
    static constexpr int SupplierMaxLength = 100;
    static constexpr int LotMaxLength = 40;
    static constexpr int RemarksMaxLength = 150;

    int id = 0;
    DateValue date;
    int idmunition = -1;
    int quantite = 0;
    std::optional<double> prixtotal; // what was paid for them all; nothing when unknown
    QString fournisseur;
    QString lot;
    QString observations;

    // One ammunition's purchases, the latest first. Nothing on a logbook without the tables.
    static std::vector<Purchase> ofAmmunition(Query& query, int ammunition);
    static std::optional<Purchase> read(Query& query, int key);
    // Each runs inside a write of the logbook; insert creates the tables when missing.
    void insert(Query& query) const;
    void update(Query& query, int key) const;
    static void remove(Query& query, int key);
};

// The rounds counted in the safe on a day. It holds at the end of its day.
struct StockCount {
    int id = 0;
    DateValue date;
    int idmunition = -1;
    int quantite = 0;

    void insert(Query& query) const;
};

// True when one ammunition has a purchase, a count or a threshold.
bool hasStockRecords(Query& query, int ammunition);

// The level under which an ammunition is to be bought again.
namespace Thresholds {
std::optional<int> read(Query& query, int ammunition);
// Nothing removes the threshold. Runs inside a write; creates the tables when missing.
void write(Query& query, int ammunition, std::optional<int> threshold);
} // namespace Thresholds
