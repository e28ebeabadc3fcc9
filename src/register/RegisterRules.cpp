// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' section of the configuration file.
#include "RegisterRules.h"

#include "data/Settings.h"

namespace {

// Key names as they stand in the file.
const char kSessions[] = "SeancesRequises";
const char kSpacing[] = "EcartMois";
const char kWindow[] = "PeriodeMois";
const char kGap[] = "InterruptionMaxMois";
const char kNotice[] = "PreavisMois";

// Looks the key up lowercased, then keeps the value only if it parses as an integer from MinValue
// to max inclusive. A missing key, an empty or non-numeric value, 0, or 121 months all give the
// fallback.
int valueOf(const QHash<QString, QString>& values, const char* key, int max, int fallback) {
    bool ok = false;
    const int value = values.value(QString::fromLatin1(key).toLower()).toInt(&ok);
    return ok && value >= RegisterRules::MinValue && value <= max ? value : fallback;
}

} // namespace

// Each value falls back on its own, so one bad line leaves the other four as read.
RegisterRules RegisterRules::read(const QString& configFile) {
    const QHash<QString, QString> values = Config::readSection(configFile, QLatin1String(Section));
    const RegisterRules d = regulation();
    RegisterRules rules;
    rules.sessionsRequired = valueOf(values, kSessions, MaxSessions, d.sessionsRequired);
    rules.spacingMonths = valueOf(values, kSpacing, MaxMonths, d.spacingMonths);
    rules.windowMonths = valueOf(values, kWindow, MaxMonths, d.windowMonths);
    rules.longestGapMonths = valueOf(values, kGap, MaxMonths, d.longestGapMonths);
    rules.noticeMonths = valueOf(values, kNotice, MaxMonths, d.noticeMonths);
    return rules;
}

// Writes the keys in their mixed case and each value as held, without a range check. A value
// outside the range is written but reads back as the default.
bool RegisterRules::write(const QString& configFile) const {
    const auto line = [](const char* key, int value) {
        return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value);
    };
    return Config::writeSection(configFile, QLatin1String(Section),
                                {line(kSessions, sessionsRequired), line(kSpacing, spacingMonths),
                                 line(kWindow, windowMonths), line(kGap, longestGapMonths),
                                 line(kNotice, noticeMonths)});
}
