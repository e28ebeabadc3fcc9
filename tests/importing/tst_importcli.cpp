// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli importer and fusionner run as a user runs them: their reports and exit codes, the
// files they refuse, and an import killed at any moment, which leaves the logbook as it was or
// with every line in.
#include "ImportTest.h"
#include "cli/CliRun.h"
#include "data/Logbook.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace CliTests;

namespace {

QByteArray sessionsCsv(int count) {
    QByteArray csv = "Date;Arme;Lieu;Nbr. Tirs;Résultat\r\n";
    csv.reserve(count * 48);
    for (int i = 0; i < count; ++i)
        csv += QDate(2000, 1, 1).addDays(i % 9000).toString("dd/MM/yyyy").toUtf8() + ";SAKO - TRG 42;Stand " +
               QByteArray::number(i % 7) + ";" + QByteArray::number(i % 50) + ";\"98\n97\"\r\n";
    return csv;
}

int sessionsIn(const QString& path) {
    // Opened for writing, as the program opens it: a write cut short is put back first.
    Logbook logbook;
    if (!logbook.open(path))
        return -1;
    logbook.close();
    return Fixtures::scalar(path, "SELECT COUNT(*) FROM T_SESSIONS").toInt();
}

} // namespace

class TestImportCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void importReportsAndExits_data();
    void importReportsAndExits();
    void hostileFilesAreRefusedWhole_data();
    void hostileFilesAreRefusedWhole();
    void aLongLineIsRefusedAlone();
    void mergeReportsWhatItAdds();
    void aKilledImportLeavesNothingHalfDone();
    void aLogbookThatCannotBeWrittenSaysWhy_data();
    void aLogbookThatCannotBeWrittenSaysWhy();

private:
    QTemporaryDir dir_;
};

void TestImportCli::initTestCase() {
    useFrenchLocale();
    QVERIFY(QFile::exists(QStringLiteral(CARNETIR_CLI)));
}

