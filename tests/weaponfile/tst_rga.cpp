// SPDX-License-Identifier: GPL-3.0-or-later
// The national weapons reference offline: the export read in either encoding, with or without a
// byte-order mark, quoted fields, columns by name, missing or short lines; the reference file
// replaced only when complete; the search as one types, and a damaged reference that says so.
#include "data/Database.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "weaponfile/RgaReference.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

// The export's 36 column titles, separated by semicolons and ended with CRLF like the official
// file. It is reused as the header of every generated export.
const QByteArray kHeader =
    "referenceRGA;famille;typeArme;marque;modele;fabricant;paysFabricant;modeFonctionnement;"
    "systemeAlimentation;longueurArme;capaciteHorsChambre;capaciteChambre;calibreCanonUn;"
    "modePercussionCanonUn;typeCanonUn;longueurCanonUn;calibreCanonDeux;modePercussionCanonDeux;"
    "typeCanonDeux;longueurCanonDeux;calibreCanonTrois;modePercussionCanonTrois;typeCanonTrois;"
    "longueurCanonTrois;calibreCanonQuatre;modePercussionCanonQuatre;typeCanonQuatre;"
    "longueurCanonQuatre;armeSemiAutoApparenceArmeAuto;designation_commerciale;classementFrancais;"
    "classementEuropeen;prototype;visible;dateCreaRGA;dateMajRGA\r\n";

// A line of the export with its 36 fields; `categorie` is written as the caller encodes it.
QByteArray line(const QByteArray& ref, const QByteArray& marque, const QByteArray& modele,
                const QByteArray& calibre, const QByteArray& categorie,
                const QByteArray& date = "02/11/2019") {
    // Fields follow kHeader's order. Calibre is calibreCanonUn, the 13th field. Category is
    // classementFrancais, then come "C", "non", "oui", and the same date in both date columns.
    return ref + ";EPAULE;CARABINE;" + marque + ";" + modele +
           ";DANZIG (ARSENAL);ALLEMAGNE;A REPETITION MANUELLE;MAGASIN;1110;5;0;" + calibre +
           ";ANNULAIRE;RAYE;600;;;;;;;;;;;;;non;;" + categorie + ";C;non;oui;" + date + ";" + date + "\r\n";
}

// The sample in UTF-8: the degree sign and accented makes are where encodings differ.
QByteArray sampleUtf8() {
    // Three full lines, a line cut after five fields, a line with an empty reference and a blank
    // line. The import counts 4 models and 1 skipped, so the empty line is not counted as skipped.
    // The CZ model field is quoted, holding a semicolon and doubled quotes.
    return kHeader + line("AJ526", "MAUSER", "KARABINER 98 K", "22 LONG RIFLE", "C 1° b)") +
           line("BK100", "FÉG", "PA-63", "9 MM MAKAROV", "B 1°", "15/06/2021") +
           line("CZ750", "CESKA ZBROJOVKA", "\"75 ; \"\"SP-01\"\"\"", "9X19", "B 1°") +
           // A line cut short after the model: what follows reads as empty.
           "DD001;EPAULE;FUSIL;BÉRETTA;SILVER PIGEON\r\n" +
           // No reference: left out.
           ";POING;PISTOLET;INCONNU;X;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n" + "\r\n";
}

struct Imported {
    RgaReference::ImportResult result;
    QString path;
};

} // namespace

// Each test gets a fresh temporary directory. The reference lives in its "data" subdirectory,
// which nothing in the tests creates, so a successful import has made it.
class TestRga : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFrenchLocale(); }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void encodings_data();
    void encodings();
    void encodingsAtEveryOffset();
    void columnsAreFoundByName();
    void aFailedImportKeepsThePreviousReference();
    void searchIgnoresCaseAccentsAndOperators();
    void calibresMatchHoweverWritten_data();
    void calibresMatchHoweverWritten();
    void titlesMatchWithoutCase();
    void whatIsNotAnExportIsSaid();
    void aFileLargerThanAnyExportIsRefusedUnread();
    void aCancelledImportKeepsThePreviousReference();
    void resultsComeInMakeModelAndReferenceOrder();
    void sixtyThousandLines();
    void aDamagedReferenceSaysSo();

