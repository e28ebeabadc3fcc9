// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli rga and ratelier, run as a user runs them.
#include "../cli/CliRun.h"
#include "support/FrenchLocale.h"

#include <QTest>

using namespace CliTests;

// Runs carnetir-cli through the cli helper and checks its exit codes and its standard and error
// output. The first test covers the rga command: a search before any import, import of a catalogue
// CSV, searches, an unknown subcommand, a failed import, an undated export and a damaged reference
// file. The rack test is data driven over the output name and the --assurance flag, and each row
// checks that the logbook file is left byte for byte unchanged. The French locale is set once,
// since the expected messages and formatted dates are French.
class TestWeaponFileCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useFrenchLocale(); }
    void referenceIsImportedAndSearched();
    void rackIsPrintedWithoutChangingTheLogbook_data();
    void rackIsPrintedWithoutChangingTheLogbook();

private:
    // A single temporary directory for the whole test object, shared by both tests and every data
    // row; files written in it by one run are still there for the next.
    QTemporaryDir dir_;
};

void TestWeaponFileCli::referenceIsImportedAndSearched() {
    Run run = cli({"rga", "chercher", "mauser"});
    // Before any import, a search fails with exit code 4 and an explanation on the error output.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(QStringLiteral("aucun référentiel importé")), qPrintable(run.err));

    // The date in the file name is what the import reports back, as the undated copy below shows.
    const QString csv = dir_.filePath("export-catalogue-20251130.csv");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Encoded as Latin-1, not UTF-8, so the import has to read that encoding: the accented É and
    // the degree sign are single bytes.
    file.write(QString::fromUtf8("referenceRGA;marque;modele;calibreCanonUn;classementFrancais\r\n"
                                 "AJ526;MAUSER;KARABINER 98 K;22 LONG RIFLE;C 1° b)\r\n"
                                 "BK100;FÉG;PA-63;9 MM MAKAROV;B 1°\r\n")
                   .toLatin1());
    file.close();
    run = cli({"rga", "importer", csv});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("export du 30/11/2025, 2 modèles.")), qPrintable(run.out));

    // The search words may be partial and in any order: one word matches the model and the other
    // the start of the make.
    run = cli({"rga", "chercher", "karabiner mau"});
    QCOMPARE(run.exitCode, 0);
    // One tab-separated line for each model, in the column order of the CSV header.
    QCOMPARE(run.out, QStringLiteral("AJ526\tMAUSER\tKARABINER 98 K\t22 LONG RIFLE\tC 1° b)\n"));
    // A search without the accent finds the second model, whose make has one.
    QCOMPARE(cli({"rga", "chercher", "feg"}).out.left(5), QStringLiteral("BK100"));
    // No match gives exit code 1, an unknown subcommand gives 2 and a missing file gives 3.
    QCOMPARE(cli({"rga", "chercher", "glock"}).exitCode, 1);
    QCOMPARE(cli({"rga", "effacer", "x"}).exitCode, 2);
    // A failed import says why and keeps the reference.
    run = cli({"rga", "importer", dir_.filePath("absent.csv")});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(QStringLiteral("Le fichier %1 n'existe pas.").arg(dir_.filePath("absent.csv"))),
             qPrintable(run.err));
    // The reference imported earlier still answers after the failed import.
    QCOMPARE(cli({"rga", "chercher", "feg"}).exitCode, 0);
    // An export that gives no date says so, rather than "export du ,".
    const QString undated = dir_.filePath("copie.csv");
    file.setFileName(undated);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // There is no date in the name and no classementFrancais column, yet the import still
    // succeeds.
    file.write("referenceRGA;marque;modele\r\nAB1;GLOCK;17\r\n");
    file.close();
    run = cli({"rga", "importer", undated});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.endsWith(QStringLiteral(" : export non daté, 1 modèle.\n")), qPrintable(run.out));
    file.setFileName(csv);
    // Importing the dated catalogue again also checks that an import over an existing reference
    // succeeds.
    QCOMPARE(cli({"rga", "importer", csv}).exitCode, 0);

    // A reference that cannot be read is a failure, never "nothing found".
    const QString reference =
        QFileInfo(cliConfigFile()).path().section('/', 0, -2) + "/data/Carnetir/referentiel-rga.sqlite";
    QFile damaged(reference);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwritten with 4096 bytes of x, the file is no SQLite database, so reading it fails.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    run = cli({"rga", "chercher", "feg"});
    // Exit code 4 with an error, not exit code 1 as if nothing had been found.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.startsWith(QStringLiteral("carnetir-cli rga : erreur de lecture de ")),
             qPrintable(run.err));
}

// The output extension picks the format and "-" means CSV on standard output. Insurance is
// accepted only as a PDF, so its CSV and standard-output rows expect exit 2, as does an unknown
// extension.
void TestWeaponFileCli::rackIsPrintedWithoutChangingTheLogbook_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("insurance");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("state") << "etat.pdf" << false << 0;
    QTest::newRow("csv") << "etat.csv" << false << 0;
    QTest::newRow("insurance") << "assurance.pdf" << true << 0;
    QTest::newRow("insurance in csv") << "assurance.csv" << true << 2;
    QTest::newRow("other type") << "etat.txt" << false << 2;
    QTest::newRow("csv on the standard output") << "-" << false << 0;
    QTest::newRow("insurance on the standard output") << "-" << true << 2;
}

void TestWeaponFileCli::rackIsPrintedWithoutChangingTheLogbook() {
    QFETCH(QString, output);
    QFETCH(bool, insurance);
    QFETCH(int, exitCode);
    const CliLogbook logbook(dir_.path());
    // The file row for logbook.sako is inserted straight into the logbook file before the run, so
    // its serial must show up in the rack.
    Fixtures::exec(logbook.path, "INSERT INTO T_FICHES (F_idarme, F_categorie, F_numserie) VALUES (" +
                                     QString::number(logbook.sako) + ", 'C 1° b)', 'SER-1')");
    // The raw bytes prove that ratelier leaves the logbook unchanged, whether it succeeds or is
    // refused.
    const QByteArray before = readAll(logbook.path);
    const bool standardOutput = output == "-";
    // "-" is passed as it is; any other name is placed in dir_.
    QStringList arguments{"ratelier", logbook.path, standardOutput ? output : dir_.filePath(output)};
    if (insurance)
        arguments << "--assurance";
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(readAll(logbook.path), before);
    if (standardOutput) {
        // The CSV alone on the standard output, what was done on the error output.
        QCOMPARE(run.out.contains("SER-1"), exitCode == 0);
        if (exitCode == 0)
            QVERIFY2(run.err.startsWith(QStringLiteral("2 armes détenues, 0 cédée, dans -")),
                     qPrintable(run.err));
        return;
    }
    // A refused run leaves no output file; every row uses its own name, so a file left by an
    // earlier row cannot pass this check.
    QCOMPARE(QFile::exists(dir_.filePath(output)), exitCode == 0);
    if (exitCode == 0)
        QVERIFY2(run.out.startsWith(QStringLiteral("2 armes détenues, 0 cédée, dans ")), qPrintable(run.out));
    if (output.endsWith(".csv") && exitCode == 0)
        QVERIFY(readAll(dir_.filePath(output)).contains("SER-1"));
}

QTEST_GUILESS_MAIN(TestWeaponFileCli)
#include "tst_weaponfilecli.moc"
