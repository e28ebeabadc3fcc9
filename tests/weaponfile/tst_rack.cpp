// SPDX-License-Identifier: GPL-3.0-or-later
// The rack: weapons grouped by category, those handed on apart, authorisations shown, limits
// typed by the user; its CSV and both PDFs read back.
#include "data/Database.h"
#include "data/Formats.h"
#include "data/PrintDocument.h"
#include "documents/Documents.h"
#include "register/Authorisation.h"
#include "support/Csv.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/PdfText.h"
#include "weaponfile/RackPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// The text of a PDF with its blanks as plain spaces: the thousands' blank is read back as one.
QString spaced(QString text) {
    // Both U+202F (narrow no-break space) and U+00A0 (no-break space) become a plain space.
    // Expected amounts such as "2 500,00 €" can then be written with ordinary spaces, whichever
    // blank the formatter and pdftotext produce.
    return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
}

// Builds an in-memory PNG of 300×200 dark blue pixels. It is stored as the Sako's photo, so the
// insurance PDF has an image to embed and readPhotos has something to scale.
QByteArray png() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Every test starts from the logbook built by init(): four weapons, three files, one authorisation
// and one photo. cleanup() hands the fixture to tearDownThenCheck after each test, so no test sees
// another's writes.
class TestRack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected strings are French: "700,50", "01/01/2027" and "Catégorie B". They only match
    // once the French locale is in force for the whole run.
    void initTestCase() { useFrenchLocale(); }
    void init();
    void cleanup() { tearDownThenCheck(f_); }

    void weaponsAreGroupedByCategory();
    void anOldLogbookGivesItsWeaponsUnchanged();
    void csvListsEveryWeapon();
    void pdfsReadBack();
    void limitsAreEmptyUntilTyped();
    void aCountAtItsLimitIsNotOverIt_data();
    void aCountAtItsLimitIsNotOverIt();
    void nothingIsCutAcrossLinesOrPages();
    void aDrawnPhotoPrintsNothingItNames();

private:
    // Writes one WeaponFile for the given weapon id inside an Update write. A failed write is
    // recorded by QVERIFY, which returns from save() only, so the calling test still goes on.
    void save(int weapon, const WeaponFile& file) {
        QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(),
                                  [&](Query& q) { file.save(q, weapon); }));
    }

    std::unique_ptr<LogbookFixture<>> f_;
    // Weapon ids set by init(). They are -1 until then. sold_ is the one whose file carries a
    // handing-on date.
    int sako_ = -1, cz_ = -1, hostile_ = -1, sold_ = -1;
};

// Weapons are added to the file at f_->path before the logbook is opened, then their files are
// written through the open logbook. The Sako goes in C, the CZ in B, and the MAS in D with a
// handing-on date and buyer. The hostile weapon gets no file and lands in the Unknown group. Its
// make holds a spreadsheet formula and HTML markup, for the CSV and PDF checks.
void TestRack::init() {
    f_ = std::make_unique<LogbookFixture<>>();
    sako_ = Fixtures::addArme(f_->path, {});
    cz_ = Fixtures::addArme(f_->path, {"CZ", "75"});
    hostile_ = Fixtures::addArme(f_->path, {"=HYPERLINK(\"x\")", "<b>Glock</b> & Co"});
    sold_ = Fixtures::addArme(f_->path, {"MAS", "36"});
    QVERIFY(f_->open());
    WeaponFile file;
    file.categorie = QStringLiteral("C 1° b)");
    file.numserie = QStringLiteral("SER-SAKO-1");
    file.refrga = QStringLiteral("AJ526");
    file.statutsia = QStringLiteral("C");
    file.prixachat = 2500;
    file.valeur = 2000;
    save(sako_, file);
    // Reset to a default WeaponFile so that none of the Sako's fields (reference, status, value)
    // carry over to the CZ. The same reset is repeated before the MAS.
    file = WeaponFile();
    file.categorie = QStringLiteral("B 1°");
    file.numserie = QStringLiteral("SER-CZ-2");
    file.prixachat = 700.5;
    save(cz_, file);
    file = WeaponFile();
    file.categorie = QStringLiteral("D");
    file.numserie = QStringLiteral("SER-MAS-3");
    file.datecession = QDate(2025, 6, 1);
    file.cessionnaire = QStringLiteral("M. Durand");
    file.valeur = 999;
    save(sold_, file);
    // A single Insert write carries both the CZ's authorisation, running 2022-01-01 to 2027-01-01,
    // and the Sako's PNG photo.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
        Authorisation a;
        a.libelle = QStringLiteral("Autorisation préfecture n° 12");
        a.idarme = cz_;
        a.datedebut = DateValue::fromDate(QDate(2022, 1, 1));
        a.datefin = DateValue::fromDate(QDate(2027, 1, 1));
        a.insert(q);
        Document photo;
        photo.weapon = sako_;
        photo.kind = QStringLiteral("photo");
        photo.name = QStringLiteral("sako.png");
        photo.mime = QStringLiteral("image/png");
        Documents::add(q, photo, png());
    }));
}

