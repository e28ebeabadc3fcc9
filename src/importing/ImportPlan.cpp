// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lines of an import, matching their names to the logbook and finding the sessions
// already there.
#include "ImportPlan.h"

#include "ImportingText.h"
#include "NameKey.h"
#include "data/Database.h"
#include "data/DateValue.h"
#include "data/Formats.h"
#include "data/ReadGuard.h"
#include "data/SessionLikeness.h"

#include <QSet>

namespace Text = ImportingText;
using namespace ImportFields;

namespace {

// The first and last days a line may carry. A date that reads as a real day outside these bounds
// is refused with DateOutOfRange, and the session keeps no date.
const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(2999, 12, 31);

// Our export puts an apostrophe before a stored text a spreadsheet would take for a formula; it
// is taken off again, so an exported text comes back as it was stored.
QString storedText(const QString& field) {
    // Only an apostrophe followed by one of the formula-starting characters is taken off. So "'=1"
    // comes back as "=1", while a lone "'" or "'abc" is kept exactly as written.
    if (field.size() >= 2 && field.front() == QLatin1Char('\'')) {
        const QChar c = field.at(1);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
            c == QLatin1Char('@') || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
            return field.mid(1);
    }
    return field;
}

// The statements that read what the names are matched against, key and name.
const QString kWeapons = QStringLiteral(R"sql(
    SELECT F_idx, F_marque, F_modele FROM T_ARMES ORDER BY F_rang, F_marque, F_modele, F_idx
)sql");
// Ranges and events have a single name, so an empty third column keeps every statement in the same
// shape of key, first text, second text. build joins the two texts only for weapons and
// ammunition.
const QString kRanges = QStringLiteral("SELECT F_idx, F_name, '' FROM T_STANDS ORDER BY F_idx");
const QString kEvents = QStringLiteral("SELECT F_idx, F_epreuve, '' FROM T_EPREUVES ORDER BY F_idx");
const QString kAmmunition =
    QStringLiteral("SELECT F_idx, F_fabriquant, F_reference FROM T_MUNITIONS ORDER BY F_idx");
// Every stored session's weapon, date, shot count and ammunition. build turns each row into a
// likeness key to spot lines that repeat a stored session.
const QString kSessionKeys = QStringLiteral(R"sql(
    SELECT F_idarme, F_date, F_tirs, F_idmunition FROM T_SESSIONS
)sql");

} // namespace

// The key a name is matched by. A weapon or an ammunition is "make - model": the dash between the
// two is let go with the blanks, so "Sako - TRG 42" and "sako trg42" are one weapon.
QString ImportPlan::entryKey(Kind kind, const QString& name) {
    // Ranges and events are keyed by their whole name.
    if (kind != Weapon && kind != Ammunition)
        return NameKey::of(name);
    // For a weapon or an ammunition, make and model are keyed together with nothing between them,
    // so the separator never takes part in the key.
    const NameKey::Parts parts = NameKey::split(name);
    return NameKey::of(parts.first + parts.second);
}

// The checks run in this order and only the first one that fails is returned. They ask for a date
// column, then a weapon from a column or from the options, then no field on two columns, then not
// both a weapon column and a chosen weapon.
QString ImportOptions::problem() const {
    if (!mapping.contains(ImportFields::Date))
        return Text::NoDateColumn;
    if (!mapping.contains(ImportFields::Weapon) && weapon.trimmed().isEmpty())
        return Text::NoWeaponColumn;
    if (!isValid(mapping))
        return Text::DoubleMapping;
    if (mapping.contains(ImportFields::Weapon) && !weapon.trimmed().isEmpty())
        return Text::WeaponTwice;
    return QString();
}

// Guesses the mapping from the header, then guesses the date order and decimal separator through
// the overload below.
ImportOptions ImportOptions::guess(const CsvFile::Table& table, const QLocale& locale) {
    return guess(table, locale, guessMapping(table.header));
}

ImportOptions ImportOptions::guess(const CsvFile::Table& table, const QLocale& locale,
                                   const Mapping& mapping) {
    ImportOptions options;
    options.mapping = mapping;
    QStringList dates, numbers;
    // Only the first 200 rows are sampled. A row shorter than the mapping gives samples only for
    // the columns it has.
    for (size_t r = 0; r < table.rows.size() && r < 200; ++r) {
        const QStringList& fields = table.rows[r].fields;
        for (int c = 0; c < options.mapping.size() && c < fields.size(); ++c) {
            // Only the date column feeds the date-order guess, and only the temperature column
            // feeds the decimal-separator guess.
            if (options.mapping[c] == Date)
                dates << fields.at(c);
            else if (options.mapping[c] == Temperature)
                numbers << fields.at(c);
        }
    }
    options.dateOrder = guessDateOrder(dates, locale);
    options.decimalPoint = guessDecimalPoint(numbers, locale);
    return options;
}