void TestImportCli::importReportsAndExits_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("says");
    const QByteArray good = "Date;Arme;Nbr. Tirs\n05/03/2024;SAKO - TRG 42;10\n06/03/2024;CZ 75;20\n";
    QTest::newRow("all in") << QStringList{} << good << 0 << 2 << "Séances à ajouter : 2";
    QTest::newRow("simulation writes nothing")
        << QStringList{"--simulation"} << good << 0 << 0 << "À créer : 1 arme, 0 lieu, 0 épreuve, 0 munition";
    QTest::newRow("a line refused, the others in")
        << QStringList{} << QByteArray("Date;Arme;Nbr. Tirs\n05/03/2024;SAKO;10\n1850-01-01;SAKO;1\n") << 1
        << 1 << "ligne 3 : date illisible « 1850-01-01 »";
    // Columns given for a file without titles: its first line is a session like the others.
    QTest::newRow("columns given, no titles")
        << QStringList{"--colonnes", "tirs,,date,arme"}
        << QByteArray("12,x,2024-03-05,SAKO\n13,y,2024-03-06,SAKO\n") << 0 << 2
        << "Pas de ligne de titres : chaque ligne est une séance.\n";
    QTest::newRow("columns given over titles naming nothing known")
        << QStringList{"--colonnes", "tirs,,date,arme"} << QByteArray("a,b,c,d\n12,x,2024-03-05,SAKO\n") << 1
        << 1 << "ligne 1 : nombre de tirs illisible « a » ; date illisible « c » (format AAAA-MM-JJ)";
    QTest::newRow("columns given over known titles")
        << QStringList{"--colonnes", "arme,date,tirs"} << QByteArray("Arme;Date;Tirs\nSAKO;2024-03-05;12\n")
        << 0 << 1 << "  « Tirs » : Nombre de tirs\n";
    const QByteArray view = "Date;Lieu;Epreuve;Munitions;Nbr. Tirs;MDS;Décuivrant;Décarbonant;Nettoyage MDS;"
                            "Montant;Résultat;Total\r\n14/01/2025;;;;25;;;;;0,00;;\r\n";
    QTest::newRow("one weapon's view, weapon by number")
        << QStringList{"--arme", "1"} << view << 0 << 1 << "Arme de toutes les lignes : SAKO - TRG 42\n";
    QTest::newRow("one weapon's view, weapon by name")
        << QStringList{"--arme", "sako trg42"} << view << 0 << 1 << "À créer : 0 arme,";
    QTest::newRow("one weapon's view, no weapon")
        << QStringList{} << view << 2 << 0 << "Aucune colonne n'est associée à l'arme.";
    QTest::newRow("one weapon's view, no such weapon number")
        << QStringList{"--arme", "99"} << view << 2 << 0 << "aucune arme numéro 99 dans la base.";
    QTest::newRow("shots counted in bullets")
        << QStringList{} << QByteArray("Date;Arme;Nb de balles\n13/03/2024;SAKO;10\n") << 0 << 1
        << "  « Nb de balles » : Nombre de tirs\n";
    QTest::newRow("no shots column is said")
        << QStringList{} << QByteArray("Date;Arme;Remarque\n13/03/2024;SAKO;ok\n") << 0 << 1
        << "aucune colonne n'est associée au nombre de tirs, chaque séance est importée avec 0 tir.";
    QTest::newRow("day and month in doubt")
        << QStringList{} << QByteArray("Date;Arme;Tirs\n03/02/2024;SAKO;10\n05/02/2024;SAKO;10\n") << 0 << 2
        << "Attention : ordre des jours et des mois incertain : JJ/MM/AAAA retenu (« 03/02/2024 » lu 3 "
           "février 2024).";
    QTest::newRow("a caption above the titles")
        << QStringList{} << QByteArray("Carnet de J. Martin\nDate;Arme;Tirs\n13/03/2024;SAKO;10\n") << 0 << 1
        << "Titres trouvés à la ligne 2 ; la ligne au-dessus n'est pas lue.";
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral("Date;Arme;Tirs\r\n13/03/2024;SAKO;10\r\n"))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16") << QStringList{} << utf16 << 0 << 1 << "Séances à ajouter : 1";
    QTest::newRow("English spreadsheet")
        << QStringList{} << QByteArray("Date,Firearm,Rounds,Temperature\n03/25/2024,Sako TRG 42,15,12.5\n")
        << 0 << 1 << "Dates lues au format MM/JJ/AAAA";
    QTest::newRow("unknown field") << QStringList{"--colonnes", "date,calibre"} << good << 2 << 0
                                   << "champ inconnu dans --colonnes : calibre";
    QTest::newRow("no weapon column")
        << QStringList{"--colonnes", "date"} << good << 2 << 0 << "Aucune colonne n'est associée à l'arme.";
}

void TestImportCli::importReportsAndExits() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(int, added);
    QFETCH(QString, says);
    const QString folder = dir_.filePath(QTest::currentDataTag());
    QDir().mkpath(folder);
    const QString logbook = Fixtures::newLogbook(folder);
    Fixtures::addArme(logbook, {"SAKO", "TRG 42"});
    Fixtures::writeFile(folder + "/seances.csv", csv);
    const Run run = cli(QStringList{"importer", logbook, folder + "/seances.csv"} + options);
    QCOMPARE(run.exitCode, exitCode);
    const QString said = run.out + run.err;
    QVERIFY2(said.contains(says), qPrintable(said));
    QCOMPARE(Fixtures::scalar(logbook, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), added);
    // A copy is made only when something is written.
    QCOMPARE(QDir(folder).entryList({"*avant-import*"}).size(), added > 0 ? 1 : 0);
}

void TestImportCli::hostileFilesAreRefusedWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString folder = dir_.filePath("hostile");
    QDir().mkpath(folder);
    QFile big(folder + "/enorme.csv");
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write("Date;Arme\n");
    QVERIFY(big.resize(100 * 1024 * 1024)); // 100 MB, written sparse
    big.close();
    Fixtures::writeFile(folder + "/binaire.csv", QByteArray("\x7F"
                                                            "ELF\x02\x01\x01\x00\x00\x00",
                                                            10));
    Fixtures::writeFile(folder + "/titres.csv", "Date;Arme;Nbr. Tirs\r\n");
    Fixtures::writeFile(folder + "/vide.csv", "");
    Fixtures::newLogbook(folder, "autre.db");
    QTest::newRow("100 MB") << "enorme.csv" << 1 << "enorme.csv dépasse 64 Mo";
    QTest::newRow("binary") << "binaire.csv" << 1 << "n'est pas un fichier texte CSV";
    QTest::newRow("titles only") << "titres.csv" << 1 << "ne contient que des titres";
    QTest::newRow("empty") << "vide.csv" << 1 << "est vide";
    QTest::newRow("another logbook") << "autre.db" << 1 << "utilisez « Fusionner un autre carnet… »";
    QTest::newRow("the logbook itself")
        << "carnet.db" << 2 << "ne peut pas être la base de données elle-même";
    QTest::newRow("missing") << "absent.csv" << 4 << "ne peut pas être lu";
}

void TestImportCli::hostileFilesAreRefusedWhole() {
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString folder = dir_.filePath("hostile");
    const QString logbook = folder + "/carnet.db";
    if (!QFile::exists(logbook))
        Fixtures::newLogbook(folder);
    const QByteArray before = Fixtures::fileBytes(logbook);
    const Run run = cli({"importer", logbook, folder + "/" + file});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(Fixtures::fileBytes(logbook), before);
}