// heldCount() is 3: the Sako, the CZ and the hostile weapon. The MAS is counted only in handedOn.
// By index, held[0] is empty, held[1] holds the CZ with its authorisation label and end date,
// held[2] holds the Sako, and held[3] is empty because its only weapon was handed on.
void TestRack::weaponsAreGroupedByCategory() {
    const Rack rack = Rack::read(f_->logbook.query());
    QCOMPARE(rack.heldCount(), 3);
    QVERIFY(rack.held[0].lines.empty());
    QCOMPARE(int(rack.held[1].lines.size()), 1);
    QCOMPARE(rack.held[1].lines[0].weapon, cz_);
    QCOMPARE(rack.held[1].lines[0].authorisation, QStringLiteral("Autorisation préfecture n° 12"));
    QCOMPARE(rack.held[1].lines[0].authorisationEnd, QDate(2027, 1, 1));
    QCOMPARE(rack.held[2].lines[0].weapon, sako_);
    QVERIFY(rack.held[3].lines.empty()); // the weapon of category D was handed on
    QCOMPARE(rack.held[Rack::Unknown].lines[0].weapon, hostile_);
    QCOMPARE(int(rack.handedOn.size()), 1);
    QCOMPARE(rack.handedOn[0].file.cessionnaire, QStringLiteral("M. Durand"));
}

// The logbook is stripped back to a file without the three tables, and its bytes are recorded.
// Then read() and readPhotos() run on it. All four weapons fall into Unknown, nothing is handed
// on, and the file comes back byte for byte. Reading an old logbook therefore creates no table and
// writes nothing.
void TestRack::anOldLogbookGivesItsWeaponsUnchanged() {
    f_->logbook.close();
    Fixtures::exec(f_->path,
                   "DROP TABLE T_FICHES; DROP TABLE T_DOCUMENTS; DROP TABLE T_AUTORISATIONS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(f_->path);
    QVERIFY(f_->open());
    Rack rack = Rack::read(f_->logbook.query());
    rack.readPhotos(f_->logbook.query(), QSize(100, 100));
    QCOMPARE(int(rack.held[Rack::Unknown].lines.size()), 4);
    QVERIFY(rack.handedOn.empty());
    f_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(f_->path), before);
}

// A UTF-8 BOM is followed by five rows: the header, one row per held weapon (B: CZ, C: Sako, then
// the Unknown hostile weapon) and one row for the handed-on MAS. The header and data rows have the
// same number of columns. The CZ's 700.5 is written "700,50" and its authorisation end
// "01/01/2027".
void TestRack::csvListsEveryWeapon() {
    const QByteArray bytes = RackPrint::csv(Rack::read(f_->logbook.query()));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = Csv::parse(bytes.mid(3));
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0].first(), QStringLiteral("Groupe"));
    QCOMPARE(rows[0].size(), rows[1].size());
    QCOMPARE(rows[1][0], QStringLiteral("Catégorie B"));
    QVERIFY(rows[1].contains(QStringLiteral("700,50")));
    QVERIFY(rows[1].contains(QStringLiteral("01/01/2027")));
    // A stored text a spreadsheet would take for a formula is kept as text.
    QVERIFY(rows[3][1].startsWith(QStringLiteral("'=HYPERLINK")));
    QCOMPARE(rows[4][0], QStringLiteral("Armes cédées"));
    QVERIFY(rows[4].contains(QStringLiteral("M. Durand")));
}

