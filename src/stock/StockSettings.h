// SPDX-License-Identifier: GPL-3.0-or-later
// StockSettings: the yearly limit of purchases per calibre the user types, kept in the
// configuration file. Empty by default: the program states no limit of its own.
#pragma once

#include <QString>

#include <optional>

struct StockSettings {
    std::optional<int> yearlyLimit; // rounds per calibre and per year

    static constexpr char Section[] = "Stock";
    static StockSettings read(const QString& configFile);
    // Replaces the section atomically, keeping every other one. False when it could not be written.
    bool write(const QString& configFile) const;
};
