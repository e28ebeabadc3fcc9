// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a CSV file as spreadsheets and other programs write it: its encoding guessed once
// for every reader, and its records split by one rule, over text in memory or UTF-8 bytes in place.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <type_traits>

namespace CsvText {

enum class Encoding { Utf8, Utf8WithBom, Windows1252, Utf16LE, Utf16BE };

// UTF-16 when the bytes begin with its byte-order mark (a spreadsheet's "Unicode text"); UTF-8
// when they begin with its own or are well-formed UTF-8 throughout; Windows-1252 otherwise (it holds
// Latin-1's printable characters, and the euro, the curly quotes and the "œ" that Windows spreadsheets write
// in the bytes Latin-1 leaves to controls).
Encoding guess(const QByteArray& bytes);
// The bytes as text, without the byte-order mark.
QString decode(const QByteArray& bytes, Encoding* found = nullptr);
// The bytes as UTF-8, without the byte-order mark: the bytes themselves when they are UTF-8
// already, so a reader can keep views into them.
QByteArray toUtf8(const QByteArray& bytes, Encoding* found = nullptr);

// How many bytes from `p` on are ASCII, read eight at a time.
qsizetype asciiLength(const char* p, qsizetype size);

// Splits a CSV text field by field, RFC 4180: fields end at the separator, records at CRLF, LF
// or CR; a field in double quotes may hold separators, line breaks (kept as written: CRLF stays
// CRLF) and doubled quotes, and what follows its closing quote up to the separator belongs to it too. `Char`
// is QChar over a QString, or char over UTF-8 bytes, where the separator, quotes and line breaks are single
// bytes and a field can be read in place.
template <typename Char> class Splitter {
public:
    Splitter(const Char* begin, const Char* end, Char separator)
        : p_(begin), end_(end), separator_(separator) {
        if constexpr (std::is_same_v<Char, char>) {
            endsField_[size_t(static_cast<unsigned char>(separator))] = true;
            endsField_[size_t('\n')] = endsField_[size_t('\r')] = true;
        }
    }

    bool atEnd() const { return p_ >= end_; }
    // At a line break: a blank line when the record has not begun.
    bool atBreak() const { return p_ < end_ && isBreak(*p_); }
    const Char* position() const { return p_; }
    // The line of the text the position is on, from 1.
    int line() const { return line_; }

    // Reads the field at the position. An unquoted field is [begin, end) of the text and
    // `unquoted` is left alone; a quoted field, undone, goes to the end of `unquoted` (a QString
    // or a QByteArray) and true is returned. `unterminated` is set when its quotes run to the end
    // of the text.
    template <typename Text>
    bool field(const Char*& begin, const Char*& end, Text& unquoted, bool& unterminated) {
        if (p_ < end_ && *p_ == ch('"')) {
            ++p_;
            bool closed = false;
            while (p_ < end_) {
                if (*p_ == ch('"')) {
                    if (p_ + 1 < end_ && p_[1] == ch('"')) {
                        unquoted += p_[0];
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    closed = true;
                    break;
                }
                if (isBreak(*p_)) {
                    const Char* const lineBreak = p_;
                    skipBreak();
                    unquoted.append(lineBreak, p_ - lineBreak);
                    continue;
                }
                unquoted += *p_++;
            }
            if (!closed)
                unterminated = true;
            const Char* const run = p_;
            skipField();
            unquoted.append(run, p_ - run);
            begin = end = p_;
            return true;
        }
        begin = p_;
        skipField();
        end = p_;
        return false;
    }

    // After a field: true when a separator follows (it is stepped over); else the record ends,
    // and its line break is stepped over.
    bool nextField() {
        if (p_ < end_ && *p_ == separator_) {
            ++p_;
            return true;
        }
        if (p_ < end_)
            skipBreak();
        return false;
    }

    // Steps over one line break (CRLF counts once) and counts it.
    void skipBreak() {
        if (*p_ == ch('\r') && p_ + 1 < end_ && p_[1] == ch('\n'))
            ++p_;
        ++p_;
        ++line_;
    }

private:
    static constexpr Char ch(char c) {
        if constexpr (std::is_same_v<Char, char>)
            return c;
        else
            return QLatin1Char(c);
    }
    static bool isBreak(Char c) { return c == ch('\n') || c == ch('\r'); }

    // Walks a local pointer: stepping the member itself would be written back at each character,
    // since a character read may alias it.
    void skipField() {
        const Char* p = p_;
        if constexpr (std::is_same_v<Char, char>) {
            while (p < end_ && !endsField_[size_t(static_cast<unsigned char>(*p))])
                ++p;
        } else {
            while (p < end_ && *p != separator_ && !isBreak(*p))
                ++p;
        }
        p_ = p;
    }

    const Char* p_;
    const Char* const end_;
    const Char separator_;
    int line_ = 1;
    std::array<bool, 256> endsField_{};
};

} // namespace CsvText