// The limits are B = 0 and C = 12. B's one weapon is over 0 and gets the warning, C's one weapon
// under 12 does not, and D has no limit, so only its count shows. "<b>Glock</b> & Co" must read
// back literally, so the markup is printed as text and not interpreted.
void TestRack::pdfsReadBack() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    Rack rack = Rack::read(f_->logbook.query());
    RackLimits limits;
    limits.limits[1] = 0;
    limits.limits[2] = 12;
    const QString state = f_->filePath(QStringLiteral("etat.pdf"));
    QString error;
    QVERIFY2(RackPrint::writeRackPdf(state, rack, limits, QDate(2026, 3, 1), &error), qPrintable(error));
    const QString text = PdfText::read(state);
    for (const char* expected : {"État du râtelier", "Imprimé le 01/03/2026 : 3 armes détenues.",
                                 "Catégorie B : 1 arme sur 0 — au-delà de la limite saisie",
                                 "Catégorie C : 1 arme sur 12", "Catégorie D : 0 arme", "SER-SAKO-1", "AJ526",
                                 "SER-CZ-2", "<b>Glock</b> & Co", "Armes cédées", "SER-MAS-3", "01/06/2025"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

    // Photos are only loaded by readPhotos(), not by read(). The Sako (held[2]) gets its single
    // PNG back at the size asked for.
    rack.readPhotos(f_->logbook.query(), QSize(160, 120));
    QCOMPARE(int(rack.held[2].lines[0].photos.size()), 1);
    const QString insurance = f_->filePath(QStringLiteral("assurance.pdf"));
    QVERIFY2(RackPrint::writeInsurancePdf(insurance, rack, QDate(2026, 3, 1), &error), qPrintable(error));
    const QString printed = spaced(PdfText::read(insurance));
    QVERIFY(printed.contains(QStringLiteral("Inventaire pour l'assureur")));
    QVERIFY(printed.contains(QStringLiteral("Total")));
    // The thousands apart: "2 500,00 €".
    for (const char* amount : {"2 500,00 €", "700,50 €", "3 200,50 €", "2 000,00 €"})
        QVERIFY2(printed.contains(QString::fromUtf8(amount)), qPrintable(printed));
    QVERIFY(!printed.contains(QStringLiteral("SER-MAS-3"))); // handed on: no longer insured
    QFile file(insurance);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw PDF bytes must contain an image object, so the Sako's photo is embedded in the
    // insurance PDF.
    QVERIFY(file.readAll().contains("/Subtype /Image"));
}

// With no configuration file, every limit is empty. Then B = 3 and C = 0 are written, 0 being kept
// apart from "no limit". A LimiteD=5 is appended under a section other than the one write() used.
// Reading back gives only 3 and 0, and D stays empty, so a key of the same name in another section
// is not taken.
void TestRack::limitsAreEmptyUntilTyped() {
    const QString config = f_->filePath(QStringLiteral("Carnetir.cfg"));
    RackLimits limits = RackLimits::read(config);
    for (const auto& limit : limits.limits)
        QVERIFY(!limit);
    limits.limits[1] = 3;
    limits.limits[2] = 0;
    QVERIFY(limits.write(config));
    QFile file(config);
    QVERIFY(file.open(QIODevice::Append));
    file.write("\n[Other]\nLimiteD=5\n");
    file.close();
    const RackLimits read = RackLimits::read(config);
    QVERIFY(!read.limits[0]);
    QCOMPARE(read.limits[1], std::optional<int>(3));
    QCOMPARE(read.limits[2], std::optional<int>(0));
    QVERIFY(!read.limits[3]);
}

// The CZ is B's only weapon, so its count is 1. A limit of 2 is under it, a limit of 1 is equal to
// it and gets no warning, and only 0 is over and gets the warning text.
void TestRack::aCountAtItsLimitIsNotOverIt_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::newRow("under") << 2 << "Catégorie B : 1 arme sur 2";
    QTest::newRow("at") << 1 << "Catégorie B : 1 arme sur 1";
    QTest::newRow("over") << 0 << "Catégorie B : 1 arme sur 0 — au-delà de la limite saisie";
}

// Only index 1, the CZ's category B, is given a limit. countText() is asked for that index alone.
void TestRack::aCountAtItsLimitIsNotOverIt() {
    QFETCH(int, limit);
    QFETCH(QString, text);
    RackLimits limits;
    limits.limits[1] = limit;
    QCOMPARE(Rack::read(f_->logbook.query()).countText(1, limits), text);
}