// A record the reader flagged as too long gets that single problem and an empty session. An
// unterminated record is still read field by field, so its values show even though the line is
// refused.
ImportLine convertLine(const CsvFile::Record& record, const ImportOptions& options, const QLocale& locale) {
    ImportLine line;
    line.line = record.line;
    if (record.tooLong) {
        line.problems << Text::TooLong;
        return line;
    }
    if (record.unterminated)
        line.problems << Text::Unterminated;
    ImportedSession& s = line.session;
    bool hasDate = false;
    for (int c = 0; c < options.mapping.size(); ++c) {
        const Field field = options.mapping[c];
        if (field == Ignored)
            continue;
        // A mapped column past the end of a short record reads as empty text. An empty date
        // becomes MissingDate, and empty marks read as false.
        const QString value = c < record.fields.size() ? record.fields.at(c) : QString();
        switch (field) {
        case Date: {
            // hasDate only records that some column is mapped to Date. An empty date cell is
            // reported here, and a missing date column is reported after the loop, so MissingDate
            // is added once either way.
            hasDate = true;
            if (value.trimmed().isEmpty()) {
                line.problems << Text::MissingDate;
                break;
            }
            const std::optional<QDate> date = readDate(value, options.dateOrder, locale);
            // There are three outcomes: text that is no real day in the chosen order, a real day
            // outside the bounds, or a stored date.
            if (!date)
                line.problems << Text::BadDate.arg(value.trimmed(), title(options.dateOrder));
            else if (*date < kFirstDay || *date > kLastDay)
                line.problems << Text::DateOutOfRange.arg(value.trimmed());
            else
                s.date = *date;
            break;
        }
        case Weapon:
            // Name fields keep the file's spelling, apart from storedText. build matches them
            // against the logbook later.
            s.weapon = storedText(value);
            break;
        case Range:
            s.range = storedText(value);
            break;
        case Event:
            s.event = storedText(value);
            break;
        case Ammunition:
            s.ammunition = storedText(value);
            break;
        case Shots: {
            // An unreadable count leaves shots at 0, but the problem refuses the line.
            const std::optional<int> shots = readCount(value, options.decimalPoint);
            if (shots)
                s.shots = *shots;
            else
                line.problems << Text::BadShots.arg(value.trimmed());
            break;
        }
        case Moderator:
        case Copper:
        case Carbon:
        case ModeratorCleaning: {
            const std::optional<bool> mark = readMark(value);
            // An unreadable mark leaves its flag false, and BadMark names the field so the user
            // knows which column was wrong.
            if (!mark) {
                line.problems << Text::BadMark.arg(title(field), value.trimmed());
                break;
            }
            (field == Moderator ? s.moderator
             : field == Copper  ? s.copper
             : field == Carbon  ? s.carbon
                                : s.moderatorCleaning) = *mark;
            break;
        }
        case Weather:
            s.weather = storedText(value);
            break;
        case Temperature:
            // The temperature stays text, but a number in it is rewritten with the locale's
            // separator, so "12.5" from a file using "." becomes "12,5" under a comma locale.
            s.temperature = localDecimal(storedText(value), options.decimalPoint, locale);
            break;
        case Wind:
            s.wind = storedText(value);
            break;
        case Result:
            s.result = storedText(value);
            break;
        default:
            break;
        }
    }
    if (!hasDate)
        line.problems << Text::MissingDate;
    // A weapon chosen in the options replaces whatever the line had. problem() refuses options
    // that have both a weapon column and a chosen weapon.
    if (!options.weapon.isEmpty())
        s.weapon = options.weapon;
    // A weapon of blanks only counts as missing.
    if (s.weapon.trimmed().isEmpty())
        line.problems << Text::MissingWeapon;
    return line;
}

