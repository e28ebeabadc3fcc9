// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV files the program writes for spreadsheets: UTF-8 with a byte-order mark, ";" between
// fields, CRLF after each record, and stored texts kept from being read as formulas.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Writes records to a device, a few thousand characters at a time, so that a long export never
// stands in memory twice over. Usage: add...() the fields of a record, endRecord(), and finish().
class CsvWriter {
public:
    // Writes the byte-order mark at once.
    explicit CsvWriter(QIODevice& device);
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // A field through field(): a stored text (`fromLogbook`) or one of the program's own titles.
    void add(const QString& text, bool fromLogbook);
    // A field the program formatted itself (a date, a number, a field() already made): written
    // as it is.
    void addFormatted(const QString& text);
    // A whole record; the fields from `fromLogbookFrom` on are stored texts.
    void addRecord(const QStringList& fields, qsizetype fromLogbookFrom);
    void endRecord();
    // Writes what is left. True when every byte reached the device.
    bool finish();
    bool ok() const { return written_; }

    // One field of a record. A stored text that a spreadsheet would read as a formula (it begins
    // with = + - @, a tab or a carriage return) gets a leading apostrophe. Numbers the program
    // formats itself are left as they are, so they stay numbers. Quoted, quotes doubled, when it
    // holds a separator, a quote, a line break or edge spaces; a stored text also when it holds a
    // comma, which a reader splitting on commas would take for a new field.
    static QString field(const QString& text, bool fromLogbook);

private:
    void separate();
    void flushWhenFull();
    void flush();

    QIODevice& device_;
    QString text_;
    bool written_ = false;
    bool recordStarted_ = false;
};
