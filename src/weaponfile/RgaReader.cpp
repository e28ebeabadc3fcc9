// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the national weapons reference's export: encoding, records, fields and columns.
#include "RgaReader.h"

#include "WeaponFileText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <vector>

namespace Text = WeaponFileText;

namespace {

// The columns kept, by their header names, in the order of RgaModel's members.
enum Column { Reference, Family, Type, Make, Model, Maker, Calibre, Category, Created, Updated, ColumnCount };
const std::array<QLatin1String, ColumnCount> kColumnNames = {
    QLatin1String("referenceRGA"),   QLatin1String("famille"),
    QLatin1String("typeArme"),       QLatin1String("marque"),
    QLatin1String("modele"),         QLatin1String("fabricant"),
    QLatin1String("calibreCanonUn"), QLatin1String("classementFrancais"),
    QLatin1String("dateCreaRGA"),    QLatin1String("dateMajRGA")};

// Splits one record from `pos`: fields between ';', a field in double quotes may hold ';', line
// breaks and doubled quotes. Leaves `pos` past the record's line break.
void nextRecord(const QString& text, qsizetype& pos, std::vector<QString>& fields) {
    fields.clear();
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    QString field;
    for (;;) {
        field.clear();
        if (pos < size && data[pos] == QLatin1Char('"')) {
            ++pos;
            while (pos < size) {
                if (data[pos] == QLatin1Char('"')) {
                    if (pos + 1 < size && data[pos + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += data[pos++];
            }
            // Anything between the closing quote and the separator belongs to the field too.
            while (pos < size && data[pos] != QLatin1Char(';') && data[pos] != QLatin1Char('\n') &&
                   data[pos] != QLatin1Char('\r'))
                field += data[pos++];
        } else {
            const qsizetype start = pos;
            while (pos < size && data[pos] != QLatin1Char(';') && data[pos] != QLatin1Char('\n') &&
                   data[pos] != QLatin1Char('\r'))
                ++pos;
            field = QString(data + start, pos - start);
        }
        fields.push_back(field.trimmed());
        if (pos < size && data[pos] == QLatin1Char(';')) {
            ++pos;
            continue;
        }
        if (pos < size && data[pos] == QLatin1Char('\r'))
            ++pos;
        if (pos < size && data[pos] == QLatin1Char('\n'))
            ++pos;
        return;
    }
}

bool isBlank(const std::vector<QString>& fields) {
    for (const QString& f : fields)
        if (!f.isEmpty())
            return false;
    return true;
}

} // namespace

namespace RgaReader {

Encoding detect(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8WithBom;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? Encoding::Latin1 : Encoding::Utf8;
}

QString decode(const QByteArray& bytes, Encoding* found) {
    const Encoding encoding = detect(bytes);
    if (found)
        *found = encoding;
    switch (encoding) {
    case Encoding::Utf8WithBom:
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    case Encoding::Utf8:
        return QString::fromUtf8(bytes);
    case Encoding::Latin1:
        break;
    }
    return QString::fromLatin1(bytes);
}

Result read(const QString& text, const std::function<void(const RgaModel&)>& model,
            const std::function<void(qint64, qint64)>& progress) {
    Result result;
    qsizetype pos = 0;
    std::vector<QString> fields;
    // The header is the first line that is not blank.
    while (pos < text.size()) {
        nextRecord(text, pos, fields);
        if (!isBlank(fields))
            break;
    }
    if (isBlank(fields)) {
        result.error = Text::RgaEmptyFile;
        return result;
    }
    std::array<int, ColumnCount> index;
    index.fill(-1);
    for (int i = 0; i < int(fields.size()); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (index[size_t(c)] < 0 &&
                fields[size_t(i)].compare(kColumnNames[size_t(c)], Qt::CaseInsensitive) == 0)
                index[size_t(c)] = i;
    if (index[Reference] < 0) {
        result.error = Text::RgaNoReferenceColumn.arg(kColumnNames[Reference]);
        return result;
    }
    const auto at = [&fields, &index](Column column) {
        const int i = index[size_t(column)];
        return i >= 0 && i < int(fields.size()) ? fields[size_t(i)] : QString();
    };
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    int line = 0;
    while (pos < text.size()) {
        nextRecord(text, pos, fields);
        if (isBlank(fields))
            continue;
        if (progress && ++line % 2000 == 0)
            progress(pos, text.size());
        RgaModel m;
        m.reference = at(Reference);
        if (m.reference.isEmpty()) {
            ++result.skipped;
            continue;
        }
        m.famille = at(Family);
        m.type = at(Type);
        m.marque = at(Make);
        m.modele = at(Model);
        m.fabricant = at(Maker);
        m.calibre = at(Calibre);
        m.categorie = at(Category);
        for (Column c : {Created, Updated}) {
            const QString field = at(c);
            if (field.isEmpty())
                continue;
            const QDate date = QDate::fromString(field, dateFormat);
            if (date.isValid() && date > result.latestDate)
                result.latestDate = date;
        }
        model(m);
        ++result.models;
    }
    if (progress)
        progress(text.size(), text.size());
    result.ok = true;
    return result;
}

QDate exportDateOfName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("export-catalogue-(\\d{8})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd")) : QDate();
}

} // namespace RgaReader