void TestImportCli::aLongLineIsRefusedAlone() {
    const QString folder = dir_.filePath("long");
    QDir().mkpath(folder);
    const QString logbook = Fixtures::newLogbook(folder);
    QByteArray csv = "Date;Arme;Résultat\n01/02/2024;SAKO;court\n02/02/2024;SAKO;\"";
    csv += QByteArray(10 * 1024 * 1024, 'x');
    csv += "\"\n03/02/2024;SAKO;\"=HYPERLINK(\"\"http://x\"\")\"\n";
    Fixtures::writeFile(folder + "/long.csv", csv);
    const Run run = cli({"importer", logbook, folder + "/long.csv"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains("ligne 3 : ligne trop longue"), qPrintable(run.out));
    QCOMPARE(Fixtures::scalar(logbook, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 2);
    // A formula is stored as the text it is.
    QCOMPARE(
        Fixtures::scalar(logbook, "SELECT F_resultat FROM T_SESSIONS WHERE F_resultat LIKE '=%'").toString(),
        QStringLiteral("=HYPERLINK(\"http://x\")"));
}

void TestImportCli::mergeReportsWhatItAdds() {
    const QString folder = dir_.filePath("merge");
    QDir().mkpath(folder);
    const QString logbook = Fixtures::newLogbook(folder);
    const QString other = Fixtures::newLogbook(folder, "portable.db");
    ImportTests::RichLogbook rich(other);
    const QByteArray otherBytes = Fixtures::fileBytes(other);

    const Run simulated = cli({"fusionner", logbook, other, "--simulation"});
    QCOMPARE(simulated.exitCode, 0);
    QVERIFY2(simulated.out.contains("Séances : 5 ajouté(s), 0 déjà présent(s)"), qPrintable(simulated.out));
    QCOMPARE(Fixtures::scalar(logbook, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 0);

    const Run merged = cli({"fusionner", logbook, other});
    QCOMPARE(merged.exitCode, 0);
    QVERIFY2(merged.out.contains("Fusion faite ; copie datée"), qPrintable(merged.out));
    QCOMPARE(Fixtures::scalar(logbook, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 5);
    QCOMPARE(Fixtures::fileBytes(other), otherBytes);

    QCOMPARE(cli({"fusionner", logbook, logbook}).exitCode, 2);
    Fixtures::writeFile(folder + "/texte.db", "texte\n");
    QCOMPARE(cli({"fusionner", logbook, folder + "/texte.db"}).exitCode, 3);
    QCOMPARE(cli({"fusionner", folder + "/texte.db", logbook}).exitCode, 3);
}

void TestImportCli::aKilledImportLeavesNothingHalfDone() {
    const QString folder = dir_.filePath("kill");
    QDir().mkpath(folder);
    const QString logbook = Fixtures::newLogbook(folder);
    constexpr int kLines = 20000;
    Fixtures::writeFile(folder + "/seances.csv", sessionsCsv(kLines));
    const QStringList arguments{"importer", logbook, folder + "/seances.csv", "--doublons"};

    // One whole run first, to know how long an import takes here.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(cli(arguments).exitCode, 0);
    const qint64 whole = std::max<qint64>(timer.elapsed(), 50);
    int count = kLines;
    QCOMPARE(sessionsIn(logbook), count);

    QRandomGenerator random(20240305);
    int killedMidway = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess process;
        process.start(QStringLiteral(CARNETIR_CLI), arguments);
        QVERIFY(process.waitForStarted());
        QTest::qWait(int(random.bounded(whole + whole / 4)));
        process.kill();
        process.waitForFinished();
        killedMidway += process.exitStatus() == QProcess::CrashExit ? 1 : 0;
        const int now = sessionsIn(logbook);
        QVERIFY2(now == count || now == count + kLines, qPrintable(QString::number(now)));
        count = now;
        QCOMPARE(Fixtures::integrityCheck(logbook), QStringLiteral("ok"));
    }
    QVERIFY(killedMidway > 0);
}

// Readable, not writable: the tool says why, exit 4, and the logbook is as it was.
void TestImportCli::aLogbookThatCannotBeWrittenSaysWhy_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<QString>("says");
    QTest::newRow("the copy cannot be made")
        << false << "La copie datée de la base de données n'a pas pu être faite";
    QTest::newRow("the copy is made, the write fails")
        << true << "L'import a échoué, la base de données est inchangée";
}

void TestImportCli::aLogbookThatCannotBeWrittenSaysWhy() {
    QFETCH(bool, folderWritable);
    QFETCH(QString, says);
    const QString folder = dir_.filePath(QTest::currentDataTag());
    QDir().mkpath(folder);
    const QString logbook = Fixtures::newLogbook(folder);
    Fixtures::addArme(logbook, {"SAKO", "TRG 42"});
    Fixtures::writeFile(folder + "/seances.csv", "Date;Arme;Nbr. Tirs\n05/03/2024;SAKO - TRG 42;10\n");
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadOther;
    QFile::Permissions traversable = readable | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(logbook, readable));
    QStringList arguments{"importer", logbook, folder + "/seances.csv"};
    QString program = QStringLiteral(CARNETIR_CLI);
    if (::geteuid() == 0) {
        // The administrator writes everywhere: the tool runs as nobody.
        if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("setpriv is needed to run the tool without the administrator's rights");
        QVERIFY(QFile::setPermissions(dir_.path(), traversable));
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments;
        program = QStringLiteral("/usr/bin/setpriv");
        if (folderWritable)
            traversable |= QFile::WriteOther;
    } else if (!folderWritable) {
        traversable &= ~QFile::Permissions(QFile::WriteOwner);
    }
    QVERIFY(QFile::setPermissions(folder, traversable));
    QProcess process;
    process.setProcessEnvironment(cliEnvironment());
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(60000));
    const QString said = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 4);
    QVERIFY2(said.contains(says), qPrintable(said));
    QVERIFY(QFile::setPermissions(folder, traversable | QFile::WriteOwner));
    QCOMPARE(Fixtures::scalar(logbook, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 0);
}

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
