// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files an import is given: encodings, separators, quoting, the mapping guessed from
// the titles, dates, numbers and marks, and each line's problems named.
#include "data/Formats.h"
#include "importing/CsvFile.h"
#include "importing/ImportFields.h"
#include "importing/ImportPlan.h"
#include "importing/NameKey.h"
#include "support/FrenchLocale.h"

#include <QTest>

using namespace ImportFields;

class TestCsvReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void encodingsAreRecognised_data();
    void encodingsAreRecognised();
    void recordsFollowTheQuotingRules_data();
    void recordsFollowTheQuotingRules();
    void separatorIsGuessed_data();
    void separatorIsGuessed();
    void mappingIsGuessedFromTheTitles_data();
    void mappingIsGuessedFromTheTitles();
    void datesReadInTheirOrder_data();
    void datesReadInTheirOrder();
    void dateOrderAndDecimalsAreGuessed_data();
    void dateOrderAndDecimalsAreGuessed();
    void countsAndMarks_data();
    void countsAndMarks();
    void namesMatchWhateverTheirSpelling_data();
    void namesMatchWhateverTheirSpelling();
    void eachProblemIsNamedOnItsLine_data();
    void eachProblemIsNamedOnItsLine();
    void storedTextsComeBackAsTheyWere();
    void filesRefusedAsAWhole_data();
    void filesRefusedAsAWhole();
    void titlesAreFoundOrEveryLineIsData_data();
    void titlesAreFoundOrEveryLineIsData();
};

void TestCsvReading::initTestCase() {
    // French becomes the default locale, so every QLocale() below reads dates day first and writes
    // decimals with a comma, as the expected values assume.
    useFrenchLocale();
}

void TestCsvReading::encodingsAreRecognised_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    const QString accented = QStringLiteral("Épreuve;Décuivrant");
    // The three leading bytes are the UTF-8 mark: decode must drop them and report the encoding
    // with the mark.
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF") + accented.toUtf8() << accented << int(CsvFile::Encoding::Utf8WithBom);
    QTest::newRow("UTF-8 without") << accented.toUtf8() << accented << int(CsvFile::Encoding::Utf8);
    // Bytes that are not valid UTF-8 are read as Windows-1252, which covers the Latin-1 accents.
    QTest::newRow("Latin-1") << accented.toLatin1() << accented << int(CsvFile::Encoding::Windows1252);
    // 0x9D has no character in Windows-1252, so it comes back as the control character of the same
    // value instead of being dropped.
    QTest::newRow("Windows-1252 euro, oe, quotes")
        << QByteArray("\x80 \x9C\x9D \x93x\x94") << QStringLiteral("€ œ\u009D “x”")
        << int(CsvFile::Encoding::Windows1252);
    // Written byte by byte after the mark, low byte first for little-endian and high byte first
    // for big-endian; each character here fits in one UTF-16 unit.
    const QString utf16 = QStringLiteral("Épreuve;Décuivrant\r\n€;x");
    QByteArray little("\xFF\xFE"), big("\xFE\xFF");
    for (const QChar c : utf16) {
        little += char(c.unicode() & 0xFF), little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8), big += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 little-endian, with its mark")
        << little << utf16 << int(CsvFile::Encoding::Utf16LE);
    QTest::newRow("UTF-16 big-endian, with its mark") << big << utf16 << int(CsvFile::Encoding::Utf16BE);
    // A lead byte with no continuation is not UTF-8, so the whole text falls back to Windows-1252
    // and that byte reads as Ã.
    QTest::newRow("UTF-8 cut in a character")
        << QByteArray("ab\xC3") << QStringLiteral("abÃ") << int(CsvFile::Encoding::Windows1252);
}

void TestCsvReading::encodingsAreRecognised() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    CsvFile::Encoding found{};
    QCOMPARE(CsvFile::decode(bytes, &found), text);
    QCOMPARE(int(found), encoding);
    // A whole file in that encoding is read, not refused.
    if (text.contains(QLatin1Char('\n'))) {
        const CsvFile::Table table = CsvFile::fromBytes(bytes);
        QCOMPARE(int(table.failure), int(CsvFile::Failure::None));
        QCOMPARE(table.header, (QStringList{"Épreuve", "Décuivrant"}));
        QCOMPARE(table.rows.at(0).fields, (QStringList{"€", "x"}));
    }
}