// Serial numbers, makes and amounts each on one line, however long; a row of the table never
// begins on one page and ends on the next.
void TestRack::nothingIsCutAcrossLinesOrPages() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    // The same B file is given to 60 new weapons, each with a long make and a numbered model.
    // Their long serial and six-figure price are meant to wrap unless kept on one line, and 60
    // rows are meant to span pages.
    WeaponFile file;
    file.categorie = QStringLiteral("B 1°");
    file.numserie = QStringLiteral("WBA-1234567-XYZ-2026-000123-FR");
    file.prixachat = 118760.39;
    file.valeur = 1250.5;
    for (int i = 0; i < 60; ++i) {
        const int weapon =
            Fixtures::addArme(f_->path, {"HECKLER & KOCH GMBH OBERNDORF", QString("MR308 A3 %1").arg(i)});
        save(weapon, file);
    }
    const Rack rack = Rack::read(f_->logbook.query());
    const QString insurance = f_->filePath(QStringLiteral("assurance.pdf"));
    const QString state = f_->filePath(QStringLiteral("etat.pdf"));
    QString error;
    QVERIFY2(RackPrint::writeInsurancePdf(insurance, rack, QDate(2026, 3, 1), &error), qPrintable(error));
    QVERIFY2(RackPrint::writeRackPdf(state, rack, RackLimits(), QDate(2026, 3, 1), &error),
             qPrintable(error));
    // The serial and "make model" text must each be found unbroken in both PDFs. pdftotext would
    // split a value wrapped onto two lines.
    for (const QString& pdf : {insurance, state}) {
        const QString text = PdfText::read(pdf);
        QVERIFY2(text.contains(QStringLiteral("WBA-1234567-XYZ-2026-000123-FR")), qPrintable(pdf));
        QVERIFY2(text.contains(QStringLiteral("HECKLER & KOCH GMBH OBERNDORF MR308 A3 59")), qPrintable(pdf));
    }
    const QString printed = spaced(PdfText::read(insurance));
    QVERIFY2(printed.contains(QStringLiteral("118 760,39 €")), qPrintable(printed));
    // The total of 60 weapons and the others: seven figures on one line.
    QVERIFY2(printed.contains(QStringLiteral("7 128 823,90 €")), qPrintable(printed));
    for (const char* title : {"Calibre", "Acquisition", "N° de série", "Prix d'achat"})
        QVERIFY2(printed.contains(QString::fromUtf8(title)), title);

    // Laid out as printed: every cell of a row on the same page.
    PrintDocument document;
    // The rack state HTML is laid out by PrintDocument exactly as it would be printed, in
    // landscape. The check runs inside measureAsPrinted, while that layout is in place.
    document.setHtml(RackPrint::rackHtml(rack, RackLimits(), QDate(2026, 3, 1)));
    document.measureAsPrinted(
        [&] {
            const qreal page = document.pageSize().height();
            // Pages are taken as stacked at multiples of the page height, so y / height gives the
            // page index. For example, with a height of 500, y = 1210 is page 2.
            const auto pageOf = [&](qreal y) { return int(y / page); };
            // Distinct tables are found by walking every block and keeping each new table a block
            // belongs to. A table appears once however many blocks it has.
            QList<const QTextTable*> tables;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                if (const QTextTable* table = QTextCursor(block).currentTable();
                    table && !tables.contains(table))
                    tables << table;
            int rows = 0;
            for (const QTextTable* table : tables)
                for (int r = 0; r < table->rows(); ++r, ++rows) {
                    QSet<int> pages;
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        const QAbstractTextDocumentLayout* layout = document.documentLayout();
                        pages << pageOf(layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                        // The bottom is nudged up by 0.01 so that a cell ending exactly on a page
                        // boundary counts on the page above, not the next one.
                        pages << pageOf(
                            layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom() - 0.01);
                    }
                    QVERIFY2(pages.size() == 1, qPrintable(QStringLiteral("row %1").arg(r)));
                }
            // There are over 60 rows in all: the 60 added weapons plus the fixture's weapons and
            // any header rows. This shows the loop really walked the tables.
            QVERIFY(rows > 60);
        },
        QPageLayout::Landscape);
}

// A photo kept as a drawing that names a picture of the disk: the inventory prints the drawing,
// never that picture.
void TestRack::aDrawnPhotoPrintsNothingItNames() {
    // A red PNG is saved on disk and named twice in an SVG, once through xlink:href and once
    // through href, over a white rectangle. The SVG is stored as the CZ's photo. If either
    // reference were followed, red pixels would appear in the drawn photo.
    const QString picture = f_->filePath(QStringLiteral("chez-moi.png"));
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"120\" height=\"90\"><rect width=\"120\" height=\"90\" fill=\"white\"/>"
        "<image width=\"120\" height=\"90\" xlink:href=\"" +
        picture.toUtf8() + "\"/><image width=\"120\" height=\"90\" href=\"" + picture.toUtf8() + "\"/></svg>";
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
        Document photo;
        photo.weapon = cz_;
        photo.kind = QStringLiteral("photo");
        photo.name = QStringLiteral("plan.svg");
        photo.mime = QStringLiteral("image/svg+xml");
        Documents::add(q, photo, svg);
    }));
    Rack rack = Rack::read(f_->logbook.query());
    // The SVG is rasterised at the requested size. Every pixel is then checked against pure red,
    // and the first red one is reported by its coordinates.
    rack.readPhotos(f_->logbook.query(), QSize(240, 180));
    const std::vector<QImage>& photos = rack.held[1].lines[0].photos;
    QCOMPARE(int(photos.size()), 1);
    const QImage image = photos[0].convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(QColor(image.pixel(x, y)) != QColor(Qt::red),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

QTEST_MAIN(TestRack)
#include "tst_rack.moc"
