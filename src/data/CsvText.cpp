// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding of a CSV file: guessed, then read as text or turned into UTF-8 bytes.
#include "CsvText.h"

#include <cstring>

namespace CsvText {

namespace {

// Windows-1252's characters for 0x80..0x9F; the others are those of Latin-1. The five bytes it
// leaves undefined read as their Latin-1 control characters.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t fromWindows1252(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char16_t(b);
}

// The UTF-8 form of each byte from 0x80 on, read as Windows-1252.
struct Utf8Form {
    char bytes[3];
    int size;
};
constexpr std::array<Utf8Form, 128> kHighForms = [] {
    std::array<Utf8Form, 128> forms{};
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t c = fromWindows1252(static_cast<unsigned char>(b));
        Utf8Form& form = forms[size_t(b - 0x80)];
        if (c < 0x800) {
            form.bytes[0] = char(0xC0 | (c >> 6));
            form.bytes[1] = char(0x80 | (c & 0x3F));
            form.size = 2;
        } else {
            form.bytes[0] = char(0xE0 | (c >> 12));
            form.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            form.bytes[2] = char(0x80 | (c & 0x3F));
            form.size = 3;
        }
    }
    return forms;
}();

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF. A text in Latin-1 or Windows-1252 with any accented letter fails here.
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

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// UTF-16 text after its two-byte mark; an odd last byte is let go.
QString fromUtf16(const QByteArray& bytes, Encoding encoding) {
    const qsizetype units = (bytes.size() - 2) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
    const bool little = encoding == Encoding::Utf16LE;
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i, in += 2)
        out[i] = QChar(char16_t(little ? in[0] | (in[1] << 8) : (in[0] << 8) | in[1]));
    return text;
}

} // namespace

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

Encoding guess(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    if (bytes.startsWith(kByteOrderMark))
        return Encoding::Utf8WithBom;
    return isUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

QString decode(const QByteArray& bytes, Encoding* found) {
    const Encoding encoding = guess(bytes);
    if (found)
        *found = encoding;
    switch (encoding) {
    case Encoding::Utf8WithBom:
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    case Encoding::Utf8:
        return QString::fromUtf8(bytes);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return fromUtf16(bytes, encoding);
    case Encoding::Windows1252:
        break;
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(fromWindows1252(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray toUtf8(const QByteArray& bytes, Encoding* found) {
    const Encoding encoding = guess(bytes);
    if (found)
        *found = encoding;
    switch (encoding) {
    case Encoding::Utf8WithBom:
        return bytes.mid(3);
    case Encoding::Utf8:
        return bytes;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return fromUtf16(bytes, encoding).toUtf8();
    case Encoding::Windows1252:
        break;
    }
    // Each byte is its own character, two or three bytes in UTF-8 from 0x80 on. The ASCII runs
    // between are copied whole.
    const char* in = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype extra = 0;
    for (qsizetype i = 0; i < size; ++i) {
        i += asciiLength(in + i, size - i);
        if (i < size) {
            const auto u = static_cast<unsigned char>(in[i]);
            extra += u >= 0xA0 ? 1 : kHighForms[size_t(u - 0x80)].size - 1;
        }
    }
    QByteArray utf8(size + extra, Qt::Uninitialized);
    char* out = utf8.data();
    for (qsizetype i = 0; i < size;) {
        const qsizetype run = asciiLength(in + i, size - i);
        std::memcpy(out, in + i, size_t(run));
        out += run;
        i += run;
        if (i < size) {
            const auto u = static_cast<unsigned char>(in[i++]);
            if (u >= 0xA0) { // Latin-1's own letters: two bytes
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                const Utf8Form& form = kHighForms[size_t(u - 0x80)];
                std::memcpy(out, form.bytes, size_t(form.size));
                out += form.size;
            }
        }
    }
    return utf8;
}

} // namespace CsvText
