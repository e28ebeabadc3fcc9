// SPDX-License-Identifier: GPL-3.0-or-later
// The stock's section of the configuration file.
#include "StockSettings.h"

#include "data/Settings.h"

namespace {
// The key is looked up lowercased in what Config::readSection returns, and written as it stands
// here.
const char kYearlyLimit[] = "LimiteAnnuelle";
} // namespace

StockSettings StockSettings::read(const QString& configFile) {
    const QHash<QString, QString> values = Config::readSection(configFile, QLatin1String(Section));
    StockSettings settings;
    bool ok = false;
    // A missing key, text that is not a whole number, zero or a negative value all leave the limit
    // empty.
    const int limit = values.value(QString::fromLatin1(kYearlyLimit).toLower()).trimmed().toInt(&ok);
    if (ok && limit > 0)
        settings.yearlyLimit = limit;
    return settings;
}

bool StockSettings::write(const QString& configFile) const {
    // No limit writes the key with an empty value, which read() turns back into no limit.
    const QString value = yearlyLimit ? QString::number(*yearlyLimit) : QString();
    return Config::writeSection(configFile, QLatin1String(Section),
                                {QStringLiteral("%1=%2").arg(QLatin1String(kYearlyLimit), value)});
}
