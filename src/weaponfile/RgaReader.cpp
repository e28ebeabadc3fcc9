// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the national weapons reference's export: records, fields and columns, on the shared
// CSV reading core. The text is read in place, as UTF-8 bytes: ';', '"' and line breaks are
// single bytes there, and a field is a view of its bytes until it is stored.
#include "RgaReader.h"

#include "WeaponFileText.h"
#include "data/CsvText.h"

#include <QRegularExpression>

#include <cstring>

namespace Text = WeaponFileText;

namespace {

// The columns read, by their header names: the kept values, then the two dates.
constexpr int Created = RgaReader::ValueCount;
// The date columns follow the ValueCount kept values, so kColumnNames must list the kept values in
// Value order and then the two date headers.
constexpr int Updated = RgaReader::ValueCount + 1;
constexpr int ColumnCount = RgaReader::ValueCount + 2;
const char* const kColumnNames[ColumnCount] = {
    "referenceRGA", "famille",        "typeArme",           "marque",      "modele",
    "fabricant",    "calibreCanonUn", "classementFrancais", "dateCreaRGA", "dateMajRGA"};

// Only spaces and tabs are removed, and the view is narrowed without copying any bytes.
QByteArrayView trimmed(QByteArrayView field) {
    while (!field.isEmpty() && (field.front() == ' ' || field.front() == '\t'))
        field = field.sliced(1);
    while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\t'))
        field.chop(1);
    return field;
}

// Splits one record: fields between ';', a quoted one undone into `unquoted`.
void nextRecord(CsvText::Splitter<char>& splitter, std::vector<QByteArrayView>& fields,
                std::deque<QByteArray>& unquoted) {
    // The vector is cleared so that it can be reused from one record to the next.
    fields.clear();
    do {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool unterminated = false;
        QByteArray field;
        // A quoted field comes back unescaped in `field`. Its bytes move into a deque, whose
        // elements keep their addresses on push_back, so the view taken of them stays valid.
        if (splitter.field(begin, end, field, unterminated)) {
            unquoted.push_back(std::move(field));
            fields.push_back(trimmed(unquoted.back()));
        } else {
            // An unquoted field is a view straight into the text read.
            fields.push_back(trimmed(QByteArrayView(begin, end - begin)));
        }
    } while (splitter.nextField());
}

// A record with no fields, or with only empty ones, counts as blank.
bool isBlank(const std::vector<QByteArrayView>& fields) {
    for (const QByteArrayView f : fields)
        if (!f.isEmpty())
            return false;
    return true;
}

// "dd/MM/yyyy" as yyyyMMdd, or 0.
int dayNumber(QByteArrayView field) {
    // The year's digits sit at positions 6 to 9, the month's at 3 and 4 and the day's at 0 and 1,
    // so the number reads as year, month and day. Any other length, separator or non-digit gives
    // 0.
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

} // namespace

namespace RgaReader {

Encoding detect(const QByteArray& bytes) {
    return CsvText::guess(bytes);
}

QByteArray toUtf8(const QByteArray& bytes, Encoding* found) {
    return CsvText::toUtf8(bytes, found);
}

Result read(const QByteArray& text, const std::function<bool(qint64, qint64)>& progress) {
    Result result;
    CsvText::Splitter<char> splitter(text.constData(), text.constData() + text.size(), ';');
    std::vector<QByteArrayView> fields;
    // The header is the first line that is not blank.
    while (!splitter.atEnd()) {
        nextRecord(splitter, fields, result.unquoted);
        if (!isBlank(fields))
            break;
    }
    // When the text is empty or every record is blank, no header exists, so the result carries an
    // error and ok stays false.
    if (isBlank(fields)) {
        result.error = Text::RgaEmptyFile;
        return result;
    }
    int index[ColumnCount];
    std::fill(std::begin(index), std::end(index), -1);
    // The first header matching a column wins, and case is ignored.
    for (int i = 0; i < int(fields.size()); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (index[c] < 0 && QString::fromUtf8(fields[size_t(i)])
                                        .compare(QLatin1String(kColumnNames[c]), Qt::CaseInsensitive) == 0)
                index[c] = i;
    // Only the reference column is required; any other missing column keeps index -1 and reads as
    // empty through `at`.
    if (index[Reference] < 0) {
        // A spreadsheet's copy saved with commas: the header is one field that names the column.
        const QStringList titles =
            fields.size() == 1 ? QString::fromUtf8(fields.front()).split(QLatin1Char(',')) : QStringList();
        // For example, a single header field "referenceRGA,famille,…" splits into several titles
        // that include the reference, so the comma message is chosen.
        const bool commas =
            titles.size() > 1 && titles.contains(QLatin1String(kColumnNames[Reference]), Qt::CaseInsensitive);
        result.error = commas ? Text::RgaCommaSeparated
                              : Text::RgaNoReferenceColumn.arg(QLatin1String(kColumnNames[Reference]));
        return result;
    }
    // A missing column, or a line shorter than the header, gives an empty view.
    const auto at = [&fields, &index](int column) {
        const int i = index[column];
        return i >= 0 && i < int(fields.size()) ? fields[size_t(i)] : QByteArrayView();
    };
    int latest = 0;
    int count = 0;
    qsizetype breaks = 0;
    // The number of line breaks plus one bounds the number of records, so the reserve lets the
    // lines vector be allocated once.
    for (const char *p = text.constData(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
        ++breaks;
    result.lines.reserve(size_t(breaks + 1));
    while (!splitter.atEnd()) {
        nextRecord(splitter, fields, result.unquoted);
        if (isBlank(fields))
            continue;
        // Progress is reported after every 4000 non-blank lines. A false answer returns at once
        // with ok still false.
        if (progress && ++count % 4000 == 0 && !progress(splitter.position() - text.constData(), text.size()))
            return result;
        Line line;
        for (int v = 0; v < ValueCount; ++v)
            line[size_t(v)] = at(v);
        // Lines without a reference are counted as skipped, and their dates are not taken into
        // account.
        if (line[Reference].isEmpty()) {
            ++result.skipped;
            continue;
        }
        // yyyyMMdd numbers compare the way the dates do, and the 0 given for a bad date never
        // beats a real one.
        latest = std::max({latest, dayNumber(at(Created)), dayNumber(at(Updated))});
        result.lines.push_back(line);
    }
    // Dividing by 10000 gives the year, dividing by 100 and taking the remainder by 100 gives the
    // month, and the remainder by 100 gives the day.
    if (latest > 0)
        result.latestDate = QDate(latest / 10000, latest / 100 % 100, latest % 100);
    // A last report with done equal to total tells the caller that reading is complete.
    if (progress)
        progress(text.size(), text.size());
    result.ok = true;
    return result;
}

RgaWeaponModel weaponModel(const Line& line) {
    RgaWeaponModel m;
    // The members must be listed in the order of the Value enum.
    QString* members[ValueCount] = {&m.reference, &m.famille,   &m.type,    &m.marque,
                                    &m.modele,    &m.fabricant, &m.calibre, &m.categorie};
    for (int v = 0; v < ValueCount; ++v)
        *members[v] = QString::fromUtf8(line[size_t(v)]);
    return m;
}

QDate exportDateOfName(const QString& fileName) {
    // The pattern is compiled once; the eight digits that follow the prefix are captured.
    static const QRegularExpression pattern(QStringLiteral("export-catalogue-(\\d{8})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    // Eight digits that make no valid date, such as month 13, give a null date through fromString.
    return match.hasMatch() ? QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd")) : QDate();
}

} // namespace RgaReader