private:
    // Returns an empty path if the file cannot be written fully. The import is then given an empty
    // path and fails on its own, rather than reading a partial file.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    QString reference() const { return dir_->filePath(QStringLiteral("data/referentiel-rga.sqlite")); }
    // The name matters: the export date is taken from it when it holds one. For example,
    // "export-catalogue-20251130.csv" gives 2025-11-30.
    RgaReference::ImportResult import(const QString& name, const QByteArray& bytes) {
        return RgaReference::import(write(name, bytes), reference());
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestRga::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const QByteArray utf8 = sampleUtf8();
    // The sample's degree sign and É exist in Latin-1, so this conversion is lossless and gives
    // the single-byte form of the same export.
    const QByteArray latin1 = QString::fromUtf8(utf8).toLatin1();
    QTest::newRow("Latin-1, the official file") << latin1 << int(RgaReader::Encoding::Windows1252);
    QTest::newRow("UTF-8") << utf8 << int(RgaReader::Encoding::Utf8);
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + utf8
                                    << int(RgaReader::Encoding::Utf8WithBom);
    QTest::newRow("UTF-8, LF only") << QByteArray(utf8).replace("\r\n", "\n")
                                    << int(RgaReader::Encoding::Utf8);
}

// The lines carry dates 02/11/2019 and 15/06/2021, yet the export date is 2025-11-30 from the file
// name, so the name wins over the lines. "mauser 98" finds AJ526 only, with each word matched in a
// different field (make, model).
void TestRga::encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QCOMPARE(int(RgaReader::detect(bytes)), encoding);
    const RgaReference::ImportResult result = import(QStringLiteral("export-catalogue-20251130.csv"), bytes);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.info.models, 4);
    QCOMPARE(result.skipped, 1);
    QCOMPARE(result.info.exportDate, QDate(2025, 11, 30));

    const RgaReference::Info info = RgaReference::info(reference());
    QVERIFY(info.present);
    QCOMPARE(info.models, 4);
    QCOMPARE(info.exportDate, QDate(2025, 11, 30));
    QCOMPARE(info.source, QStringLiteral("export-catalogue-20251130.csv"));

    RgaReference::Search search(reference());
    std::vector<RgaWeaponModel> found = search.find(QStringLiteral("mauser 98"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found[0].reference, QStringLiteral("AJ526"));
    QCOMPARE(found[0].type, QStringLiteral("CARABINE"));
    QCOMPARE(found[0].calibre, QStringLiteral("22 LONG RIFLE"));
    QCOMPARE(found[0].categorie, QStringLiteral("C 1° b)"));
    QCOMPARE(found[0].fabricant, QStringLiteral("DANZIG (ARSENAL)"));

    // A quoted field keeps its separator and its quotes.
    found = search.find(QStringLiteral("CZ750"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found[0].modele, QStringLiteral("75 ; \"SP-01\""));
    QCOMPARE(found[0].calibre, QStringLiteral("9X19"));

    // The short line is a model with what it gives.
    found = search.find(QStringLiteral("silver"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found[0].marque, QStringLiteral("BÉRETTA"));
    QVERIFY(found[0].calibre.isEmpty());
    QVERIFY(found[0].categorie.isEmpty());
}

// The text is read eight bytes at a time: a non-ASCII byte must be found wherever it falls.
void TestRga::encodingsAtEveryOffset() {
    // Lengths 1 to 40 and every offset put the one high byte at each position of an 8-byte chunk
    // and in every short tail. An ASCII run wrongly skipped in whole chunks would then miss it.
    // Each byte must be read as Windows-1252, and the UTF-8 result must itself be recognised as
    // UTF-8 and left unchanged.
    for (int length = 1; length <= 40; ++length) {
        for (int at = 0; at < length; ++at) {
            for (const unsigned char high : {0x80, 0xB0, 0xC9, 0xFF}) {
                QByteArray latin1(length, 'a');
                latin1[at] = char(high);
                // 0x80 is the euro in Windows-1252; the others are Latin-1's letters.
                QString text = QString::fromLatin1(latin1);
                text[at] = high == 0x80 ? QChar(0x20AC) : QChar(high);
                const QByteArray expected = text.toUtf8();
                RgaReader::Encoding found;
                QCOMPARE(RgaReader::toUtf8(latin1, &found), expected);
                QCOMPARE(int(found), int(RgaReader::Encoding::Windows1252));
                // The same text already in UTF-8 stays as it is.
                QCOMPARE(RgaReader::toUtf8(expected, &found), expected);
                QCOMPARE(int(found), int(RgaReader::Encoding::Utf8));
            }
        }
    }
    QByteArray all;
    // Every byte value 0–255 follows b % 11 'x's, so high bytes land at varied offsets. The whole
    // buffer must decode exactly as CsvText::decode does.
    for (int b = 0; b < 256; ++b)
        all += QByteArray(b % 11, 'x') + char(b);
    // Every byte value, each after a run of ASCII: the same as the text every CSV reader decodes.
    QCOMPARE(RgaReader::toUtf8(all), CsvText::decode(all).toUtf8());
}

// "copie.csv" holds no date, so the date comes from the dateMajRGA column. The later of 03/04/2024
// and 01/02/2025 (day first) gives 2025-02-01. The unknown column is ignored, and the absent
// calibre column gives an empty calibre.
void TestRga::columnsAreFoundByName() {
    // Columns in another order, one added, several missing; the date from the lines.
    const QByteArray bytes = "marque;nouvelleColonne;referenceRGA;modele;classementFrancais;dateMajRGA\n"
                             "SIG SAUER;x;AB123;P226;B 1°;03/04/2024\n"
                             "GLOCK;y;AB124;17;B 1°;01/02/2025\n";
    const RgaReference::ImportResult result = import(QStringLiteral("copie.csv"), bytes);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.info.exportDate, QDate(2025, 2, 1));
    RgaReference::Search search(reference());
    const std::vector<RgaWeaponModel> found = search.find(QStringLiteral("sig"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found[0].reference, QStringLiteral("AB123"));
    QCOMPARE(found[0].modele, QStringLiteral("P226"));
    QCOMPARE(found[0].categorie, QStringLiteral("B 1°"));
    QVERIFY(found[0].calibre.isEmpty());
}

// After a good import dated 2025-01-01 with 4 models come a file without referenceRGA, an empty
// file, a header with no lines and a path that does not exist. Each fails with an error text. The
// reference still holds the first import, and no ".import" file is left beside it.
void TestRga::aFailedImportKeepsThePreviousReference() {
    QVERIFY(import(QStringLiteral("export-catalogue-20250101.csv"), sampleUtf8()).ok);

    const struct {
        const char* name;
        QByteArray bytes;
    } failures[] = {
        {"no reference column", "marque;modele\nMAUSER;98\n"},
        {"empty file", ""},
        {"header only", kHeader},
    };
    for (const auto& failure : failures) {
        const RgaReference::ImportResult result = import(QStringLiteral("mauvais.csv"), failure.bytes);
        QVERIFY2(!result.ok, failure.name);
        QVERIFY2(!result.error.isEmpty(), failure.name);
    }
    QCOMPARE(import(QStringLiteral("mauvais.csv"), "marque;modele\nMAUSER;98\n").error,
             QStringLiteral("La colonne « referenceRGA » manque : ce fichier n'est pas un export du "
                            "Référentiel général des armes."));
    QVERIFY(!RgaReference::import(dir_->filePath(QStringLiteral("absent.csv")), reference()).ok);

    const RgaReference::Info info = RgaReference::info(reference());
    QCOMPARE(info.models, 4);
    QCOMPARE(info.exportDate, QDate(2025, 1, 1));
    QVERIFY(!QFile::exists(reference() + QStringLiteral(".import")));
}

// "danzig" matches the maker field of the three full lines. They come back sorted by make: CESKA
// ZBROJOVKA, FÉG, then MAUSER. DD001 has no maker and is not found. "9x19 mauser" finds nothing,
// because no single model has both words.
void TestRga::searchIgnoresCaseAccentsAndOperators() {
    QVERIFY(import(QStringLiteral("export.csv"), sampleUtf8()).ok);
    RgaReference::Search search(reference());
    const struct {
        const char* typed;
        QStringList references;
    } cases[] = {
        {"feg", {"BK100"}},
        {"FÉG pa", {"BK100"}},
        {"beretta", {"DD001"}},
        {"makarov", {"BK100"}},                  // calibre
        {"danzig", {"CZ750", "BK100", "AJ526"}}, // maker, sorted by make
        {"aj5", {"AJ526"}},                      // reference, as it is typed
        {"9x19 ceska", {"CZ750"}},               // every word required
        {"9x19 mauser", {}},
        {"\"*) OR NEAR(", {}}, // the query language's signs are no operators here
        {"   ", {}},
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const RgaWeaponModel& m : search.find(QString::fromUtf8(c.typed)))
            found << m.reference;
        QCOMPARE(found, c.references);
    }
    // Without a reference, nothing is found and nothing is created.
    RgaReference::Search none(dir_->filePath(QStringLiteral("nothing.sqlite")));
    QVERIFY(!none.isOpen());
    QVERIFY(none.find(QStringLiteral("mauser")).empty());
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("nothing.sqlite"))));
    QVERIFY(!RgaReference::info(dir_->filePath(QStringLiteral("nothing.sqlite"))).present);
}