// The steps run in this order: convert every record, note the title facts, look for an uncertain
// date, read the stored names, give each line's names an entry, then mark duplicates. The query is
// only read.
ImportPlan ImportPlan::build(const CsvFile::Table& table, const ImportOptions& options, Query& query,
                             const QLocale& locale) {
    ImportPlan plan;
    plan.keepDuplicates_ = options.keepDuplicates;
    plan.lines_.reserve(table.rows.size());
    for (const CsvFile::Record& record : table.rows)
        plan.lines_.push_back(convertLine(record, options, locale));
    plan.titleLine_ = table.titleLine();
    plan.hasTitles_ = table.hasTitles();
    plan.shotsMapped_ = options.mapping.contains(Shots);
    plan.dateOrder_ = options.dateOrder;

    // Day-month or month-day: settled by any day above 12, a guess otherwise.
    const int dateColumn = int(options.mapping.indexOf(Date));
    // Only day-month-year and month-day-year can swap day and month, so the other orders never
    // keep an uncertain date.
    if (dateColumn >= 0 &&
        (options.dateOrder == DateOrder::DayMonthYear || options.dateOrder == DateOrder::MonthDayYear)) {
        // example is the first line whose day and month differ. Such a date would read as another
        // day in the other order; 03/05 could be 3 May or 5 March, while 04/04 is the same day
        // either way.
        int example = -1;
        bool settled = false;
        for (size_t i = 0; i < plan.lines_.size() && !settled; ++i) {
            const QDate& day = plan.lines_[i].session.date;
            if (!day.isValid())
                continue;
            // A parsed day above 12 could not have been a month. One such date ends the search,
            // and no warning is kept.
            settled = day.day() > 12;
            if (example < 0 && day.day() != day.month())
                example = int(i);
        }
        // The raw text of the date column and the day it was read as are kept for warnings().
        if (!settled && example >= 0) {
            const QStringList& fields = table.rows[size_t(example)].fields;
            plan.uncertainDate_ = fields.value(dateColumn).trimmed();
            plan.uncertainDay_ = plan.lines_[size_t(example)].session.date;
        }
    }

    // The stored names, by key; the first of two alike wins, in the lists' order.
    QHash<QString, int> stored[KindCount];
    // The statements are listed in the order of Kind, so statements[kind] reads the names of that
    // kind.
    const QString* statements[KindCount] = {&kWeapons, &kRanges, &kEvents, &kAmmunition};
    for (int kind = 0; kind < KindCount; ++kind) {
        ReadGuard read{query};
        query.setSql(*statements[kind]);
        for (query.open(); !query.eof(); query.next()) {
            const int key = query.intAt(0);
            const QString first = query.textAt(1), second = query.textAt(2);
            // Stored weapons and ammunition are built as "make - model" and keyed through entryKey
            // like the file's names, so both sides reduce to the same key.
            const QString name =
                kind == Weapon || kind == Ammunition ? first + QStringLiteral(" - ") + second : first;
            const QString nameKey = entryKey(Kind(kind), name);
            // When two stored entries share a key, the first row read keeps it, so the statements'
            // ORDER BY decides which one wins.
            if (!stored[kind].contains(nameKey))
                stored[kind].insert(nameKey, key);
        }
    }

    // entryOfKey gives the index in entries_ for a key. entryOfName caches the exact spelling, so
    // a repeated spelling skips the keying.
    QHash<QString, int> entryOfKey[KindCount];
    QHash<QString, int> entryOfName[KindCount];
    // Every line starts with no entry of any kind, and refused lines keep -1 for all four kinds.
    plan.refs_.assign(plan.lines_.size(), {-1, -1, -1, -1});
    for (size_t i = 0; i < plan.lines_.size(); ++i) {
        const ImportLine& line = plan.lines_[i];
        if (line.refused())
            continue;
        const QString* names[KindCount] = {&line.session.weapon, &line.session.range, &line.session.event,
                                           &line.session.ammunition};
        const QString* namesBefore[KindCount] = {};
        // The line before is only looked at when it was not refused, because a refused line has no
        // entries to share.
        if (i > 0 && !plan.lines_[i - 1].refused()) {
            const ImportedSession& before = plan.lines_[i - 1].session;
            namesBefore[Weapon] = &before.weapon;
            namesBefore[Range] = &before.range;
            namesBefore[Event] = &before.event;
            namesBefore[Ammunition] = &before.ammunition;
        }
        for (int kind = 0; kind < KindCount; ++kind) {
            if (names[kind]->isEmpty())
                continue;
            // The very text of the line before (the reader shares a repeated one): its entry.
            if (namesBefore[kind] && namesBefore[kind]->constData() == names[kind]->constData() &&
                namesBefore[kind]->size() == names[kind]->size() && plan.refs_[i - 1][kind] >= 0) {
                plan.refs_[i][kind] = plan.refs_[i - 1][kind];
                // lines counts each line that names the entry, which the to-create list shows.
                ++plan.entries_[plan.refs_[i][kind]].lines;
                continue;
            }
            // Names repeat from line to line: each spelling is reduced to its key once.
            auto spelt = entryOfName[kind].constFind(*names[kind]);
            if (spelt != entryOfName[kind].constEnd()) {
                plan.refs_[i][kind] = *spelt;
                ++plan.entries_[*spelt].lines;
                continue;
            }
            const QString key = entryKey(Kind(kind), *names[kind]);
            // A name whose key is empty gets no entry, and the line's ref stays -1. Such a name is
            // not cached, so it is keyed again on each line.
            if (key.isEmpty())
                continue;
            auto found = entryOfKey[kind].constFind(key);
            // The first spelling met for a key becomes the entry's name. Its key is the stored
            // index, or -1 when the logbook has none, which makes it an entry to create.
            if (found == entryOfKey[kind].constEnd()) {
                Entry entry;
                entry.kind = Kind(kind);
                entry.name = *names[kind];
                entry.key = stored[kind].value(key, -1);
                plan.entries_.push_back(entry);
                found = entryOfKey[kind].insert(key, int(plan.entries_.size()) - 1);
            }
            // Every spelling that reached this key is cached to the same entry, so "Sako - TRG 42"
            // and "sako trg42" count toward one.
            entryOfName[kind].insert(*names[kind], *found);
            plan.refs_[i][kind] = *found;
            ++plan.entries_[*found].lines;
        }
    }

    // Sessions already there: only stored weapons can have any.
    bool anyStoredWeapon = false;
    // Duplicates are found only for stored weapons, those with a key above 0. Without any, the
    // sessions table is not read at all.
    for (const Entry& entry : plan.entries_)
        anyStoredWeapon = anyStoredWeapon || (entry.kind == Weapon && entry.key > 0);
    if (anyStoredWeapon) {
        QSet<QByteArray> storedSessions;
        {
            ReadGuard read{query};
            query.setSql(kSessionKeys);
            for (query.open(); !query.eof(); query.next()) {
                storedSessions.insert(
                    SessionLikeness::key(query.intAt(0), query.dateAt(1), query.intAt(2), query.intAt(3)));
            }
        }
        for (size_t i = 0; i < plan.lines_.size(); ++i) {
            ImportLine& line = plan.lines_[i];
            const auto& refs = plan.refs_[i];
            // Refused lines, lines without a weapon, and lines whose weapon is to be created are
            // skipped, and they stay not duplicate.
            if (line.refused() || refs[Weapon] < 0 || plan.entries_[refs[Weapon]].key <= 0)
                continue;
            // A line naming no ammunition is looked up with ammunition -1.
            const int ammunition = refs[Ammunition] < 0 ? -1 : plan.entries_[refs[Ammunition]].key;
            if (refs[Ammunition] >= 0 && ammunition <= 0)
                continue; // an ammunition to create has no session yet
            // The line's date goes through DateValue::fromDate, so the key is built from the same
            // form of date as query.dateAt gives for stored sessions.
            line.duplicate = storedSessions.contains(
                SessionLikeness::key(plan.entries_[refs[Weapon]].key, DateValue::fromDate(line.session.date),
                                     line.session.shots, ammunition));
        }
    }
    return plan;
}