void TestCsvReading::recordsFollowTheQuotingRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<int>>("lines");
    using L = QList<QStringList>;
    QTest::newRow("plain, CRLF") << "a;b\r\nc;d\r\n" << L{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    QTest::newRow("LF, no last break") << "a;b\nc;d" << L{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    QTest::newRow("separator and quotes inside") << "\"x;y\";\"il a dit \"\"oui\"\"\"\n"
                                                 << L{{"x;y", "il a dit \"oui\""}} << QList<int>{1};
    // Kept as written: a result stored with CR LF by another program comes back so.
    QTest::newRow("line breaks inside a field, lines still counted")
        << "\"Série 1\r\nSérie 2\";\"a\nb\rc\"\nc;d\n"
        << L{{"Série 1\r\nSérie 2", "a\nb\rc"}, {"c", "d"}} << QList<int>{1, 5};
    QTest::newRow("blank lines skipped") << "a\n\n\r\nb\n" << L{{"a"}, {"b"}} << QList<int>{1, 4};
    QTest::newRow("empty fields kept") << ";;\n" << L{{"", "", ""}} << QList<int>{1};
    // A quote in the middle of an unquoted field is kept as a character and does not open a quoted
    // field.
    QTest::newRow("a quote inside an unquoted field") << "5\" 1/2;b\n"
                                                      << L{{"5\" 1/2", "b"}} << QList<int>{1};
    // Text after a closing quote is joined to the quoted part, so "a"b reads as ab.
    QTest::newRow("text after a closing quote") << "\"a\"b;c\n" << L{{"ab", "c"}} << QList<int>{1};
}

void TestCsvReading::recordsFollowTheQuotingRules() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, lines);
    const std::vector<CsvFile::Record> parsed = CsvFile::parse(text, QLatin1Char(';'), 1000);
    QCOMPARE(int(parsed.size()), int(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(parsed[i].fields, records[i]);
        QCOMPARE(parsed[i].line, lines[i]);
        QVERIFY(!parsed[i].unterminated && !parsed[i].tooLong);
    }
}

void TestCsvReading::separatorIsGuessed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::newRow("semicolon, French decimals") << "Date;Temp;Tirs\n01/02/2024;12,5;10\n02/02/2024;3,5;20\n"
                                                << ";";
    QTest::newRow("comma, quoted commas") << "Date,Notes,Shots\n2024-02-01,\"a, b\",10\n2024-02-02,c,20\n"
                                          << ",";
    QTest::newRow("tab") << "Date\tShots\n2024-02-01\t10\n"
                         << "\t";
    // With no separator anywhere in the text, semicolon is the fallback.
    QTest::newRow("one column: semicolon") << "Date\n2024-02-01\n"
                                           << ";";
}

void TestCsvReading::separatorIsGuessed() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QCOMPARE(QString(CsvFile::guessSeparator(text)), separator);
}

void TestCsvReading::mappingIsGuessedFromTheTitles_data() {
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("fields");
    // Montant has no field of its own and maps to Ignored; every other title maps to the field in
    // its place.
    QTest::newRow("our export") << QStringList{"Arme",        "Date",          "Lieu",    "Epreuve",
                                               "Munitions",   "Nbr. Tirs",     "MDS",     "Décuivrant",
                                               "Décarbonant", "Nettoyage MDS", "Montant", "Résultat"}
                                << QList<int>{Weapon,  Date,      Range,  Event,  Ammunition,
                                              Shots,   Moderator, Copper, Carbon, ModeratorCleaning,
                                              Ignored, Result};
    QTest::newRow("English spreadsheet")
        << QStringList{"Day", "Firearm", "Shooting range", "Ammo", "Rounds fired", "Weather", "Wind", "Notes"}
        << QList<int>{Date, Weapon, Range, Ammunition, Shots, Weather, Wind, Result};
    QTest::newRow("case, accents and blanks")
        << QStringList{"DATE", "ÉPREUVE", "nombre de tirs", "météo", "Température (°C)", "Modérateur"}
        << QList<int>{Date, Event, Shots, Weather, Temperature, Moderator};
    QTest::newRow("counts of cartridges and bullets are the shots")
        << QStringList{"Date", "Nb de balles", "Type de cartouche"} << QList<int>{Date, Shots, Ammunition};
    QTest::newRow("Nb cartouches") << QStringList{"Nb cartouches", "Munition"}
                                   << QList<int>{Shots, Ammunition};
    QTest::newRow("Cartouches") << QStringList{"Arme", "Cartouches"} << QList<int>{Weapon, Shots};
    // A title maps by its neighbours: beside a count of shots, Cartouches names the ammunition and
    // Balles stays unmapped.
    QTest::newRow("Cartouches beside a count of shots is the ammunition")
        << QStringList{"Jour", "Cartouches", "Coups tirés"} << QList<int>{Date, Ammunition, Shots};
    QTest::newRow("Balles beside a count of shots stays unmapped")
        << QStringList{"Balles", "Nombre de tirs"} << QList<int>{Ignored, Shots};
    // Each field goes to at most one column: the first match takes it, and the repeat and the
    // unknown title are Ignored.
    QTest::newRow("one field, first column wins")
        << QStringList{"Arme", "Arme", "Inconnue"} << QList<int>{Weapon, Ignored, Ignored};
}

