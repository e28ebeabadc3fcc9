// SPDX-License-Identifier: GPL-3.0-or-later
// RgaReader: the national weapons reference's CSV export read into models: its encoding found
// (Latin-1, or UTF-8 with or without a byte-order mark), ';' between fields, quoted fields, and
// columns found by their header names.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

// One model of the reference, as the search shows it and the weapon editor takes it.
struct RgaModel {
    QString reference; // referenceRGA
    QString famille;
    QString type; // typeArme
    QString marque;
    QString modele;
    QString fabricant;
    QString calibre;   // calibreCanonUn
    QString categorie; // classementFrancais
};

namespace RgaReader {

enum class Encoding { Latin1, Utf8, Utf8WithBom };

// UTF-8 when the bytes begin with its byte-order mark or are valid UTF-8; Latin-1 otherwise.
Encoding detect(const QByteArray& bytes);
QString decode(const QByteArray& bytes, Encoding* found = nullptr);

struct Result {
    bool ok = false;
    QString error;    // why nothing could be read (no header, a needed column missing)
    int models = 0;   // lines read into a model
    int skipped = 0;  // lines without a reference, left out
    QDate latestDate; // the latest creation or update date of the lines read
};

// Reads the decoded text of an export. Columns are found by name whatever their order; missing
// ones read as empty, added ones are ignored, and a line shorter than the header gets empty
// fields. `model` is called for each model; `progress` now and then with the characters read
// so far out of the whole.
Result read(const QString& text, const std::function<void(const RgaModel&)>& model,
            const std::function<void(qint64 done, qint64 total)>& progress = {});

// The date an export was made, from its name "export-catalogue-AAAAMMJJ.csv"; null otherwise.
QDate exportDateOfName(const QString& fileName);

} // namespace RgaReader