// Both lists are sorted before comparing, so only membership is tested here. "glock 9 x" takes
// C9A, C9B and C9C, Glocks whose calibre starts 9 by 19, and not the Beretta C9D. "7,62x5" matches
// only 7,62X51 by prefix, while "7,62" matches both 7,62 calibres.
void TestRga::calibresMatchHoweverWritten_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("references");
    const QStringList nineByNineteen{"C9A", "C9B", "C9C", "C9D"};
    QTest::newRow("9x19") << "9x19" << nineByNineteen;
    QTest::newRow("9 x 19") << "9 x 19" << nineByNineteen;
    QTest::newRow("9 X 19") << "9 X 19" << nineByNineteen;
    QTest::newRow("9×19") << "9×19" << nineByNineteen;
    QTest::newRow("9mm para") << "9mm para" << nineByNineteen;
    // "9mm" is what the 9x19 is called; the other 9 mm calibres written so come with it.
    QTest::newRow("9mm") << "9mm" << (QStringList(nineByNineteen) << "C9M");
    QTest::newRow("9 mm") << "9 mm" << (QStringList(nineByNineteen) << "C9M");
    QTest::newRow("9 mm makarov") << "9 mm makarov" << QStringList{"C9M"};
    QTest::newRow("typing 9 x") << "glock 9 x" << QStringList{"C9A", "C9B", "C9C"};
    QTest::newRow("22 lr") << "22 lr" << QStringList{"C22", "C22B"};
    QTest::newRow("22lr") << "22LR" << QStringList{"C22", "C22B"};
    QTest::newRow(".22 L.R.") << ".22 L.R." << QStringList{"C22", "C22B"};
    QTest::newRow("22 long rifle") << "22 long rifle" << QStringList{"C22", "C22B"};
    QTest::newRow("lr") << "lr" << QStringList{"C22", "C22B"};
    QTest::newRow("7,62x39") << "7,62x39" << QStringList{"C76"};
    QTest::newRow("7.62 X 39") << "7.62 X 39" << QStringList{"C76"};
    QTest::newRow("7,62") << "7,62" << QStringList{"C76", "C76N"};
    QTest::newRow("7,62x5") << "7,62x5" << QStringList{"C76N"};
    QTest::newRow("words as before") << "glock 17" << QStringList{"C9A"};
}

