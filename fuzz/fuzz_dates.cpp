// SPDX-License-Identifier: GPL-3.0-or-later
// The date readers on any text and the stored-date reader on any number: an answer is a valid
// date, a typed date that was read is read the same way once written back.
#include "FuzzSupport.h"

#include "data/DateValue.h"
#include "data/Formats.h"

#include <QLocale>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QList<QLocale> locales{
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Japanese, QLocale::Japan)};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // A stored TEXT date.
    bool ok = false;
    const DateValue stored = DateValue::fromIsoText(text, &ok);
    FUZZ_CHECK(ok || stored.days() == 0);
    stored.date();
    stored.dateTime();

    // A stored number, whatever its bits.
    if (size >= sizeof(double)) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        const DateValue value = DateValue::fromStoredNumber(number);
        const QDate date = value.date();
        if (date.isValid())
            FUZZ_CHECK(DateValue::fromDate(date).date() == date);
        value.dateTime();
        value.dayOnly();
    }

    // A typed short date, in several locales.
    for (const QLocale& locale : locales) {
        const auto date = Formats::readShortDate(text, locale);
        if (!date)
            continue;
        FUZZ_CHECK(date->isValid());
        // Written in the locale's own short format, it reads back as the same day (four-digit
        // years only: a two-digit year is read within a window around today).
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        if (format.contains(QLatin1String("yyyy")) && date->year() >= 1000 && date->year() <= 9999)
            FUZZ_CHECK(Formats::readShortDate(locale.toString(*date, format), locale) == date);
    }
    return 0;
}
