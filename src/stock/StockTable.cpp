// SPDX-License-Identifier: GPL-3.0-or-later
// The stock's cells, its CSV export and its reminder line.
#include "StockTable.h"

#include "StockText.h"
#include "data/Formats.h"
#include "data/SafeFiles.h"
#include "reports/SessionsExport.h"

#include <QSaveFile>

namespace Text = StockText;

namespace StockTable {

QStringList titles() {
    return {Text::Calibre, Text::Ammunition,   Text::Stock,    Text::Threshold,
            Text::Value,   Text::LastPurchase, Text::BelowMark};
}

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

QStringList cells(const AmmunitionStock& stock) {
    QStringList all;
    for (int c = 0; c < ColumnCount; ++c)
        all << cell(stock, c);
    return all;
}

QByteArray csv(const std::vector<AmmunitionStock>& stocks) {
    QString text;
    const auto record = [&text](const QStringList& fields, bool fromLogbook) {
        for (int c = 0; c < fields.size(); ++c) {
            if (c > 0)
                text += QLatin1Char(';');
            // The calibre and the name come from the logbook; the rest the program wrote.
            const bool stored = fromLogbook && (c == Calibre || c == Ammunition);
            text += SessionsExport::csvField(fields.at(c), stored);
        }
        text += QLatin1String("\r\n");
    };
    record(titles(), false);
    for (const AmmunitionStock& s : stocks)
        record(cells(s), true);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeCsv(const QString& path, const std::vector<AmmunitionStock>& stocks, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = csv(stocks);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitSaveFile(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString reminder(const AmmunitionStock& s) {
    if (s.stock <= 0)
        return Text::RemindNone.arg(s.name());
    if (s.stock == 1)
        return Text::RemindOne.arg(s.name());
    return Text::RemindSome.arg(s.stock).arg(s.name());
}

} // namespace StockTable