// However a calibre is written in the export or typed, the same models are found.
void TestRga::calibresMatchHoweverWritten() {
    QFETCH(QString, typed);
    QFETCH(QStringList, references);
    // Nine models write the same calibres in different forms: "9X19", "9 X 19", "9 MM PARA", "9 MM
    // LUGER", "22 LONG RIFLE" against "22 LR", and "7,62 X 39" against "7,62X51".
    QByteArray bytes = kHeader;
    bytes += line("C9A", "GLOCK", "17", "9X19", "B 1°");
    bytes += line("C9B", "GLOCK", "19", "9 X 19", "B 1°");
    bytes += line("C9C", "GLOCK", "26", "9 MM PARA", "B 1°");
    bytes += line("C9D", "BERETTA", "92", "9 MM LUGER", "B 1°");
    bytes += line("C9M", "FEG", "PA-63", "9 MM MAKAROV", "B 1°");
    bytes += line("C22", "RUGER", "10/22", "22 LONG RIFLE", "C 1° b)");
    bytes += line("C22B", "CZ", "455", "22 LR", "C 1° b)");
    bytes += line("C76", "SAIGA", "MK", "7,62 X 39", "B 1°");
    bytes += line("C76N", "FN", "FAL", "7,62X51", "B 1°");
    QVERIFY(import(QStringLiteral("export.csv"), bytes).ok);
    RgaReference::Search search(reference());
    QStringList found;
    for (const RgaWeaponModel& m : search.find(typed))
        found << m.reference;
    found.sort();
    references.sort();
    QCOMPARE(found, references);
}

