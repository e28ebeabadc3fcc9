// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// Logbooks filled by code: a realistic demo for screenshots and trying the program, and a large
// one for the benchmark. Both start from the template logbook and write the stored
// representation directly (REAL Julian days, flags 0/1, -1 for no optic).
namespace SampleLogbooks {

// A few weapons with two years of sessions ending on `today`, catalogs with French names, notes.
// Throws std::runtime_error on failure.
void writeDemo(const QString& templatePath, const QString& target, const QDate& today);

struct BenchSize {
    int weapons = 40;
    int sessions = 200000;
    int bigWeaponSessions = 50000; // held by the first weapon
    int catalogRows = 300;         // per catalog
    int notes = 1000;
};
// Returns the key of the weapon holding bigWeaponSessions.
int writeBench(const QString& templatePath, const QString& target, const BenchSize& size, const QDate& today);

// A logbook whose four catalogs hold `rows` entries each, every field filled, in no particular
// order (the lists sort them). Throws std::runtime_error on failure.
void writeCatalogBench(const QString& templatePath, const QString& target, int rows, const QDate& today);

} // namespace SampleLogbooks
