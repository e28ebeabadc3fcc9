// SPDX-License-Identifier: GPL-3.0-or-later
// RgaReader: the national weapons reference's CSV export read into models: its encoding found
// (Latin-1 or Windows-1252, or UTF-8 with or without a byte-order mark), ';' between fields,
// quoted fields, and columns found by their header names.
#pragma once

#include "RgaWeaponModel.h"
#include "data/CsvText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace RgaReader {

using Encoding = CsvText::Encoding;

// The encoding every CSV reader guesses (see CsvText::guess).
Encoding detect(const QByteArray& bytes);
// The export in UTF-8, without a byte-order mark.
QByteArray toUtf8(const QByteArray& bytes, Encoding* found = nullptr);

// The values kept of a line, in the order of RgaWeaponModel's members, as UTF-8 inside the text read
// (or inside Result::unquoted for a quoted field).
enum Value { Reference, Family, Type, Make, Model, Maker, Calibre, Category, ValueCount };
using Line = std::array<QByteArrayView, ValueCount>;

struct Result {
    bool ok = false;
    QString error; // why nothing could be read (no header, the reference column missing)
    std::vector<Line> lines;
    int skipped = 0;                 // lines without a reference, left out
    QDate latestDate;                // the latest creation or update date of the lines read
    std::deque<QByteArray> unquoted; // the quoted fields, their quotes undone
};

// Reads the UTF-8 text of an export (which must outlive the result). Columns are found by name
// whatever their order; missing ones read as empty, added ones are ignored, and a line shorter
// than the header gets empty fields. `progress` gets now and then the bytes read so far out of
// the whole, and answers false to stop the reading (the result is then not ok).
Result read(const QByteArray& utf8, const std::function<bool(qint64 done, qint64 total)>& progress = {});

// The line as a weapon model, its values copied.
RgaWeaponModel weaponModel(const Line& line);

// The date an export was made, from its name "export-catalogue-AAAAMMJJ.csv"; null otherwise.
QDate exportDateOfName(const QString& fileName);

} // namespace RgaReader
