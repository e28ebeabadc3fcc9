// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the sessions view: the CSV read back as a spreadsheet reads it, the PDF read back as
// text, and the printed document that loads nothing from outside.
#include "ExportLogbook.h"
#include "data/CsvWriter.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "data/PrintDocument.h"
#include "reports/SessionsExport.h"
#include "scores/Progression.h"
#include "support/Csv.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompt.h"
#include "support/Teardown.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ExportTests;

// Each test gets a fresh ScriptedPrompt. cleanup() checks it, drops it, and restores the French
// locale, since csvReadsBackAsTheView changes the default locale.
class TestSessionsExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fieldsAreNeutralisedAndQuoted_data();
    void fieldsAreNeutralisedAndQuoted();
    void csvReadsBackAsTheView_data();
    void csvReadsBackAsTheView();
    void csvOfSeveralWeaponsNamesEachRow();
    void pdfPrintsLogbookTextsAsTyped();
    void pdfNumbersEveryPage();
    void documentLoadsNoResource();

private:
    std::unique_ptr<ScriptedPrompt> seam_;
};

void TestSessionsExport::initTestCase() {
    useFrenchLocale();
    // Sessions loaded for Periods::All below are bounded by this fixed today.
    Clock::setToday(QDate(2026, 3, 20));
}

void TestSessionsExport::init() {
    seam_ = std::make_unique<ScriptedPrompt>();
}

void TestSessionsExport::cleanup() {
    tearDownThenCheck(*seam_, [&] {
        seam_.reset();
        // Restoring the locale inside the callback keeps an English row from leaking into later
        // tests.
        useFrenchLocale();
    });
}

// Rules shown by the rows. Logbook text starting with =, +, - or @, or with a tab or carriage
// return before =, gets a leading apostrophe. A separator, quote, line break, carriage return,
// comma or edge space makes the field quoted, with inner quotes doubled. Text not from the logbook
// keeps its leading minus.
void TestSessionsExport::fieldsAreNeutralisedAndQuoted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromLogbook");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Stand du Lac" << true << "Stand du Lac";
    QTest::newRow("accents") << "Épreuve à 300 m" << true << "Épreuve à 300 m";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("formula =") << "=1+1" << true << "'=1+1";
    QTest::newRow("formula +") << "+33 6" << true << "'+33 6";
    QTest::newRow("formula -") << "-2+3" << true << "'-2+3";
    QTest::newRow("formula @") << "@SUM(A1)" << true << "'@SUM(A1)";
    QTest::newRow("formula after tab") << "\t=1" << true << "'\t=1";
    // The apostrophe comes first, and the carriage return then forces quotes around the whole
    // field.
    QTest::newRow("formula after carriage return") << "\r=1" << true << "\"'\r=1\"";
    QTest::newRow("formula with separator") << "=A1;B1" << true << "\"'=A1;B1\"";
    QTest::newRow("equals inside") << "a=b" << true << "a=b";
    QTest::newRow("our negative number stays a number") << "-1,40" << false << "-1,40";
    QTest::newRow("separator") << "a;b" << true << "\"a;b\"";
    QTest::newRow("quotes doubled") << "dit \"bien\"" << true << "\"dit \"\"bien\"\"\"";
    QTest::newRow("line break kept") << "ligne 1\nligne 2" << true << "\"ligne 1\nligne 2\"";
    QTest::newRow("CRLF kept") << "ligne 1\r\nligne 2" << true << "\"ligne 1\r\nligne 2\"";
    QTest::newRow("edge spaces kept") << " 300 m " << true << "\" 300 m \"";
    QTest::newRow("space at the end only kept") << "300 m " << true << "\"300 m \"";
    QTest::newRow("comma quoted for readers that split on it")
        << "Vent faible,=2+2" << true << "\"Vent faible,=2+2\"";
}

void TestSessionsExport::fieldsAreNeutralisedAndQuoted() {
    QFETCH(QString, text);
    QFETCH(bool, fromLogbook);
    QFETCH(QString, field);
    QCOMPARE(CsvWriter::field(text, fromLogbook), field);
    // And a spreadsheet reads back what was stored (less the neutralising apostrophe).
    const QList<QStringList> records = Csv::parse(field.toUtf8() + "\r\n");
    QCOMPARE(records.size(), 1);
    QCOMPARE(
        records.first(),
        QStringList{field.startsWith("\"'") || field.startsWith('\'') ? QString(text).prepend('\'') : text});
}

void TestSessionsExport::csvReadsBackAsTheView_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("amounts");
    // Amounts follow the default locale: a decimal comma in French, a point in English.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringList{"3,50", "8,75", "-1,40"};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << QStringList{"3.50", "8.75", "-1.40"};
}