void TestRga::titlesMatchWithoutCase() {
    // Every column title is in capitals. Titles still match, and the date 03/04/2024 is read as
    // 2024-04-03.
    const QByteArray bytes = "REFERENCERGA;MARQUE;MODELE;CALIBRECANONUN;CLASSEMENTFRANCAIS;DATEMAJRGA\n"
                             "AB123;SIG SAUER;P226;9X19;B 1°;03/04/2024\n";
    const RgaReference::ImportResult result = import(QStringLiteral("copie.csv"), bytes);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.info.exportDate, QDate(2024, 4, 3));
    RgaReference::Search search(reference());
    const std::vector<RgaWeaponModel> found = search.find(QStringLiteral("p226"));
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found[0].marque, QStringLiteral("SIG SAUER"));
    QCOMPARE(found[0].calibre, QStringLiteral("9X19"));
    QCOMPARE(found[0].categorie, QStringLiteral("B 1°"));
}

void TestRga::whatIsNotAnExportIsSaid() {
    // A copy saved by a spreadsheet with commas: said so, not "the column is missing".
    RgaReference::ImportResult result =
        import(QStringLiteral("virgules.csv"),
               QByteArray(kHeader).replace(';', ',') + "AJ526,EPAULE,CARABINE,MAUSER\r\n");
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("séparées par des virgules")), qPrintable(result.error));

    // A file that is not there: said in French, told apart from one that cannot be read.
    const QString absent = dir_->filePath(QStringLiteral("absent.csv"));
    // A missing file gives Failure::Missing and a French message naming the full path.
    result = RgaReference::import(absent, reference());
    QCOMPARE(int(result.failure), int(RgaReference::ImportResult::Failure::Missing));
    QCOMPARE(result.error, QStringLiteral("Le fichier %1 n'existe pas.").arg(absent));

    // An export whose name and lines give no date has none.
    result = import(QStringLiteral("copie.csv"), "referenceRGA;marque\nAB1;GLOCK\n");
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(!result.info.exportDate.isValid());
    QVERIFY(!RgaReference::info(reference()).exportDate.isValid());
}

// A file of gigabytes is refused before a byte is read: no memory taken, nothing to wait for.
void TestRga::aFileLargerThanAnyExportIsRefusedUnread() {
    QVERIFY(import(QStringLiteral("export-catalogue-20250101.csv"), sampleUtf8()).ok);
    // A header followed by a resize to 40 GiB. In megabytes that is 40 × 1024 = 40960, the figure
    // the error message must start with.
    const QString huge = dir_->filePath(QStringLiteral("export-catalogue-20260101.csv"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(kHeader) > 0);
        // Sparse: gigabytes on paper, nothing on the disk.
        QVERIFY(file.resize(qint64(40) * 1024 * 1024 * 1024));
    }
    int calls = 0;
    QElapsedTimer timer;
    timer.start();
    // The progress callback is never called, the answer comes within 2 s, and the failure is
    // TooLarge. The size is checked before any reading, and the 2025-01-01 reference stays.
    const RgaReference::ImportResult result = RgaReference::import(huge, reference(), [&](int) {
        ++calls;
        return true;
    });
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(int(result.failure), int(RgaReference::ImportResult::Failure::TooLarge));
    QCOMPARE(calls, 0);
    QVERIFY2(result.error.startsWith(QStringLiteral("Le fichier fait 40960 Mo")), qPrintable(result.error));
    QCOMPARE(RgaReference::info(reference()).exportDate, QDate(2025, 1, 1));
}