void TestCsvReading::mappingIsGuessedFromTheTitles() {
    QFETCH(QStringList, header);
    QFETCH(QList<int>, fields);
    const Mapping mapping = guessMapping(header);
    QList<int> found;
    for (const Field f : mapping)
        found << f;
    QCOMPARE(found, fields);
    // Every guessed mapping must also pass isValid.
    QVERIFY(isValid(mapping));
}

void TestCsvReading::datesReadInTheirOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");
    QTest::addColumn<QDate>("date");
    QTest::newRow("JJ/MM/AAAA") << "05/03/2024" << int(DateOrder::DayMonthYear) << QDate(2024, 3, 5);
    // Dots are accepted as separators and the two-digit year 24 reads as 2024.
    QTest::newRow("J.M.AA") << "5.3.24" << int(DateOrder::DayMonthYear) << QDate(2024, 3, 5);
    // The time after the date is dropped.
    QTest::newRow("AAAA-MM-JJ with a time")
        << "2024-03-05 14:30:00" << int(DateOrder::YearMonthDay) << QDate(2024, 3, 5);
    QTest::newRow("MM/JJ/AAAA") << "3/25/2024" << int(DateOrder::MonthDayYear) << QDate(2024, 3, 25);
    QTest::newRow("locale's short date") << "05/03/2024" << int(DateOrder::Locale) << QDate(2024, 3, 5);
    QTest::newRow("no 31 February") << "31/02/2024" << int(DateOrder::DayMonthYear) << QDate();
    // The order is a rule, not a hint: a year-first text is refused when the file is day first.
    QTest::newRow("year first in a day-first file")
        << "2024-03-05" << int(DateOrder::DayMonthYear) << QDate();
    QTest::newRow("a formula") << "=TODAY()" << int(DateOrder::DayMonthYear) << QDate();
    // A blank text gives no date; value_or turns each refusal into the null QDate expected.
    QTest::newRow("empty") << " " << int(DateOrder::YearMonthDay) << QDate();
}

void TestCsvReading::datesReadInTheirOrder() {
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QDate, date);
    QCOMPARE(readDate(text, DateOrder(order), QLocale()).value_or(QDate()), date);
}

void TestCsvReading::dateOrderAndDecimalsAreGuessed_data() {
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("point");
    // 13 can only be a day, so here it puts the day first; in the American row 13 in the middle
    // puts the month first.
    QTest::newRow("French") << QStringList{"01/02/2024", "13/02/2024"} << int(DateOrder::DayMonthYear)
                            << QStringList{"12,5", "8"} << ",";
    QTest::newRow("ISO, points") << QStringList{"2024-02-01"} << int(DateOrder::YearMonthDay)
                                 << QStringList{"12.5"} << ".";
    QTest::newRow("American") << QStringList{"02/01/2024", "02/13/2024"} << int(DateOrder::MonthDayYear)
                              << QStringList{"-3.5"} << ".";
    // With nothing to settle it, dates default to day first and the decimal point to the locale's,
    // a comma under the French locale.
    QTest::newRow("ambiguous: day first, locale's point")
        << QStringList{"02/01/2024"} << int(DateOrder::DayMonthYear) << QStringList{"12"} << ",";
}

void TestCsvReading::dateOrderAndDecimalsAreGuessed() {
    QFETCH(QStringList, dates);
    QFETCH(int, order);
    QFETCH(QStringList, numbers);
    QFETCH(QString, point);
    QCOMPARE(int(guessDateOrder(dates, QLocale())), order);
    QCOMPARE(QString(guessDecimalPoint(numbers, QLocale())), point);
}

