// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of an imported session, the guessed mapping, and the readers of dates and numbers.
#include "ImportFields.h"

#include "NameKey.h"
#include "data/Formats.h"

#include <QRegularExpression>

namespace ImportFields {

namespace {

// `title` is what title() shows, `commandName` is compared with a name's key in fromCommandName,
// and `exportTitle` is matched exactly by namedFields and guessMapping; an empty exportTitle
// matches nothing in guessMapping's first pass.
struct FieldInfo {
    Field field;
    QString title;
    QString commandName;
    QString exportTitle;  // the title our own export gives the column, if any
    QStringList likeness; // keys of the titles other files give it, most telling first
};

// Built once, on the first call. title() and commandName() index this list by Field value, so each
// entry must stay at its field's position. Its order also decides ties: namedFields and
// guessMapping both scan it from the top and keep the first field that fits a column.
const QVector<FieldInfo>& fields() {
    static const QVector<FieldInfo> list{
        {Date,
         QStringLiteral("Date"),
         QStringLiteral("date"),
         QStringLiteral("Date"),
         {QStringLiteral("date"), QStringLiteral("jour"), QStringLiteral("day")}},
        {Weapon,
         QStringLiteral("Arme"),
         QStringLiteral("arme"),
         QStringLiteral("Arme"),
         {QStringLiteral("arme"), QStringLiteral("weapon"), QStringLiteral("firearm"), QStringLiteral("gun"),
          QStringLiteral("rifle"), QStringLiteral("pistol"), QStringLiteral("fusil"),
          QStringLiteral("pistolet"), QStringLiteral("carabine")}},
        {Range,
         QStringLiteral("Lieu"),
         QStringLiteral("lieu"),
         QStringLiteral("Lieu"),
         {QStringLiteral("lieu"), QStringLiteral("stand"), QStringLiteral("range"),
          QStringLiteral("location"), QStringLiteral("place"), QStringLiteral("club")}},
        {Event,
         QStringLiteral("Épreuve"),
         QStringLiteral("epreuve"),
         QStringLiteral("Epreuve"),
         {QStringLiteral("epreuve"), QStringLiteral("discipline"), QStringLiteral("event"),
          QStringLiteral("match")}},
        {Ammunition,
         QStringLiteral("Munitions"),
         QStringLiteral("munition"),
         QStringLiteral("Munitions"),
         {QStringLiteral("munition"), QStringLiteral("ammunition"), QStringLiteral("ammo"),
          QStringLiteral("cartouche"), QStringLiteral("load")}},
        {Shots,
         QStringLiteral("Nombre de tirs"),
         QStringLiteral("tirs"),
         QStringLiteral("Nbr. Tirs"),
         {QStringLiteral("nbrtirs"), QStringLiteral("nombredetirs"), QStringLiteral("tirs"),
          QStringLiteral("coups"), QStringLiteral("shots"), QStringLiteral("rounds"),
          QStringLiteral("cartouchestirees"), QStringLiteral("nbtirs"), QStringLiteral("nbcoups"),
          QStringLiteral("nbballes"), QStringLiteral("nbdeballes"), QStringLiteral("nbcartouches"),
          QStringLiteral("nbdecartouches"), QStringLiteral("nombredecoups"), QStringLiteral("nombredeballes"),
          QStringLiteral("nombredecartouches"), QStringLiteral("ballestirees")}},
        {Moderator,
         QStringLiteral("MDS"),
         QStringLiteral("mds"),
         QStringLiteral("MDS"),
         {QStringLiteral("mds"), QStringLiteral("moderateur"), QStringLiteral("silencieux"),
          QStringLiteral("moderator"), QStringLiteral("suppressor")}},
        {Copper,
         QStringLiteral("Décuivrant"),
         QStringLiteral("decuivrant"),
         QStringLiteral("Décuivrant"),
         {QStringLiteral("decuivrant"), QStringLiteral("decuivrage"), QStringLiteral("copper")}},
        {Carbon,
         QStringLiteral("Décarbonant"),
         QStringLiteral("decarbonant"),
         QStringLiteral("Décarbonant"),
         {QStringLiteral("decarbonant"), QStringLiteral("decarbonnant"), QStringLiteral("carbon")}},
        {ModeratorCleaning,
         QStringLiteral("Nettoyage MDS"),
         QStringLiteral("nettoyagemds"),
         QStringLiteral("Nettoyage MDS"),
         {QStringLiteral("nettoyagemds"), QStringLiteral("nettoyagemoderateur"),
          QStringLiteral("moderatorcleaning"), QStringLiteral("suppressorcleaning")}},
        {Weather,
         QStringLiteral("Météo"),
         QStringLiteral("meteo"),
         QString(),
         {QStringLiteral("meteo"), QStringLiteral("weather"), QStringLiteral("temps")}},
        {Temperature,
         QStringLiteral("Température"),
         QStringLiteral("temperature"),
         QString(),
         {QStringLiteral("temperature"), QStringLiteral("temp")}},
        {Wind,
         QStringLiteral("Vent"),
         QStringLiteral("vent"),
         QString(),
         {QStringLiteral("vent"), QStringLiteral("wind")}},
        {Result,
         QStringLiteral("Résultat"),
         QStringLiteral("resultat"),
         QStringLiteral("Résultat"),
         {QStringLiteral("resultat"), QStringLiteral("result"), QStringLiteral("score"),
          QStringLiteral("points"), QStringLiteral("remarque"), QStringLiteral("commentaire"),
          QStringLiteral("observation"), QStringLiteral("notes")}},
    };
    return list;
}

// A title's key for likeness: NameKey's, with punctuation dropped too.
QString likenessKey(const QString& title) {
    QString key;
    for (const QChar c : NameKey::of(title))
        if (c.isLetterOrNumber())
            key += c;
    return key;
}

// The key must start with a count word and also contain a shot word. For example, "nbcartouches"
// starts with "nb" and contains "cartouche", so true; "cartouches" has no count start, so false;
// "totalpoints" starts with "total" but names no shots, so false.
bool isShotsCount(const QString& key) {
    static const QString counts[] = {QStringLiteral("nb"), QStringLiteral("nombre"), QStringLiteral("qte"),
                                     QStringLiteral("quantite"), QStringLiteral("total")};
    static const QString shots[] = {QStringLiteral("cartouche"), QStringLiteral("balle"),
                                    QStringLiteral("coup"),      QStringLiteral("tir"),
                                    QStringLiteral("shot"),      QStringLiteral("round")};
    bool count = false;
    for (const QString& start : counts)
        count = count || key.startsWith(start);
    if (!count)
        return false;
    for (const QString& word : shots)
        if (key.contains(word))
            return true;
    return false;
}

} // namespace

// Each title counts for at most one field, because of the break, and each field counts only once.
// A title matches by its trimmed text equal to an export title or by its key being exactly a
// likeness key, never by containment. For example, ["Date", "Arme", "Arme"] gives 2.
int namedFields(const QStringList& titles) {
    QVector<bool> named(FieldCount, false);
    int count = 0;
    for (const QString& title : titles) {
        const QString key = likenessKey(title);
        if (key.isEmpty())
            continue;
        for (const FieldInfo& info : fields()) {
            // Titles with an empty key were skipped above, so a blank title never counts.
            if (!named[info.field] && (title.trimmed() == info.exportTitle || info.likeness.contains(key))) {
                named[info.field] = true;
                ++count;
                break;
            }
        }
    }
    return count;
}

QString title(Field field) {
    // A value outside the list's range gets "(ignorée)" instead of indexing past it.
    return field >= 0 && field < FieldCount ? fields().at(field).title : QStringLiteral("(ignorée)");
}

QString commandName(Field field) {
    return field >= 0 && field < FieldCount ? fields().at(field).commandName : QString();
}

std::optional<Field> fromCommandName(const QString& name) {
    const QString key = likenessKey(name);
    // A blank or punctuation-only name means Ignored, while a name that fits no field gives
    // nullopt, so the caller can tell "none" from "unknown".
    if (key.isEmpty())
        return Ignored;
    for (const FieldInfo& info : fields())
        if (info.commandName == key)
            return info.field;
    return std::nullopt;
}

// Four passes run from most to least certain: exact export titles, exact likeness keys,
// containment, then the either-way words. Because assign refuses a column already mapped or a
// field already taken, an earlier pass always wins, and within a pass the leftmost column wins.
// For example, keys "cartouches" and "nbcoups" give Ammunition and Shots ("nbcoups" takes Shots in
// pass two), while "cartouches" alone gives Shots.
Mapping guessMapping(const QStringList& header) {
    Mapping mapping(header.size(), Ignored);
    QVector<bool> taken(FieldCount, false);
    // Each field goes to one column at most, so the result passes isValid.
    const auto assign = [&](int column, Field field) {
        if (mapping[column] != Ignored || taken[field])
            return;
        mapping[column] = field;
        taken[field] = true;
    };
    // "Cartouches" or "Balles" alone is the shots when no other column names them, else the
    // ammunition ("Cartouches : RWS R50" beside "Coups tirés"): it is decided last.
    const auto isEitherWay = [](const QString& key) {
        return key == QLatin1String("cartouches") || key == QLatin1String("balles");
    };
    // Our own titles first, exactly; then the closest likeness, then any that is contained.
    for (int c = 0; c < header.size(); ++c)
        for (const FieldInfo& info : fields())
            if (!info.exportTitle.isEmpty() && header.at(c) == info.exportTitle)
                assign(c, info.field);
    for (int c = 0; c < header.size(); ++c) {
        const QString key = likenessKey(header.at(c));
        for (const FieldInfo& info : fields())
            if (info.likeness.contains(key))
                assign(c, info.field);
    }
    for (int c = 0; c < header.size(); ++c) {
        const QString key = likenessKey(header.at(c));
        // Columns with an empty key, columns already mapped and the either-way words are all left
        // to the other passes.
        if (key.isEmpty() || mapping[c] != Ignored || isEitherWay(key))
            continue;
        // "Montant" and other columns of ours that hold no field of the session stay ignored.
        if (key == QLatin1String("montant"))
            continue;
        // A count ("Nb", "Nombre", "Qté" of cartridges, bullets or shots) is the shots, though
        // "cartouche" alone names the ammunition.
        if (isShotsCount(key))
            assign(c, Shots);
        // Only likeness keys of four characters or more are looked for inside a key, so short ones
        // such as "day", "gun" or "mds" match only exactly. The first field in list order whose
        // key is contained wins.
        for (const FieldInfo& info : fields())
            for (const QString& like : info.likeness)
                if (like.size() >= 4 && key.contains(like))
                    assign(c, info.field);
    }
    // "balles" can only be Shots; "cartouches" falls back to Ammunition when Shots is taken, and
    // stays ignored when both are taken.
    for (int c = 0; c < header.size(); ++c) {
        const QString key = likenessKey(header.at(c));
        if (!isEitherWay(key))
            continue;
        assign(c, Shots);
        if (key == QLatin1String("cartouches"))
            assign(c, Ammunition);
    }
    return mapping;
}

// Ignored columns may repeat; any other field seen in a second column makes the mapping invalid.
bool isValid(const Mapping& mapping) {
    QVector<bool> taken(FieldCount, false);
    for (const Field field : mapping) {
        if (field == Ignored)
            continue;
        if (taken[field])
            return false;
        taken[field] = true;
    }
    return true;
}

QString title(DateOrder order) {
    switch (order) {
    case DateOrder::DayMonthYear:
        return QStringLiteral("JJ/MM/AAAA");
    case DateOrder::YearMonthDay:
        return QStringLiteral("AAAA-MM-JJ");
    case DateOrder::MonthDayYear:
        return QStringLiteral("MM/JJ/AAAA");
    case DateOrder::Locale:
        break;
    }
    // The Locale label shows the short date format of Formats::locale(), not of the locale a
    // caller passes to readDate.
    return QStringLiteral("Format de la langue (%1)").arg(Formats::locale().dateFormat(QLocale::ShortFormat));
}

// The time is cut only where a space or "T" at the seventh character or later is followed by a
// ":". For example, "2024-05-01T10:00" splits at its "T" and reads "2024-05-01", while a text with
// no colon is left whole. An empty result gives nullopt.
std::optional<QDate> readDate(const QString& text, DateOrder order, const QLocale& locale) {
    QStringView day = QStringView(text).trimmed();
    // A time after the day, as spreadsheets add it ("2024-05-01 00:00:00", "2024-05-01T10:00").
    for (qsizetype i = 6; i + 1 < day.size(); ++i) {
        if ((day[i] == QLatin1Char(' ') || day[i] == QLatin1Char('T')) &&
            day.indexOf(QLatin1Char(':'), i) > i) {
            day = day.left(i).trimmed();
            break;
        }
    }
    if (day.isEmpty())
        return std::nullopt;
    // The Locale order leaves the whole reading to QLocale with its short format; no check on
    // parts or digits is made.
    if (order == DateOrder::Locale) {
        const QDate date = locale.toDate(day.toString(), QLocale::ShortFormat);
        if (date.isValid())
            return date;
        return std::nullopt;
    }
    // Three runs of digits between "/", "." or "-", read by hand: dates are read line after line.
    QStringView parts[3];
    int count = 0;
    qsizetype start = 0;
    // Only ASCII digits and the three marks are accepted, and the marks may be mixed ("01/05-2024"
    // splits into three parts). A leading, trailing or doubled mark makes an empty part and is
    // refused, as is a fourth part.
    for (qsizetype i = 0; i <= day.size(); ++i) {
        const bool end = i == day.size();
        const QChar c = end ? QChar() : day[i];
        if (!end && c.isDigit() && c.unicode() < 128)
            continue;
        if (!end && c != QLatin1Char('/') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return std::nullopt;
        if (count == 3 || i == start)
            return std::nullopt;
        parts[count++] = day.mid(start, i - start);
        start = i + 1;
    }
    // A lone number such as "2024" gives fewer than three parts; the middle part, the month or the
    // day, may hold at most two digits.
    if (count != 3 || parts[1].size() > 2)
        return std::nullopt;
    QStringView yearText;
    int month = 0, dayOfMonth = 0;
    switch (order) {
    case DateOrder::DayMonthYear:
        dayOfMonth = parts[0].toInt(), month = parts[1].toInt(), yearText = parts[2];
        break;
    case DateOrder::MonthDayYear:
        month = parts[0].toInt(), dayOfMonth = parts[1].toInt(), yearText = parts[2];
        break;
    case DateOrder::YearMonthDay:
    case DateOrder::Locale:
        yearText = parts[0], month = parts[1].toInt(), dayOfMonth = parts[2].toInt();
        break;
    }
    // This is the outer part that is not the year, also held to two digits. So "05/01/2024" reads
    // as 5 January under DayMonthYear and as 1 May under MonthDayYear.
    const QStringView dayText = order == DateOrder::YearMonthDay ? parts[2] : parts[0];
    if (dayText.size() > 2)
        return std::nullopt;
    int year = yearText.toInt();
    // Two digits go through Formats::expandTwoDigitYear with the current year; any length other
    // than two or four is refused.
    if (yearText.size() == 2)
        year = Formats::expandTwoDigitYear(year, QDate::currentDate().year());
    else if (yearText.size() != 4)
        return std::nullopt;
    const QDate date(year, month, dayOfMonth);
    // QDate refuses impossible days, so "31/02/2024" read day first gives nullopt.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString spelledDate(const QDate& date, const QLocale& locale) {
    // An invalid date gives an empty text; the month is spelled in `locale`, for example "1 May
    // 2024" in an English locale.
    return date.isValid() ? locale.toString(date, QStringLiteral("d MMMM yyyy")) : QString();
}

// Each order is scored by how many samples it reads; only a higher count replaces the best, so
// ties go to the earlier order in the list (day first, then year first, then month first, then the
// locale). With no samples every count is 0 and DayMonthYear is returned.
DateOrder guessDateOrder(const QStringList& samples, const QLocale& locale) {
    const DateOrder orders[] = {DateOrder::DayMonthYear, DateOrder::YearMonthDay, DateOrder::MonthDayYear,
                                DateOrder::Locale};
    DateOrder best = DateOrder::DayMonthYear;
    int bestCount = -1;
    for (const DateOrder order : orders) {
        int count = 0;
        for (const QString& sample : samples)
            if (readDate(sample, order, locale))
                ++count;
        if (count > bestCount) {
            bestCount = count;
            best = order;
        }
    }
    return best;
}

// Each pattern requires digits on both sides of one mark, so "12" counts for neither. When exactly
// one kind of mark is seen it decides, for example "1,5" with "2" gives ","; when both or neither
// are seen, the locale's mark is used.
QChar guessDecimalPoint(const QStringList& samples, const QLocale& locale) {
    static const QRegularExpression comma(QStringLiteral("^\\s*[-+]?\\d+,\\d+\\s*$"));
    static const QRegularExpression point(QStringLiteral("^\\s*[-+]?\\d+\\.\\d+\\s*$"));
    bool commas = false, points = false;
    for (const QString& sample : samples) {
        commas = commas || comma.match(sample).hasMatch();
        points = points || point.match(sample).hasMatch();
    }
    if (commas != points)
        return commas ? QLatin1Char(',') : QLatin1Char('.');
    return locale.decimalPoint().front();
}

// A blank text reads as 0, not as a failure. A fraction made only of zeros is dropped, so "12,00"
// with "," gives 12 and "12," gives 12, while "12,5" gives nullopt. Signs and any other non-digits
// are refused.
std::optional<int> readCount(const QString& text, QChar decimalPoint) {
    QString number = text.trimmed();
    if (number.isEmpty())
        return 0;
    const qsizetype point = number.indexOf(decimalPoint);
    if (point >= 0) {
        const QString fraction = number.mid(point + 1);
        for (const QChar c : fraction)
            if (c != QLatin1Char('0'))
                return std::nullopt;
        number.truncate(point);
    }
    // Ten digits at most keep toLongLong from overflowing; the int range is checked after, so
    // "4294967295" gives nullopt.
    if (number.isEmpty() || number.size() > 10)
        return std::nullopt;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qlonglong value = number.toLongLong();
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<bool> readMark(const QString& text) {
    // What our export writes, on every line of it: read without building the text's key.
    if (text.isEmpty())
        return false;
    // Empty text and a lone "X" or "x" are settled without building a NameKey.
    if (text.size() == 1 && (text.front() == QLatin1Char('X') || text.front() == QLatin1Char('x')))
        return true;
    static const QStringList yes{QStringLiteral("x"), QStringLiteral("oui"),  QStringLiteral("o"),
                                 QStringLiteral("1"), QStringLiteral("vrai"), QStringLiteral("yes"),
                                 QStringLiteral("y"), QStringLiteral("true")};
    // The empty entry makes any text whose key comes out empty read as false; any text in neither
    // list gives nullopt.
    static const QStringList no{QString(),
                                QStringLiteral("non"),
                                QStringLiteral("n"),
                                QStringLiteral("0"),
                                QStringLiteral("faux"),
                                QStringLiteral("no"),
                                QStringLiteral("false")};
    const QString key = NameKey::of(text);
    if (yes.contains(key))
        return true;
    if (no.contains(key))
        return false;
    return std::nullopt;
}

// Rewrites a number written with the file's decimal mark using the locale's mark. For example,
// with "." in the file and "," in the locale, "1.5" becomes "1,5". "1.5 cm" and "1.000.000" do not
// match the one-number pattern and come back unchanged, as does every text when the two marks are
// the same.
QString localDecimal(const QString& text, QChar filePoint, const QLocale& locale) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+[.,]\\d+\\s*$"));
    const QChar localPoint = locale.decimalPoint().front();
    // The pattern is tried only on a text that holds the file's separator: most hold none.
    if (filePoint == localPoint || !text.contains(filePoint) || !number.match(text).hasMatch())
        return text;
    QString local = text;
    local.replace(filePoint, localPoint);
    return local;
}

} // namespace ImportFields
