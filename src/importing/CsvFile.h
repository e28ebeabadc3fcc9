// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a CSV file as spreadsheets write it: its encoding, its separator and its quoted fields.
#pragma once

#include "data/CsvText.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace CsvFile {

using Encoding = CsvText::Encoding;

// The bytes as text, in the encoding CsvText guesses, without the byte-order mark.
QString decode(const QByteArray& bytes, Encoding* encoding = nullptr);

// One record of the file. `line` is the line of the file where it starts (from 1).
struct Record {
    int line = 0;
    QStringList fields;
    bool tooLong = false;      // longer than the reader keeps: its fields are left empty
    bool unterminated = false; // a quoted field that runs to the end of the file
};

// The records of `text`, RFC 4180: fields split at `separator`, records at CRLF, LF or CR, a
// field in double quotes may hold separators, line breaks and doubled quotes. A quote inside an
// unquoted field is kept as it is. Blank lines are skipped. A record longer than `maxRecordChars`
// characters is kept as a marked empty record, so its line can be named. At most `maxRecords`
// records are read (all when negative).
std::vector<Record> parse(const QString& text, QChar separator, qsizetype maxRecordChars,
                          int maxRecords = -1);

// ";", "," or tab: the one that splits the first records into the same number of fields (more
// than one), ";" first when several do.
QChar guessSeparator(const QString& text);

// What a file is refused for, before any of its lines is looked at.
enum class Failure {
    None,
    Unreadable, // cannot be opened or read
    TooLarge,   // over maxFileBytes
    Empty,      // nothing but blanks
    Binary,     // NUL bytes or control characters: not a text
    Logbook,    // an SQLite file
    HeaderOnly, // titles and no line of data
};

// A whole file, read and split.
struct Table {
    Failure failure = Failure::None;
    QString error; // the system's reason when Unreadable
    Encoding encoding = Encoding::Utf8;
    QChar separator = QLatin1Char(';');
    QStringList header;       // the titles; empty when the file has none
    std::vector<Record> lead; // the records above the data: any above the titles, then the titles
    std::vector<Record> rows; // the data
    bool hasTitles() const { return !lead.empty(); }
    // The line of the file that holds the titles; 0 when there are none.
    int titleLine() const { return lead.empty() ? 0 : lead.back().line; }
};

// How many of the first records are searched for a line of titles.
constexpr int kTitleSearch = 10;

// Makes the table read with titles (the first of its first records that names two known fields,
// else the first record) or without (every record is data). What is refused as HeaderOnly
// follows.
void setTitles(Table& table, bool hasTitles);
// True when the file has a record that names known fields, so it surely has titles.
bool namesFields(const Table& table);
// The names of the columns: the titles, or "Colonne 1", "Colonne 2"... over the widest of the
// first records when there are none.
QStringList columnNames(const Table& table);
// The encoding's name for the user: "UTF-8", "UTF-16", "Windows-1252".
QString encodingName(Encoding encoding);

constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr qsizetype kMaxRecordChars = 1024 * 1024;

// Why a file is refused, for the user: the file's name in a plain sentence. Empty for None.
QString failureText(const Table& table, const QString& fileName);

// Reads the file at `path`, with titles (see setTitles). `separator` null: guessed.
Table read(const QString& path, QChar separator = QChar());
// The same over bytes already in memory.
Table fromBytes(const QByteArray& bytes, QChar separator = QChar());

} // namespace CsvFile
