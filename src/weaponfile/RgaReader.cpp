// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the national weapons reference's export: encoding, records, fields and columns. The
// text is read in place, as UTF-8 bytes: ';', '"' and line breaks are single bytes there, and a
// field is a view of its bytes until it is stored.
#include "RgaReader.h"

#include "WeaponFileText.h"

#include <QRegularExpression>

#include <array>
#include <cstring>

namespace Text = WeaponFileText;

namespace {

// The columns read, by their header names: the kept values, then the two dates.
constexpr int Created = RgaReader::ValueCount;
constexpr int Updated = RgaReader::ValueCount + 1;
constexpr int ColumnCount = RgaReader::ValueCount + 2;
const char* const kColumnNames[ColumnCount] = {
    "referenceRGA", "famille",        "typeArme",           "marque",      "modele",
    "fabricant",    "calibreCanonUn", "classementFrancais", "dateCreaRGA", "dateMajRGA"};

QByteArrayView trimmed(QByteArrayView field) {
    while (!field.isEmpty() && (field.front() == ' ' || field.front() == '\t'))
        field = field.sliced(1);
    while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\t'))
        field.chop(1);
    return field;
}

// The bytes that end an unquoted field: ';' and the line breaks.
constexpr std::array<bool, 256> kEndsField = [] {
    std::array<bool, 256> ends{};
    ends[size_t(';')] = ends[size_t('\n')] = ends[size_t('\r')] = true;
    return ends;
}();

// How many bytes from `p` on are ASCII, read eight at a time: most of an export is.
qsizetype asciiLength(const char* p, qsizetype size) {
    qsizetype n = 0;
    for (; n + 8 <= size; n += 8) {
        quint64 word;
        std::memcpy(&word, p + n, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (n < size && static_cast<unsigned char>(p[n]) < 0x80)
        ++n;
    return n;
}

// Splits one record from `pos`: fields between ';'; a field in double quotes may hold ';', line
// breaks and doubled quotes, and is undone into `unquoted`. Leaves `pos` past the line break.
void nextRecord(const QByteArray& text, qsizetype& pos, std::vector<QByteArrayView>& fields,
                std::deque<QByteArray>& unquoted) {
    fields.clear();
    const char* data = text.constData();
    const qsizetype size = text.size();
    for (;;) {
        if (pos < size && data[pos] == '"') {
            QByteArray field;
            ++pos;
            while (pos < size) {
                if (data[pos] == '"') {
                    if (pos + 1 < size && data[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += data[pos++];
            }
            // Anything between the closing quote and the separator belongs to the field too.
            while (pos < size && data[pos] != ';' && data[pos] != '\n' && data[pos] != '\r')
                field += data[pos++];
            unquoted.push_back(field);
            fields.push_back(trimmed(unquoted.back()));
        } else {
            const qsizetype start = pos;
            while (pos < size && !kEndsField[static_cast<unsigned char>(data[pos])])
                ++pos;
            fields.push_back(trimmed(QByteArrayView(data + start, pos - start)));
        }
        if (pos < size && data[pos] == ';') {
            ++pos;
            continue;
        }
        if (pos < size && data[pos] == '\r')
            ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos;
        return;
    }
}

bool isBlank(const std::vector<QByteArrayView>& fields) {
    for (const QByteArrayView f : fields)
        if (!f.isEmpty())
            return false;
    return true;
}

// "dd/MM/yyyy" as yyyyMMdd, or 0.
int dayNumber(QByteArrayView field) {
    if (field.size() != 10 || field[2] != '/' || field[5] != '/')
        return 0;
    int digits[8];
    const int at[8] = {6, 7, 8, 9, 3, 4, 0, 1};
    for (int i = 0; i < 8; ++i) {
        const char c = field[at[i]];
        if (c < '0' || c > '9')
            return 0;
        digits[i] = c - '0';
    }
    int number = 0;
    for (int d : digits)
        number = number * 10 + d;
    return number;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF. An export in Latin-1 with any accented letter fails here.
bool isUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        p += asciiLength(reinterpret_cast<const char*>(p), end - p);
        if (p == end)
            break;
        const unsigned char c = *p;
        int length = 0;
        unsigned int code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

} // namespace

namespace RgaReader {

Encoding detect(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8WithBom;
    return isUtf8(bytes) ? Encoding::Utf8 : Encoding::Latin1;
}

QByteArray toUtf8(const QByteArray& bytes, Encoding* found) {
    const Encoding encoding = detect(bytes);
    if (found)
        *found = encoding;
    switch (encoding) {
    case Encoding::Utf8WithBom:
        return bytes.mid(3);
    case Encoding::Utf8:
        return bytes;
    case Encoding::Latin1:
        break;
    }
    // Each byte is its own character: two bytes in UTF-8 from 0x80 on. The ASCII runs between
    // are copied whole.
    const char* in = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        i += asciiLength(in + i, size - i);
        if (i < size)
            ++high;
    }
    QByteArray utf8(size + high, Qt::Uninitialized);
    char* out = utf8.data();
    for (qsizetype i = 0; i < size;) {
        const qsizetype run = asciiLength(in + i, size - i);
        std::memcpy(out, in + i, size_t(run));
        out += run;
        i += run;
        if (i < size) {
            const auto u = static_cast<unsigned char>(in[i++]);
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

Result read(const QByteArray& text, const std::function<void(qint64, qint64)>& progress) {
    Result result;
    qsizetype pos = 0;
    std::vector<QByteArrayView> fields;
    // The header is the first line that is not blank.
    while (pos < text.size()) {
        nextRecord(text, pos, fields, result.unquoted);
        if (!isBlank(fields))
            break;
    }
    if (isBlank(fields)) {
        result.error = Text::RgaEmptyFile;
        return result;
    }
    int index[ColumnCount];
    std::fill(std::begin(index), std::end(index), -1);
    for (int i = 0; i < int(fields.size()); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (index[c] < 0 && QString::fromUtf8(fields[size_t(i)])
                                        .compare(QLatin1String(kColumnNames[c]), Qt::CaseInsensitive) == 0)
                index[c] = i;
    if (index[Reference] < 0) {
        result.error = Text::RgaNoReferenceColumn.arg(QLatin1String(kColumnNames[Reference]));
        return result;
    }
    const auto at = [&fields, &index](int column) {
        const int i = index[column];
        return i >= 0 && i < int(fields.size()) ? fields[size_t(i)] : QByteArrayView();
    };
    int latest = 0;
    int count = 0;
    qsizetype breaks = 0;
    for (const char *p = text.constData(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
        ++breaks;
    result.lines.reserve(size_t(breaks + 1));
    while (pos < text.size()) {
        nextRecord(text, pos, fields, result.unquoted);
        if (isBlank(fields))
            continue;
        if (progress && ++count % 4000 == 0)
            progress(pos, text.size());
        Line line;
        for (int v = 0; v < ValueCount; ++v)
            line[size_t(v)] = at(v);
        if (line[Reference].isEmpty()) {
            ++result.skipped;
            continue;
        }
        latest = std::max({latest, dayNumber(at(Created)), dayNumber(at(Updated))});
        result.lines.push_back(line);
    }
    if (latest > 0)
        result.latestDate = QDate(latest / 10000, latest / 100 % 100, latest % 100);
    if (progress)
        progress(text.size(), text.size());
    result.ok = true;
    return result;
}

RgaWeaponModel weaponModel(const Line& line) {
    RgaWeaponModel m;
    QString* members[ValueCount] = {&m.reference, &m.famille,   &m.type,    &m.marque,
                                    &m.modele,    &m.fabricant, &m.calibre, &m.categorie};
    for (int v = 0; v < ValueCount; ++v)
        *members[v] = QString::fromUtf8(line[size_t(v)]);
    return m;
}

QDate exportDateOfName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("export-catalogue-(\\d{8})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd")) : QDate();
}

} // namespace RgaReader
