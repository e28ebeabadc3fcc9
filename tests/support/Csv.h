// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a CSV file back as a spreadsheet would: records of fields, quotes and line breaks
// inside quoted fields undone.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Csv {

// The records of a UTF-8 text (a byte-order mark first is skipped); fields split on `separator`,
// records on CRLF (or LF); a quoted field may hold separators, doubled quotes and line breaks.
inline QList<QStringList> parse(const QByteArray& bytes, QChar separator = QLatin1Char(';')) {
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !record.isEmpty()) {
        record << field;
        records << record;
    }
    return records;
}

} // namespace Csv
