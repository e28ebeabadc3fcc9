// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV files the import reads: separators, records on the shared reading core, and the files
// it refuses.
#include "CsvFile.h"

#include "ImportFields.h"
#include "ImportingText.h"
#include "data/CsvText.h"

#include <QFile>

#include <algorithm>

namespace CsvFile {

namespace {

// Goes through unsigned char so a byte above 0x7F counts as 128 to 255, not as a negative value;
// with the QChar overload below, looksBinary reads both raw bytes and decoded text with one
// template.
unsigned code(char c) {
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c) {
    return c.unicode();
}

// A single NUL decides at once; otherwise it counts control characters below 0x20 other than tab,
// LF, CR and form feed, and calls the units binary when these are at least 1% of them. For
// example, 100 such bytes in 10,000 give 100*100 >= 10,000, so binary, while 99 do not. Empty
// input gives false.
template <typename Units> bool looksBinary(const Units& units) {
    qsizetype controls = 0;
    for (const auto unit : units) {
        const unsigned b = code(unit);
        if (b == 0)
            return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f')
            ++controls;
    }
    return controls > 0 && controls * 100 >= units.size();
}

// The first of the first records that names known fields; -1 when none does.
int titlesAt(const std::vector<Record>& records) {
    // The record must name at least two distinct known fields, as namedFields counts them, and
    // only the first kTitleSearch records are looked at.
    for (int r = 0; r < int(records.size()) && r < kTitleSearch; ++r)
        if (ImportFields::namedFields(records[size_t(r)].fields) >= 2)
            return r;
    return -1;
}

} // namespace

QString decode(const QByteArray& bytes, Encoding* encoding) {
    return CsvText::decode(bytes, encoding);
}

std::vector<Record> parse(const QString& text, QChar separator, qsizetype maxRecordChars, int maxRecords) {
    std::vector<Record> records;
    qsizetype width = 0; // fields in the record before: most records have as many
    // A column's text is often the one of the record before (the weapon, the range, an empty
    // mark): that text is shared rather than made again.
    CsvText::Splitter<QChar> splitter(text.constData(), text.constData() + text.size(), separator);
    // A negative maxRecords reads every record; guessSeparator passes 20 to sample the start only.
    while (!splitter.atEnd() && (maxRecords < 0 || int(records.size()) < maxRecords)) {
        // A blank line produces no record and does not count toward maxRecords.
        if (splitter.atBreak()) { // a blank line
            splitter.skipBreak();
            continue;
        }
        Record record;
        record.line = splitter.line();
        record.fields.reserve(width);
        // The record's length is measured from here across all of its fields, so a record of many
        // short fields is caught as well as one long field.
        const QChar* const start = splitter.position();
        QString field;
        do {
            field.resize(0);
            const QChar* begin = nullptr;
            const QChar* end = nullptr;
            // Judging by its use below, a quoted field's text lands in `field`, while a plain
            // field is left as the span begin..end inside `text`.
            const bool quoted = splitter.field(begin, end, field, record.unterminated);
            // Once too long, the rest of the record is still read field by field, so the splitter
            // ends up at the next record, but nothing more is kept.
            if (record.tooLong)
                continue;
            if (splitter.position() - start > maxRecordChars) {
                record.tooLong = true;
                record.fields.clear();
                // The record is kept with its line and no fields, so the line can still be
                // reported.
                continue;
            }
            const qsizetype column = record.fields.size();
            const QStringView text = quoted ? QStringView(field) : QStringView(begin, end - begin);
            // Only the field in the same column of the previous kept record is compared; an equal
            // text reuses that QString, which Qt shares rather than copies.
            const QStringList* before = records.empty() ? nullptr : &records.back().fields;
            if (before && column < before->size() && before->at(column) == text)
                record.fields << before->at(column);
            else if (quoted)
                record.fields << field;
            else // most fields are plain: made in one piece, straight from the text
                record.fields << text.toString();
        } while (splitter.nextField());
        // Reservations use the widest record seen so far.
        width = std::max(width, record.fields.size());
        records.push_back(std::move(record));
    }
    return records;
}

// Each candidate splits the first 20 records and is skipped when the first record has fewer than
// two fields. For example, ";" splitting all 20 into 5 fields scores 20*1000+5 = 20005, while ","
// splitting the first into 3 with 12 alike scores 12003, so ";" wins. A tie keeps the earlier
// candidate, and ";" is returned when none qualifies.
QChar guessSeparator(const QString& text) {
    const QChar candidates[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')};
    QChar best = candidates[0];
    int bestScore = -1;
    for (const QChar separator : candidates) {
        const std::vector<Record> sample = parse(text, separator, kMaxRecordChars, 20);
        if (sample.empty() || sample.front().fields.size() < 2)
            continue;
        const qsizetype width = sample.front().fields.size();
        int alike = 0;
        for (const Record& record : sample)
            if (record.fields.size() == width)
                ++alike;
        // The records that agree with the titles count first, then the number of columns.
        const int score = alike * 1000 + int(std::min<qsizetype>(width, 999));
        if (score > bestScore) {
            bestScore = score;
            best = separator;
        }
    }
    return best;
}

Table fromBytes(const QByteArray& bytes, QChar separator) {
    Table table;
    // The SQLite header is 16 bytes including its NUL; it is checked before the binary test, which
    // would otherwise refuse the logbook as Binary.
    if (bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        table.failure = Failure::Logbook;
        return table;
    }
    // UTF-16 holds NUL bytes: its text is looked at instead.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16 && looksBinary(bytes)) {
        table.failure = Failure::Binary;
        return table;
    }
    // Decoding also records the guessed encoding in the table, where encodingName can show it.
    const QString text = CsvText::decode(bytes, &table.encoding);
    if (utf16 && looksBinary(QStringView(text))) {
        table.failure = Failure::Binary;
        return table;
    }
    // Text that is empty after decoding also passes all_of, so it is refused as Empty.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        table.failure = Failure::Empty;
        return table;
    }
    table.separator = separator.isNull() ? guessSeparator(text) : separator;
    table.rows = parse(text, table.separator, kMaxRecordChars);
    setTitles(table, true);
    return table;
}

