// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV files the import reads: separators, records on the shared reading core, and the files
// it refuses.
#include "CsvFile.h"

#include "ImportingText.h"
#include "data/CsvText.h"

#include <QFile>

namespace CsvFile {

namespace {

bool looksBinary(const QByteArray& bytes) {
    qsizetype controls = 0;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == 0)
            return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f')
            ++controls;
    }
    return controls > 0 && controls * 100 >= bytes.size();
}

} // namespace

QString decode(const QByteArray& bytes, Encoding* encoding) {
    return CsvText::decode(bytes, encoding);
}

std::vector<Record> parse(const QString& text, QChar separator, qsizetype maxRecordChars, int maxRecords) {
    std::vector<Record> records;
    qsizetype width = 0; // fields in the record before: most records have as many
    CsvText::Splitter<QChar> splitter(text.constData(), text.constData() + text.size(), separator);
    while (!splitter.atEnd() && (maxRecords < 0 || int(records.size()) < maxRecords)) {
        if (splitter.atBreak()) { // a blank line
            splitter.skipBreak();
            continue;
        }
        Record record;
        record.line = splitter.line();
        record.fields.reserve(width);
        const QChar* const start = splitter.position();
        QString field;
        do {
            field.resize(0);
            const QChar* begin = nullptr;
            const QChar* end = nullptr;
            const bool quoted = splitter.field(begin, end, field, record.unterminated);
            if (record.tooLong)
                continue;
            if (splitter.position() - start > maxRecordChars) {
                record.tooLong = true;
                record.fields.clear();
            } else if (quoted) {
                record.fields << field;
            } else {
                // Most fields are plain: made in one piece, straight from the text.
                record.fields << QString(begin, end - begin);
            }
        } while (splitter.nextField());
        width = std::max(width, record.fields.size());
        records.push_back(std::move(record));
    }
    return records;
}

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
    if (bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        table.failure = Failure::Logbook;
        return table;
    }
    if (looksBinary(bytes)) {
        table.failure = Failure::Binary;
        return table;
    }
    const QString text = CsvText::decode(bytes, &table.encoding);
    if (text.trimmed().isEmpty()) {
        table.failure = Failure::Empty;
        return table;
    }
    table.separator = separator.isNull() ? guessSeparator(text) : separator;
    std::vector<Record> records = parse(text, table.separator, kMaxRecordChars);
    if (!records.empty()) {
        table.header = records.front().fields;
        for (QString& title : table.header)
            title = title.trimmed();
        records.erase(records.begin());
    }
    table.rows = std::move(records);
    if (table.rows.empty())
        table.failure = Failure::HeaderOnly;
    return table;
}

QString failureText(const Table& table, const QString& fileName) {
    namespace Text = ImportingText;
    switch (table.failure) {
    case Failure::None:
        break;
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
    if (file.size() > kMaxFileBytes) {
        table.failure = Failure::TooLarge;
        return table;
    }
    // Read to one past the limit: a file that grows meanwhile is still refused, not cut short.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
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