void TestCsvReading::countsAndMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count"); // -1: refused
    QTest::addColumn<int>("mark");  // -1: refused, else 0 or 1
    // An empty text is a count of 0 and an unset mark.
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("one") << " 1 " << 1 << 1;
    // Counts and marks are read apart: X, Oui and non are marks but not counts, while 1 is both.
    QTest::newRow("X") << "X" << -1 << 1;
    QTest::newRow("oui") << "Oui" << -1 << 1;
    QTest::newRow("non") << "non" << -1 << 0;
    // With the comma passed as decimal point, a zero fraction is still a whole count; 12,5, a
    // negative, a number too large and a formula are refused as counts and as marks.
    QTest::newRow("zero fraction") << "12,00" << 12 << -1;
    QTest::newRow("a fraction") << "12,5" << -1 << -1;
    QTest::newRow("negative") << "-4" << -1 << -1;
    QTest::newRow("too large") << "99999999999" << -1 << -1;
    QTest::newRow("formula") << "=1+2" << -1 << -1;
}

void TestCsvReading::countsAndMarks() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, mark);
    QCOMPARE(readCount(text, QLatin1Char(',')).value_or(-1), count);
    const std::optional<bool> read = readMark(text);
    QCOMPARE(read ? int(*read) : -1, mark);
}

void TestCsvReading::namesMatchWhateverTheirSpelling_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("case and blanks") << "SAKO - TRG 42"
                                     << " sako -trg42 " << true;
    QTest::newRow("accents") << "Anschütz Été"
                             << "ANSCHUTZ ete" << true;
    QTest::newRow("a different letter") << "Lapua"
                                        << "Lapus" << false;
    QTest::newRow("the dash counts") << "CZ - 75"
                                     << "CZ 75" << false;
}

void TestCsvReading::namesMatchWhateverTheirSpelling() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(NameKey::of(a) == NameKey::of(b), same);
}

void TestCsvReading::eachProblemIsNamedOnItsLine_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("problems");
    // Columns: Date, Arme, Nbr. Tirs, MDS.
    QTest::newRow("sound") << QStringList{"05/03/2024", "SAKO", "10", "X"} << "";
    QTest::newRow("unreadable date") << QStringList{"32/13/2024", "SAKO", "10", ""}
                                     << "date illisible « 32/13/2024 » (format JJ/MM/AAAA)";
    // Years outside a session's bounds are refused, with the date quoted as written.
    QTest::newRow("1850") << QStringList{"01/01/1850", "SAKO", "10", ""}
                          << "date « 01/01/1850 » hors des limites d'une séance (01/01/1900 au 31/12/2999)";
    QTest::newRow("3026") << QStringList{"01/01/3026", "SAKO", "10", ""}
                          << "date « 01/01/3026 » hors des limites d'une séance (01/01/1900 au 31/12/2999)";
    // A weapon of blanks counts as missing, like the empty date; the problems come in column
    // order.
    QTest::newRow("no date, no weapon") << QStringList{"", " ", "10", ""} << "date manquante|arme manquante";
    QTest::newRow("shots not a number")
        << QStringList{"05/03/2024", "SAKO", "dix", ""} << "nombre de tirs illisible « dix »";
    QTest::newRow("unknown mark") << QStringList{"05/03/2024", "SAKO", "10", "peut-être"}
                                  << "MDS : valeur non reconnue « peut-être » (attendu X ou vide)";
    QTest::newRow("short record: missing fields are empty") << QStringList{"05/03/2024", "SAKO"} << "";
}

void TestCsvReading::eachProblemIsNamedOnItsLine() {
    QFETCH(QStringList, fields);
    QFETCH(QString, problems);
    ImportOptions options;
    // Four columns in this order for every row; a shorter record leaves the last ones empty, which
    // raises no problem.
    options.mapping = {Date, Weapon, Shots, Moderator};
    const ImportLine line = convertLine({7, fields}, options, QLocale());
    QCOMPARE(line.line, 7);
    QCOMPARE(line.problems.join(QLatin1Char('|')), problems);
}

void TestCsvReading::storedTextsComeBackAsTheyWere() {
    ImportOptions options;
    options.mapping = {Date, Weapon, Event, Result, Temperature};
    options.decimalPoint = QLatin1Char('.');
    const ImportLine line = convertLine(
        {1, {"05/03/2024", "'=ANSCHÜTZ - 1907", "'=HYPERLINK(\"x\")", "'Entre apostrophes'", "12.5"}},
        options, QLocale());
    QVERIFY(line.problems.isEmpty());
    // The apostrophe our export puts before a formula goes; any other stays.
    QCOMPARE(line.session.weapon, QStringLiteral("=ANSCHÜTZ - 1907"));
    QCOMPARE(line.session.event, QStringLiteral("=HYPERLINK(\"x\")"));
    QCOMPARE(line.session.result, QStringLiteral("'Entre apostrophes'"));
    // A number is written with the locale's decimal separator, as the editor writes it.
    QCOMPARE(line.session.temperature, QStringLiteral("12,5"));

    // A record flagged too long gives that single problem whatever its fields hold.
    const ImportLine tooLong = convertLine({3, {}, true}, options, QLocale());
    QCOMPARE(tooLong.problems, QStringList{"ligne trop longue (plus d'un million de caractères)"});
}