void TestSessionsExport::csvReadsBackAsTheView() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, amounts);
    QLocale::setDefault(locale);
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const ExportLogbook fixture(path);
    // The scored session ends with its total, in the locale's numbers.
    Fixtures::exec(path, "INSERT INTO T_SCORES (F_idsession, F_serie, F_points) SELECT F_idx, 1, 98.5 "
                         "FROM T_SESSIONS WHERE F_resultat LIKE 'Série 1%'; "
                         "INSERT INTO T_SCORES (F_idsession, F_serie, F_points) SELECT F_idx, 2, 97 "
                         "FROM T_SESSIONS WHERE F_resultat LIKE 'Série 1%';");
    // Two scores, 98.5 and 97, were attached just above to the session whose result starts with
    // "Série 1"; their total, 195.5, is the last cell of that row.
    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(path));
    views.loadSessions(fixture.sako, Periods::All, true, Clock::today());
    const SessionsModel& view = views.sessions();
    QCOMPARE(view.rowCount(), 3);
    // Progression::totals gives the per-session totals that writeCsv prints in the Total column.
    const QHash<int, double> totals = Progression::totals(dm.query());

    const QString output = dir.filePath("vue.csv");
    QVERIFY(SessionsExport::writeCsv(output, {{QStringLiteral("SAKO - TRG 42"), &view, &totals}}, false));
    const QByteArray bytes = readAll(output);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // In the raw bytes, the place text with quotes and a separator is written quoted, with its
    // quotes doubled.
    QVERIFY(bytes.contains("\"Stand \"\"Les Pins\"\"; nord\";"));
    QVERIFY(bytes.endsWith("\r\n"));

    const QList<QStringList> records = Csv::parse(bytes);
    QCOMPARE(records.size(), 4);
    // The header is the view's own titles followed by the three extra columns.
    QCOMPARE(records.at(0), (SessionsModel::titles() + QStringList{"Montant", "Résultat", "Total"}));
    // Formula-like texts, the HYPERLINK in the place column, the @SUM result and the ammunition
    // text beginning with a minus, come back with the apostrophe. kHostile comes back unchanged.
    const QStringList expected[] = {
        {view.text(0, 0), "Stand \"Les Pins\"; nord", "'=HYPERLINK(\"http://x\";\"y\")", "'-LAPUA - Scénar",
         "10", "X", "", "", "", amounts.at(0), "Série 1 : 98\nSérie 2 : 97",
         locale.language() == QLocale::French ? "195,5" : "195.5"},
        {view.text(1, 0), kHostile, "", "'-LAPUA - Scénar", "25", "", "X", "", "", amounts.at(1), "'@SUM(1)",
         ""},
        {view.text(2, 0), "", "", "'-LAPUA - Scénar", "-4", "", "", "", "", amounts.at(2), "", ""},
    };
    for (int r = 0; r < 3; ++r)
        QCOMPARE(records.at(r + 1), expected[r]);
    // The first data row is the 5 March 2026 session, in the short date form of Formats.
    QCOMPARE(records.at(1).at(0), Formats::shortDate(QDate(2026, 3, 5)));
}

void TestSessionsExport::csvOfSeveralWeaponsNamesEachRow() {
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const ExportLogbook fixture(path);
    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(path));
    SessionsModel sako, anschutz;
    // The first weapon is read with no period bound. The second is read only from 1 January to 1
    // February.
    sako.setRows(views.readSessions(fixture.sako, std::nullopt, true));
    anschutz.setRows(
        views.readSessions(fixture.anschutz, Periods::Range{QDate(2026, 1, 1), QDate(2026, 2, 1)}, true));
    const QList<QStringList> records =
        Csv::parse(SessionsExport::csv({{"SAKO - TRG 42", &sako}, {"=ANSCHÜTZ - 1907", &anschutz}}, true));
    // One header plus three and one rows. Each row has 13 columns: "Arme" in front of the 12 of
    // the single-weapon export.
    QCOMPARE(records.size(), 5);
    QCOMPARE(records.at(0).first(), QStringLiteral("Arme"));
    QCOMPARE(records.at(0).size(), 13);
    QStringList weapons;
    for (int r = 1; r < records.size(); ++r) {
        QCOMPARE(records.at(r).size(), 13);
        weapons << records.at(r).first();
    }
    // Weapon names are neutralised too: the name starting with = is written with an apostrophe.
    QCOMPARE(weapons, (QStringList{"SAKO - TRG 42", "SAKO - TRG 42", "SAKO - TRG 42", "'=ANSCHÜTZ - 1907"}));
    // Index 5 is the shots column, one to the right of where the single-weapon rows hold 10, 25
    // and -4; the second weapon's session there has 60.
    QCOMPARE(records.at(4).at(5), QStringLiteral("60"));
}

