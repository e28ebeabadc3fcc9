// SPDX-License-Identifier: GPL-3.0-or-later
// The fields a session is imported into, how a file's columns are mapped to them, and how the
// file's dates, numbers and marks are read.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace ImportFields {

enum Field : int {
    Ignored = -1,
    Date = 0,
    Weapon,
    Range,
    Event,
    Ammunition,
    Shots,
    Moderator,
    Copper,
    Carbon,
    ModeratorCleaning,
    Weather,
    Temperature,
    Wind,
    Result,
    FieldCount
};

// The field's name in the mapping step ("Nombre de tirs"), and in --colonnes ("tirs").
QString title(Field field);
QString commandName(Field field);
// The field a name given to --colonnes stands for (any case, accents and blanks), or Ignored for
// an empty name; nothing when the name is unknown.
std::optional<Field> fromCommandName(const QString& name);

// One field per column of the file (Ignored for the columns not imported).
using Mapping = QVector<Field>;
// The mapping guessed from the titles: our own export's titles exactly, others by likeness
// (case, accents, blanks and punctuation aside). A field goes to the first column that names it.
Mapping guessMapping(const QStringList& header);
// How many fields a line of titles names: by our export's titles or a known title exactly
// (case, accents, blanks and punctuation aside). A title line names two or more; data hardly any.
int namedFields(const QStringList& titles);
// True when no two columns go to one field.
bool isValid(const Mapping& mapping);

// How the dates of a file are written.
enum class DateOrder { DayMonthYear, YearMonthDay, MonthDayYear, Locale };
QString title(DateOrder order); // "JJ/MM/AAAA"...
// Reads one date; a time after the date ("01/05/2024 14:30") is let go. Nothing when it does not
// read as a real day.
std::optional<QDate> readDate(const QString& text, DateOrder order, const QLocale& locale);
// The day written out, as the user checks it was understood: "3 février 2024".
QString spelledDate(const QDate& date, const QLocale& locale);
// The order that reads the most of `samples`; on a tie, day-month-year, then year-month-day.
DateOrder guessDateOrder(const QStringList& samples, const QLocale& locale);

// The decimal separator of a file's numbers: the one its samples use when they use only one of
// "," and ".", else the locale's.
QChar guessDecimalPoint(const QStringList& samples, const QLocale& locale);

// A count of shots: a whole number from 0, blanks around it and a zero fraction allowed ("12,0").
std::optional<int> readCount(const QString& text, QChar decimalPoint);
// A mark: X, oui, 1, vrai, yes, true give true; empty, non, 0, faux, no, false give false.
std::optional<bool> readMark(const QString& text);
// A number written with the file's decimal separator, rewritten with the locale's; other text
// is kept as it is.
QString localDecimal(const QString& text, QChar filePoint, const QLocale& locale);

} // namespace ImportFields