void TestRga::aCancelledImportKeepsThePreviousReference() {
    QVERIFY(import(QStringLiteral("export-catalogue-20250101.csv"), sampleUtf8()).ok);
    // 20000 lines make the import long enough to report progress through each phase.
    QByteArray bytes = kHeader;
    for (int i = 0; i < 20000; ++i)
        bytes += line("R" + QByteArray::number(i), "MARQUE", "MODELE", "9X19", "B 1°");
    const QString csv = write(QStringLiteral("export-catalogue-20260101.csv"), bytes);
    // Cancelled while reading the file, while splitting it, while storing it.
    for (const int stopAt : {0, 10, 30, 50}) {
        int last = -1;
        // The callback cancels at the first percent at or above stopAt; at 0 that is the first
        // call. That percent must be under stopAt + 20, so progress advances in steps of less than
        // 20 points. After each cancellation the previous 4-model reference remains and no
        // ".import" file is left.
        const RgaReference::ImportResult result = RgaReference::import(csv, reference(), [&](int percent) {
            last = percent;
            return percent < stopAt;
        });
        QCOMPARE(int(result.failure), int(RgaReference::ImportResult::Failure::Cancelled));
        QVERIFY2(last >= stopAt && last < stopAt + 20, qPrintable(QString::number(last)));
        QCOMPARE(RgaReference::info(reference()).models, 4);
        QVERIFY(!QFile::exists(reference() + QStringLiteral(".import")));
    }
}

// Makes and models alike on their first sixteen bytes, values that begin other values, accented
// letters: the order is the bytes' order, make, model then reference.
void TestRga::resultsComeInMakeModelAndReferenceOrder() {
    // R0, R1 and R5 share make and model, so only their references order them. "FABRIQUE
    // NATIONALE" is a prefix of the longer makes and comes first. "BÉRETTA" in UTF-8 has byte 0xC3
    // after 'B', which sorts after every "BERETTA…" make.
    const QList<QByteArrayList> models{{"R1", "FABRIQUE NATIONALE HERSTAL", "FAL"},
                                       {"R2", "FABRIQUE NATIONALE HERSTAB", "FAL"},
                                       {"R3", "FABRIQUE NATIONALE HERSTAL", "FAL 50"},
                                       {"R4", "FABRIQUE NATIONALE", "FAL"},
                                       {"R5", "FABRIQUE NATIONALE HERSTAL", "FAL"},
                                       {"R0", "FABRIQUE NATIONALE HERSTAL", "FAL"},
                                       {"R6", "BÉRETTA", "SILVER PIGEON I"},
                                       {"R7", "BERETTA", "SILVER PIGEON II"},
                                       {"R8", "BERETTA", "SILVER PIGEON I"},
                                       {"R9", "BERETTA", "SILVER PIGEON"},
                                       {"RA", "BERETTA SPA INDUSTRIE ARMI", "SILVER"},
                                       {"RB", "BERETTA SPA INDUSTRIE ARMI", "SILVER PIGEON"},
                                       {"RC", "BERETTA", "SILVER PIGEON III SPORTING B"},
                                       {"RD", "BERETTA", "SILVER PIGEON III SPORTING A"}};
    QByteArray bytes = kHeader;
    for (const QByteArrayList& m : models)
        bytes += line(m[0], m[1], m[2], "12", "C 2°");
    const RgaReference::ImportResult result = import(QStringLiteral("export-catalogue-20260101.csv"), bytes);
    QVERIFY2(result.ok, qPrintable(result.error));

    QList<QByteArrayList> expected = models;
    // std::tie over QByteArray compares raw bytes. This gives the make, model, reference byte
    // order the search must follow.
    std::sort(expected.begin(), expected.end(), [](const QByteArrayList& a, const QByteArrayList& b) {
        return std::tie(a[1], a[2], a[0]) < std::tie(b[1], b[2], b[0]);
    });
    RgaReference::Search search(reference());
    // Accents are ignored by the search, not by the order.
    for (const QByteArray& typed : {QByteArray("fabrique"), QByteArray("beretta")}) {
        QByteArrayList found;
        for (const RgaWeaponModel& m : search.find(QString::fromUtf8(typed)))
            found << m.reference.toUtf8();
        QByteArrayList wanted;
        for (const QByteArrayList& m : expected)
            if (QByteArray(m[1]).replace("É", "E").toLower().startsWith(typed))
                wanted << m[0];
        QCOMPARE(found, wanted);
    }
}