// An entry whose key is not above 0 is one to create. The list keeps the order in which the lines
// first named them.
std::vector<int> ImportPlan::toCreate() const {
    std::vector<int> list;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key <= 0)
            list.push_back(int(i));
    return list;
}

// An index outside entries_ is ignored.
void ImportPlan::setAccepted(int entry, bool accepted) {
    if (entry >= 0 && size_t(entry) < entries_.size())
        entries_[entry].accepted = accepted;
}

void ImportPlan::setKeepDuplicates(bool keep) {
    keepDuplicates_ = keep;
}

int ImportPlan::entryOf(const ImportLine& line, Kind kind) const {
    // The line's index is its distance from the start of lines_, so only references taken from
    // lines() give a meaningful entry. An index past refs_ gives -1.
    const size_t index = size_t(&line - lines_.data());
    return index < refs_.size() ? refs_[index][kind] : -1;
}

// The line's own problems come first, then one NotCreated text for each entry of the line that is
// to be created and that the user declined.
QStringList ImportPlan::reasons(const ImportLine& line) const {
    QStringList list = line.problems;
    for (int kind = 0; kind < KindCount; ++kind) {
        const int entry = entryOf(line, Kind(kind));
        if (entry >= 0 && entries_[entry].key <= 0 && !entries_[entry].accepted)
            list << Text::NotCreated[kind].arg(entries_[entry].name);
    }
    return list;
}

