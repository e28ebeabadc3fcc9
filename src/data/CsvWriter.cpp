// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV writer: the byte-order mark, fields and their quoting, records and their ends.
#include "CsvWriter.h"

#include <QIODevice>

namespace {

// Builds records as text in a buffer, after the byte-order mark written by the constructor. Once
// the buffer reaches kChunk characters, it is turned into UTF-8 and written to the device. field()
// decides the apostrophe and the quoting. separate() puts ";" before every field except a record's
// first. written_ stays false once any write falls short, so finish() reports on the whole export.
constexpr QLatin1Char kSeparator(';');
constexpr QLatin1String kRecordEnd("\r\n");
constexpr qsizetype kChunk = 16384;

bool isFormulaStart(QChar c) {
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

} // namespace

CsvWriter::CsvWriter(QIODevice& device) : device_(device) {
    text_.reserve(kChunk + 4096);
    written_ = device_.write("\xEF\xBB\xBF", 3) == 3;
}

QString CsvWriter::field(const QString& text, bool fromLogbook) {
    if (text.isEmpty())
        return text;
    // Only stored texts get the apostrophe: a "-5" the program formatted stays a number, while a
    // stored "=SUM(A1)" is written as "'=SUM(A1)".
    const bool formula = fromLogbook && isFormulaStart(text.front());
    // Edge spaces are kept by quoting; a neutralised text begins with its apostrophe instead.
    bool quote = (!formula && text.front().isSpace()) || text.back().isSpace();
    for (const QChar c : text) {
        if (c == kSeparator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            (fromLogbook && c == QLatin1Char(','))) {
            quote = true;
            break;
        }
    }
    // Most texts need neither: they are written as they are, without a copy.
    if (!formula && !quote)
        return text;
    // The apostrophe goes inside the quotes, so a stored "=a;b" becomes "'=a;b" wrapped in double
    // quotes.
    QString quoted = formula ? QLatin1Char('\'') + text : text;
    if (!quote)
        return quoted;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void CsvWriter::separate() {
    if (recordStarted_)
        text_ += kSeparator;
    recordStarted_ = true;
}

void CsvWriter::add(const QString& text, bool fromLogbook) {
    separate();
    text_ += field(text, fromLogbook);
}

void CsvWriter::addFormatted(const QString& text) {
    separate();
    text_ += text;
}

// Fields before fromLogbookFrom are written without the apostrophe; passing 0 treats every field
// as a stored text.
void CsvWriter::addRecord(const QStringList& fields, qsizetype fromLogbookFrom) {
    for (qsizetype i = 0; i < fields.size(); ++i)
        add(fields.at(i), i >= fromLogbookFrom);
    endRecord();
}

void CsvWriter::endRecord() {
    text_ += kRecordEnd;
    recordStarted_ = false;
    flushWhenFull();
}

void CsvWriter::flushWhenFull() {
    if (text_.size() >= kChunk)
        flush();
}

void CsvWriter::flush() {
    if (text_.isEmpty())
        return;
    const QByteArray bytes = text_.toUtf8();
    written_ = written_ && device_.write(bytes) == bytes.size();
    // resize(0) empties the buffer but keeps the capacity reserved in the constructor for the next
    // chunk.
    text_.resize(0);
}

bool CsvWriter::finish() {
    flush();
    return written_;
}
