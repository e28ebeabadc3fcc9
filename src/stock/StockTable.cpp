// SPDX-License-Identifier: GPL-3.0-or-later
// The stock's cells, its CSV export and its reminder line.
#include "StockTable.h"

#include "StockText.h"
#include "data/CsvWriter.h"
#include "data/Formats.h"
#include "data/SafeFiles.h"

#include <QBuffer>

namespace Text = StockText;

namespace StockTable {

QStringList titles() {
    return {Text::Calibre, Text::Ammunition,   Text::Stock,    Text::Threshold,
            Text::Value,   Text::LastPurchase, Text::BelowMark};
}

// Any column outside the enum gives an empty text. Value stays empty until a purchase has a price,
// and Below holds the mark only for a stock under its threshold.
QString cell(const AmmunitionStock& s, int column) {
    switch (column) {
    case Calibre:
        return s.calibre;
    case Ammunition:
        return s.name();
    case Stock:
        return QString::number(s.stock);
    case Threshold:
        return s.threshold ? QString::number(*s.threshold) : QString();
    case Value:
        return s.value() ? Formats::fixed(*s.value(), 2) : QString();
    case LastPurchase:
        return s.lastPurchase ? Formats::shortDate(*s.lastPurchase) : QString();
    case Below:
        return s.belowThreshold() ? Text::BelowMark : QString();
    default:
        return QString();
    }
}

// Always ColumnCount cells in Column order, so each row lines up with titles().
QStringList cells(const AmmunitionStock& stock) {
    QStringList all;
    for (int c = 0; c < ColumnCount; ++c)
        all << cell(stock, c);
    return all;
}

// The titles go first as one record; each stock then adds one record of the same ColumnCount
// fields. The text gathers in `bytes` through the buffer until finish().
QByteArray csv(const std::vector<AmmunitionStock>& stocks) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    writer.addRecord(titles(), ColumnCount);
    for (const AmmunitionStock& s : stocks) {
        const QStringList fields = cells(s);
        // The calibre and the name come from the logbook; the rest the program wrote.
        for (int c = 0; c < fields.size(); ++c)
            writer.add(fields.at(c), c == Calibre || c == Ammunition);
        writer.endRecord();
    }
    writer.finish();
    return bytes;
}

bool writeCsv(const QString& path, const std::vector<AmmunitionStock>& stocks, QString* error) {
    return OutputFile::writeAll(path, csv(stocks), error);
}

// Zero and negative stocks both give the "none" text and exactly 1 gives the singular. Any other
// count, such as 80, fills the plural text with the count then the name.
QString reminder(const AmmunitionStock& s) {
    if (s.stock <= 0)
        return Text::RemindNone.arg(s.name());
    if (s.stock == 1)
        return Text::RemindOne.arg(s.name());
    return Text::RemindSome.arg(s.stock).arg(s.name());
}

} // namespace StockTable