void TestSessionsExport::pdfPrintsLogbookTextsAsTyped() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const ExportLogbook fixture(path);
    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(path));
    views.loadSessions(fixture.sako, Periods::All, true, Clock::today());
    views.loadWeaponStatistics(fixture.sako);
    views.computeViewStatistics();
    const QString output = dir.filePath("vue.pdf");
    QString error;
    // The title mixes markup-like tags, an ampersand and kHostile; on failure, the error text is
    // shown by QVERIFY2.
    QVERIFY2(SessionsExport::writePdf(
                 output, {"SAKO <b>TRG</b> & " + kHostile, "Tout", &views.sessions(), &views.statistics()},
                 &error),
             qPrintable(error));
    QVERIFY(readAll(output).startsWith("%PDF"));
    const QString text = PdfText::read(output);
    // The title must read back literally, tags included, so it is printed as text rather than
    // markup. The total amount is 3,50 + 8,75 - 1,40 = 10,85.
    for (const QString& expected :
         {QString("SAKO <b>TRG</b> & " + kHostile), QString("Période : Tout"), kHostile,
          QString("Nettoyage MDS"), QString("-LAPUA - Scénar"), QString("8,75"), QString("Statistiques"),
          QString("Nombre total de Tirs de la vue"), QString("Montant total en munitions de la vue : 10,85"),
          QString("Page 1 sur 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + " missing from: " + text));
}

void TestSessionsExport::pdfNumbersEveryPage() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const int weapon = Fixtures::addArme(path, {});
    // A recursive query adds 150 sessions, on the days after 1 January 2025 with i shots each,
    // enough to need several pages.
    Fixtures::exec(
        path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                             "INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs) SELECT %1 + i, %2, i FROM n")
                  .arg(Fixtures::julianDay(QDate(2025, 1, 1)))
                  .arg(weapon));
    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(path));
    views.loadSessions(weapon, Periods::All, true, Clock::today());
    const QString output = dir.filePath("longue.pdf");
    // The report has no statistics, so only the sessions table fills the pages.
    const SessionsExport::Report report{"SAKO - TRG 42", "Tout", &views.sessions(), nullptr};
    QVERIFY(SessionsExport::writePdf(output, report));
    const QString text = PdfText::read(output);
    // The last footer in the text names the page count; it must be "Page N sur N" with N above 1.
    const QRegularExpressionMatch last = QRegularExpression("Page (\\d+) sur (\\d+)$").match(text.trimmed());
    QVERIFY2(last.hasMatch(), qPrintable(text.right(200)));
    const int pages = last.captured(2).toInt();
    QVERIFY(pages > 1);
    QCOMPARE(last.captured(1).toInt(), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString footer = QStringLiteral("Page %1 sur %2").arg(page).arg(pages);
        QVERIFY2(text.contains(footer), qPrintable(footer));
    }
    // Every row is printed once, the last one too.
    QVERIFY(text.contains(Formats::shortDate(QDate(2025, 1, 1).addDays(150))));
    // The preview of a page is cut as the PDF is: an A4 landscape sheet for each printed page,
    // with ink on it, and none past the last.
    for (const int page : {0, pages - 1}) {
        // Checks the first and last page. The width to height ratio, scaled by 210, must round to
        // 297, and some pixel must be darker than gray 128.
        const QByteArray which = "page " + QByteArray::number(page);
        const QImage image = SessionsExport::pdfPageImage(report, page, 50);
        QVERIFY2(!image.isNull(), which);
        QCOMPARE(qRound(image.width() * 210.0 / image.height()), 297);
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
        QVERIFY2(ink, which);
    }
    // Page indexes start at 0, so index pages is one past the last page and yields a null image.
    QVERIFY(SessionsExport::pdfPageImage(report, pages, 50).isNull());
}

void TestSessionsExport::documentLoadsNoResource() {
    QTemporaryDir dir;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("pixel.png")));
    const QUrl url = QUrl::fromLocalFile(dir.filePath("pixel.png"));
    // The image and stylesheet point at a real local file, yet the document must return no
    // resource for either kind.
    PrintDocument document;
    document.setHtml(QStringLiteral("<p>avant</p><img src=\"%1\"><link rel=\"stylesheet\" href=\"%1\">")
                         .arg(url.toString()));
    QVERIFY(!document.resource(QTextDocument::ImageResource, url).isValid());
    QVERIFY(!document.resource(QTextDocument::StyleSheetResource, url).isValid());
}

QTEST_MAIN(TestSessionsExport)
#include "tst_sessionsexport.moc"
