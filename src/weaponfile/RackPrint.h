// SPDX-License-Identifier: GPL-3.0-or-later
// RackPrint: the rack as CSV for a spreadsheet, as the state to compare with the online rack line
// by line, and as the inventory for the insurer with prices, values and photos (PDF, A4).
#pragma once

#include "Rack.h"

#include <QByteArray>
#include <QString>

namespace RackPrint {

// UTF-8 with a byte-order mark, ';' between fields, CRLF between records: every weapon, held
// ones by category, then those handed on.
QByteArray csv(const Rack& rack);
bool writeCsv(const QString& path, const Rack& rack, QString* error = nullptr);

// The state of the rack (landscape): a table per category, the counts against the limits typed,
// the weapons handed on. Every logbook text escaped.
QString rackHtml(const Rack& rack, const RackLimits& limits, const QDate& printed);
bool writeRackPdf(const QString& path, const Rack& rack, const RackLimits& limits, const QDate& printed,
                  QString* error = nullptr);

// The insurer's inventory: each held weapon with its price, seller, value and photos; totals.
bool writeInsurancePdf(const QString& path, const Rack& rack, const QDate& printed, QString* error = nullptr);

} // namespace RackPrint