void TestCsvReading::filesRefusedAsAWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failure");
    // The mark followed by only a blank and a line break leaves nothing to read: Empty.
    QTest::newRow("empty") << QByteArray("\xEF\xBB\xBF \r\n") << int(CsvFile::Failure::Empty);
    QTest::newRow("titles only") << QByteArray("Date;Arme\r\n") << int(CsvFile::Failure::HeaderOnly);
    // The explicit length keeps the bytes after the NUL, where the literal alone would end.
    QTest::newRow("binary") << QByteArray("Date;Arme\n\x01\x02\x00\x7F", 14) << int(CsvFile::Failure::Binary);
    // The database file's own header, length 19 to keep the NUL, so a logbook is refused instead
    // of being read as a table.
    QTest::newRow("a logbook") << QByteArray("SQLite format 3\0\x10\x00", 19)
                               << int(CsvFile::Failure::Logbook);
    QTest::newRow("sound") << QByteArray("Date;Arme\n01/01/2024;A\n") << int(CsvFile::Failure::None);
    // The control characters only show once the UTF-16 is decoded, and still make the file Binary.
    QTest::newRow("UTF-16 with a control in its text") << QByteArray("\xFF\xFE"
                                                                     "D\0;\0\x01\0\x02\0\x03\0",
                                                                     12)
                                                       << int(CsvFile::Failure::Binary);
}

void TestCsvReading::filesRefusedAsAWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, failure);
    QCOMPARE(int(CsvFile::fromBytes(bytes).failure), failure);
}

void TestCsvReading::titlesAreFoundOrEveryLineIsData_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("titles"); // as the user says (--colonnes, the wizard's box)
    QTest::addColumn<int>("titleLine");
    QTest::addColumn<QList<int>>("dataLines");
    QTest::addColumn<QStringList>("columns");
    const QByteArray titled = "Date;Arme;Nbr. Tirs\n05/03/2024;SAKO;10\n06/03/2024;CZ;20\n";
    // titleLine counts from 1 and is 0 when there are no titles; data records keep their line in
    // the file.
    QTest::newRow("titles on the first line")
        << titled << true << 1 << QList<int>{2, 3} << QStringList{"Date", "Arme", "Nbr. Tirs"};
    QTest::newRow("a caption above the titles")
        << "Carnet de tir de J. Martin;;\n;;\nExporté le 01/01/2025\n" + titled << true << 4
        << QList<int>{5, 6} << QStringList{"Date", "Arme", "Nbr. Tirs"};
    // Without titles the columns are named by their position and the first line is data.
    QTest::newRow("no titles: every line is a session")
        << QByteArray("05/03/2024;SAKO;10\n06/03/2024;CZ;20\n") << false << 0 << QList<int>{1, 2}
        << QStringList{"Colonne 1", "Colonne 2", "Colonne 3"};
    QTest::newRow("titles then none again")
        << titled << false << 0 << QList<int>{1, 2, 3} << QStringList{"Colonne 1", "Colonne 2", "Colonne 3"};
    // When no line names a known field, the first line is still taken as the titles.
    QTest::newRow("titles naming nothing known: the first line")
        << QByteArray("a;b\n1;2\n") << true << 1 << QList<int>{2} << QStringList{"a", "b"};
}

void TestCsvReading::titlesAreFoundOrEveryLineIsData() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, titles);
    QFETCH(int, titleLine);
    QFETCH(QList<int>, dataLines);
    QFETCH(QStringList, columns);
    CsvFile::Table table = CsvFile::fromBytes(bytes);
    // setTitles works on a table already read, so one table can be switched either way; failure
    // stays None in every case.
    CsvFile::setTitles(table, titles);
    QCOMPARE(table.titleLine(), titleLine);
    QList<int> lines;
    for (const CsvFile::Record& record : table.rows)
        lines << record.line;
    QCOMPARE(lines, dataLines);
    QCOMPARE(CsvFile::columnNames(table), columns);
    QCOMPARE(int(table.failure), int(CsvFile::Failure::None));
}

QTEST_GUILESS_MAIN(TestCsvReading)
#include "tst_csvreading.moc"
