// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader: encodings, separators, RFC 4180 records, and the files it refuses.
#include "CsvReader.h"

#include "ImportingText.h"

#include <QFile>
#include <QStringDecoder>

namespace CsvFile {

namespace {

// Windows-1252's characters for 0x80..0x9F; the others are those of Latin-1. The five bytes it
// leaves undefined read as their Latin-1 control characters.
const char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kWindows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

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
    if (encoding)
        *encoding = Encoding::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (encoding)
        *encoding = Encoding::Windows1252;
    return fromWindows1252(bytes);
}

std::vector<Record> parse(const QString& text, QChar separator, qsizetype maxRecordChars, int maxRecords) {
    std::vector<Record> records;
    qsizetype width = 0; // fields in the record before: most records have as many
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    int line = 1;
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    // Steps over one line break (CRLF counts once) and counts it.
    const auto skipBreak = [&](const QChar*& at) {
        if (*at == QLatin1Char('\r') && at + 1 < end && at[1] == QLatin1Char('\n'))
            ++at;
        ++at;
        ++line;
    };

    while (p < end && (maxRecords < 0 || int(records.size()) < maxRecords)) {
        if (isBreak(*p)) { // a blank line
            skipBreak(p);
            continue;
        }
        Record record;
        record.line = line;
        record.fields.reserve(width);
        const QChar* const start = p;
        QString field;
        bool recordDone = false;
        while (!recordDone) {
            field.resize(0);
            const bool quoted = p < end && *p == QLatin1Char('"');
            if (quoted) {
                ++p;
                bool closed = false;
                while (p < end) {
                    if (*p == QLatin1Char('"')) {
                        if (p + 1 < end && p[1] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            p += 2;
                            continue;
                        }
                        ++p;
                        closed = true;
                        break;
                    }
                    if (isBreak(*p)) {
                        // A line break inside quotes belongs to the field, as "\n".
                        skipBreak(p);
                        field += QLatin1Char('\n');
                        continue;
                    }
                    field += *p++;
                }
                if (!closed)
                    record.unterminated = true;
            }
            // Unquoted text, or what follows a closing quote, up to the separator or line end.
            const QChar* const run = p;
            while (p < end && *p != separator && !isBreak(*p))
                ++p;
            if (!record.tooLong) {
                if (p - start > maxRecordChars) {
                    record.tooLong = true;
                    record.fields.clear();
                } else if (quoted) {
                    field.append(run, p - run);
                    record.fields << field;
                } else {
                    // Most fields are plain: made in one piece, straight from the text.
                    record.fields << QString(run, p - run);
                }
            }
            if (p < end && *p == separator) {
                ++p;
                continue;
            }
            recordDone = true;
        }
        if (p < end)
            skipBreak(p);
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
    const QString text = decode(bytes, &table.encoding);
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
