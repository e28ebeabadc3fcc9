// SPDX-License-Identifier: GPL-3.0-or-later
// The rack: weapons grouped by category, those handed on apart, authorisations shown, limits
// typed by the user; its CSV and both PDFs read back.
#include "data/Database.h"
#include "data/Formats.h"
#include "documents/Documents.h"
#include "register/Authorisation.h"
#include "support/Csv.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/PdfText.h"
#include "weaponfile/RackPrint.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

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

class TestRack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFrenchLocale(); }
    void init();
    void cleanup() { tearDownThenCheck(f_); }

    void weaponsAreGroupedByCategory();
    void anOldLogbookGivesItsWeaponsUnchanged();
    void csvListsEveryWeapon();
    void pdfsReadBack();
    void limitsAreEmptyUntilTyped();

private:
    void save(int weapon, const WeaponFile& file) {
        QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(),
                                  [&](Query& q) { file.save(q, weapon); }));
    }

    std::unique_ptr<LogbookFixture<>> f_;
    int sako_ = -1, cz_ = -1, hostile_ = -1, sold_ = -1;
};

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

    rack.readPhotos(f_->logbook.query(), QSize(160, 120));
    QCOMPARE(int(rack.held[2].lines[0].photos.size()), 1);
    const QString insurance = f_->filePath(QStringLiteral("assurance.pdf"));
    QVERIFY2(RackPrint::writeInsurancePdf(insurance, rack, QDate(2026, 3, 1), &error), qPrintable(error));
    const QString printed = PdfText::read(insurance);
    QVERIFY(printed.contains(QStringLiteral("Inventaire pour l'assureur")));
    QVERIFY(printed.contains(QStringLiteral("Total")));
    for (double amount : {2500.0, 700.5, 3200.5, 2000.0})
        QVERIFY2(printed.contains(Formats::fixed(amount, 2) + QStringLiteral(" €")), qPrintable(printed));
    QVERIFY(!printed.contains(QStringLiteral("SER-MAS-3"))); // handed on: no longer insured
    QFile file(insurance);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("/Subtype /Image"));
}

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

QTEST_MAIN(TestRack)
#include "tst_rack.moc"
