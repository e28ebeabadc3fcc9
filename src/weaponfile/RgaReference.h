// SPDX-License-Identifier: GPL-3.0-or-later
// RgaReference: the national weapons reference kept offline, in a file of its own in the user's
// data folder (never in a logbook): its import from the CSV export, what it holds, its search.
#pragma once

#include "RgaReader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace RgaReference {

class Reader;

// $XDG_DATA_HOME/Carnetir/referentiel-rga.sqlite (~/.local/share/… by default).
QString defaultPath();

struct Info {
    bool present = false;
    QDate exportDate; // the export's date: from its file name, else its latest line
    int models = 0;
    QString source; // the export's file name
};

// The largest export read: the published one is some tens of megabytes.
constexpr qint64 MaxExportSize = qint64(200) * 1024 * 1024;

struct ImportResult {
    enum class Failure { None, Missing, Unreadable, TooLarge, NotAnExport, CannotWrite, Cancelled };
    bool ok = false;
    Failure failure = Failure::None;
    QString error;
    Info info;
    int skipped = 0;
};

// Reads the CSV export at `csvPath` into the reference file at `referencePath`. The new file
// replaces the old one only once complete: on any failure the previous reference stays.
// `progress` gets a percentage now and then, and answers false to stop: the import is then
// cancelled and the previous reference stays. A file larger than MaxExportSize is refused unread.
ImportResult import(const QString& csvPath, const QString& referencePath,
                    const std::function<bool(int percent)>& progress = {});

// What the reference at `path` holds; not present when there is none or it cannot be read.
Info info(const QString& path);

// The categories the reference's models are in, as it writes them, sorted; empty without one.
QStringList categories(const QString& path);

// The models a search found, kept as the reference's bytes until one is shown: a keystroke costs
// the reading of its rows, not the making of two hundred models of which twenty are seen.
class Found {
public:
    int size() const { return int(ends_.size() / RgaReader::ValueCount); }
    // The value of a row in the order of RgaReader::Value.
    QString value(int row, int column) const;
    RgaWeaponModel model(int row) const;

private:
    friend class Search;
    QByteArray bytes_;
    std::vector<int> ends_; // where each value ends, row after row
};

// The reference opened for searching as one types: one connection, read-only.
class Search {
public:
    explicit Search(const QString& path);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool isOpen() const;
    // Models whose reference, make, model, maker or calibre begin with every word typed, letter
    // case and accents ignored; sorted by make, model and reference; at most `limit`. Throws
    // DbError when the reference cannot be read to the end (a damaged file): a list cut short
    // would look complete.
    std::vector<RgaWeaponModel> find(const QString& text, int limit = DefaultLimit);
    // The same, the models left as found until they are shown.
    Found findRows(const QString& text, int limit = DefaultLimit);

    static constexpr int DefaultLimit = 200;

private:
    std::unique_ptr<Reader> reader_;
};

// The full-text query for what the user typed: each word a prefix, all required, calibres
// however written (see RgaWords). Empty when nothing searchable was typed.
QString matchExpression(const QString& text);

} // namespace RgaReference