void TestRga::sixtyThousandLines() {
    // Built as Latin-1, so "MODÈLE" is a single-byte È. 500 makes and 40 calibres repeat across
    // the 60000 lines.
    QByteArray bytes = QString::fromUtf8(kHeader).toLatin1();
    for (int i = 0; i < 60000; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += QString::fromUtf8(line("R" + n, "MARQUE" + QByteArray::number(i % 500), "MODÈLE " + n,
                                        "CAL" + QByteArray::number(i % 40), "B 1°"))
                     .toLatin1();
    }
    int lastPercent = -1;
    bool increasing = true;
    const RgaReference::ImportResult result = RgaReference::import(
        write(QStringLiteral("export-catalogue-20260101.csv"), bytes), reference(), [&](int percent) {
            // Progress must never go back across the import's phases, and must end exactly at 100.
            increasing = increasing && percent >= lastPercent;
            lastPercent = percent;
            return true;
        });
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.info.models, 60000);
    QVERIFY(increasing);
    QCOMPARE(lastPercent, 100);

    RgaReference::Search search(reference());
    // "modele 59999" finds the Latin-1 "MODÈLE 59999" through accent folding. The stored model
    // keeps its È as read from Windows-1252.
    QCOMPARE(int(search.find(QStringLiteral("modele 59999")).size()), 1);
    QCOMPARE(search.find(QStringLiteral("modèle 59999")).front().modele, QStringLiteral("MODÈLE 59999"));
    // A short word matches thousands: the list is cut, in order.
    const std::vector<RgaWeaponModel> many = search.find(QStringLiteral("m"));
    QCOMPARE(int(many.size()), RgaReference::Search::DefaultLimit);
    for (size_t i = 1; i < many.size(); ++i)
        QVERIFY(std::make_tuple(many[i - 1].marque.toUtf8(), many[i - 1].modele.toUtf8()) <=
                std::make_tuple(many[i].marque.toUtf8(), many[i].modele.toUtf8()));
}

// A page of the models lost halfway through the file: the search reads the first models, then
// fails. It says so rather than give the first models as if they were all.
void TestRga::aDamagedReferenceSaysSo() {
    QByteArray bytes = kHeader;
    // References padded to four digits, R0000 to R2999, all with the same make. Before the damage,
    // a limit of 5000 returns all 3000.
    for (int i = 0; i < 3000; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(4, '0');
        bytes += line("R" + n, "MARQUE", "MODELE " + n, "CAL", "B 1°");
    }
    QVERIFY(import(QStringLiteral("export.csv"), bytes).ok);
    {
        RgaReference::Search search(reference());
        QCOMPARE(int(search.find(QStringLiteral("marque"), 5000).size()), 3000);
    }
    // SQLite's dbstat table lists the leaf pages of "modeles" in page order. There must be more
    // than 10, so zeroing the middle one leaves pages intact on both sides.
    const QStringList leaves =
        Fixtures::scalar(reference(), "SELECT GROUP_CONCAT(pageno) FROM (SELECT pageno FROM dbstat "
                                      "WHERE name = 'modeles' AND pagetype = 'leaf' ORDER BY pageno)")
            .toString()
            .split(',');
    QVERIFY(leaves.size() > 10);
    const int pageSize = Fixtures::scalar(reference(), "PRAGMA page_size").toInt();
    QFile file(reference());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page n starts at (n − 1) × page_size bytes into the file.
    QVERIFY(file.seek(qint64(leaves.at(leaves.size() / 2).toInt() - 1) * pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\0')), qint64(pageSize));
    file.close();

    RgaReference::Search search(reference());
    QVERIFY(search.isOpen());
    // The default search, stopping at DefaultLimit, still returns a full list. Asking for 5000
    // rows must reach the zeroed page and throw DbError instead of returning a short list. After
    // the throw, a search for R0001 still works on the same object.
    QCOMPARE(int(search.find(QStringLiteral("marque")).size()), RgaReference::Search::DefaultLimit);
    QVERIFY_THROWS_EXCEPTION(DbError, search.find(QStringLiteral("marque"), 5000));
    // The search goes on being used.
    QCOMPARE(int(search.find(QStringLiteral("R0001")).size()), 1);
}

// Nothing here draws or lays out text, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestRga)
#include "tst_rga.moc"