// May be called again on a table it has already split: the lead records are moved back in front of
// the rows, which restores the file's order before titles are chosen again.
void setTitles(Table& table, bool hasTitles) {
    // Every record back in the data first.
    if (!table.lead.empty()) {
        table.rows.insert(table.rows.begin(), std::make_move_iterator(table.lead.begin()),
                          std::make_move_iterator(table.lead.end()));
        table.lead.clear();
    }
    table.header.clear();
    if (hasTitles && !table.rows.empty()) {
        // When no record names known fields, titlesAt gives -1 and the first record becomes the
        // titles.
        const int at = std::max(titlesAt(table.rows), 0);
        table.lead.assign(std::make_move_iterator(table.rows.begin()),
                          std::make_move_iterator(table.rows.begin() + at + 1));
        table.rows.erase(table.rows.begin(), table.rows.begin() + at + 1);
        table.header = table.lead.back().fields;
        for (QString& title : table.header)
            title = title.trimmed();
    }
    // Only None and HeaderOnly are recomputed, so a refusal such as Binary stays. A table with no
    // data rows becomes HeaderOnly, even when read without titles.
    if (table.failure == Failure::None || table.failure == Failure::HeaderOnly)
        table.failure = table.rows.empty() ? Failure::HeaderOnly : Failure::None;
}

// With titles the header alone is judged; without titles the first kTitleSearch rows are searched.
bool namesFields(const Table& table) {
    if (table.hasTitles())
        return ImportFields::namedFields(table.header) >= 2;
    return titlesAt(table.rows) >= 0;
}

QStringList columnNames(const Table& table) {
    if (table.hasTitles())
        return table.header;
    qsizetype width = 0;
    // Only the first 200 rows are measured; the numbering passed to ColumnNumber starts at 1.
    for (size_t r = 0; r < table.rows.size() && r < 200; ++r)
        width = std::max(width, table.rows[r].fields.size());
    QStringList names;
    for (qsizetype c = 0; c < width; ++c)
        names << ImportingText::ColumnNumber.arg(c + 1);
    return names;
}

QString encodingName(Encoding encoding) {
    switch (encoding) {
    // Both UTF-8 forms leave the switch and reach the "UTF-8" return at the end.
    case Encoding::Utf8:
    case Encoding::Utf8WithBom:
        break;
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16");
    }
    return QStringLiteral("UTF-8");
}

QString failureText(const Table& table, const QString& fileName) {
    namespace Text = ImportingText;
    switch (table.failure) {
    case Failure::None:
        break;
    // Only this refusal passes a second argument: the system's reason kept in table.error.
    case Failure::Unreadable:
        return Text::Unreadable.arg(fileName, table.error);
    case Failure::TooLarge:
        return Text::TooLarge.arg(fileName);
    case Failure::Empty:
        return Text::Empty.arg(fileName);
    case Failure::Binary:
        return Text::Binary.arg(fileName);
    case Failure::Logbook:
        return Text::IsLogbook.arg(fileName);
    case Failure::HeaderOnly:
        return Text::HeaderOnly.arg(fileName);
    }
    return QString();
}

Table read(const QString& path, QChar separator) {
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.failure = Failure::Unreadable;
        table.error = file.errorString();
        return table;
    }
    // The reported size is checked first, so an oversized file is refused before any of it is
    // read.
    if (file.size() > kMaxFileBytes) {
        table.failure = Failure::TooLarge;
        return table;
    }
    // Read to one past the limit: a file that grows meanwhile is still refused, not cut short.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A failed read is reported as Unreadable, not as an empty or short file.
    if (file.error() != QFileDevice::NoError) {
        table.failure = Failure::Unreadable;
        table.error = file.errorString();
        return table;
    }
    if (bytes.size() > kMaxFileBytes) {
        table.failure = Failure::TooLarge;
        return table;
    }
    return fromBytes(bytes, separator);
}

} // namespace CsvFile