// A line stays out when it is refused, when it is a duplicate and duplicates are skipped, or when
// it names a declined entry to create.
bool ImportPlan::goesIn(const ImportLine& line) const {
    if (line.refused() || (line.duplicate && !keepDuplicates_))
        return false;
    for (int kind = 0; kind < KindCount; ++kind) {
        const int entry = entryOf(line, Kind(kind));
        if (entry >= 0 && entries_[entry].key <= 0 && !entries_[entry].accepted)
            return false;
    }
    return true;
}

// refused counts lines with any reason, declined entries included. duplicates counts only lines
// that are not refused. added is counted separately, so a kept duplicate is counted both as a
// duplicate and as added.
ImportPlan::Summary ImportPlan::summary() const {
    Summary s;
    for (const ImportLine& line : lines_) {
        if (!reasons(line).isEmpty())
            ++s.refused;
        else if (line.duplicate)
            ++s.duplicates;
        if (goesIn(line))
            ++s.added;
    }
    // Only entries that some line going in still needs are created.
    std::vector<bool> needed(entries_.size(), false);
    // An entry to create that only refused or skipped lines name is not counted, even if the user
    // left it accepted.
    for (const ImportLine& line : lines_)
        if (goesIn(line))
            for (int kind = 0; kind < KindCount; ++kind)
                if (const int entry = entryOf(line, Kind(kind)); entry >= 0)
                    needed[entry] = true;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (needed[i] && entries_[i].key <= 0)
            ++s.toCreate[entries_[i].kind];
    return s;
}

QString ImportPlan::warnings() const {
    QString text;
    // Only one title notice is given: no titles, titles on the second line, or titles further
    // down.
    if (!hasTitles_)
        text += Text::NoTitles;
    else if (titleLine_ == 2)
        text += Text::TitlesBelow[0].arg(titleLine_);
    else if (titleLine_ > 2)
        text += Text::TitlesBelow[1].arg(titleLine_).arg(titleLine_ - 1);
    if (!shotsMapped_)
        text += Text::NoShotsColumn;
    // Given only when build kept an uncertain example. The day is spelled out in the program's
    // locale, so the user sees which day the text was read as.
    if (!uncertainDate_.isEmpty())
        text += Text::DateOrderExample.arg(Text::DateOrderUncertain.arg(title(dateOrder_)), uncertainDate_,
                                           spelledDate(uncertainDay_, Formats::locale()));
    return text;
}

QString ImportPlan::report(int maxListed) const {
    const Summary s = summary();
    QString text = warnings();
    text += Text::ReportAdded.arg(s.added);
    text += (keepDuplicates_ ? Text::ReportDuplicatesKept : Text::ReportDuplicatesSkipped).arg(s.duplicates);
    QString counts[KindCount];
    for (int kind = 0; kind < KindCount; ++kind)
        counts[kind] = Formats::plural(s.toCreate[kind], Text::ToCreateOne[kind], Text::ToCreateMany[kind])
                           .arg(s.toCreate[kind]);
    text += Text::ReportToCreate.arg(counts[Weapon], counts[Range], counts[Event], counts[Ammunition]);
    text += Text::ReportRefused.arg(s.refused);
    int listed = 0;
    for (const ImportLine& line : lines_) {
        const QStringList why = reasons(line);
        if (why.isEmpty())
            continue;
        // listed counts every line with reasons, but only the first maxListed are written out.
        // With 250 such lines and maxListed 200, the report ends with one line counting the other
        // 50.
        if (listed++ < maxListed)
            text += Text::ReportLine.arg(line.line).arg(why.join(QStringLiteral(" ; ")));
    }
    if (listed > maxListed)
        text += Formats::plural(listed - maxListed, Text::ReportMoreOne, Text::ReportMoreMany)
                    .arg(listed - maxListed);
    return text;
}

// KindCount gives an empty text.
QString ImportPlan::kindTitle(Kind kind, bool plural) {
    switch (kind) {
    case Weapon:
        return plural ? QStringLiteral("Armes") : QStringLiteral("Arme");
    case Range:
        return plural ? QStringLiteral("Lieux") : QStringLiteral("Lieu");
    case Event:
        return plural ? QStringLiteral("Épreuves") : QStringLiteral("Épreuve");
    case Ammunition:
        return plural ? QStringLiteral("Munitions") : QStringLiteral("Munition");
    case KindCount:
        break;
    }
    return QString();
}
