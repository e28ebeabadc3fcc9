// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli stock run as a script runs it: the table, the answer on a threshold, the CSV, and a
// logbook left as it was.
#include "cli/CliRun.h"
#include "support/Csv.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"

#include <QTest>

using namespace CliTests;

// Runs carnetir-cli as a child process and checks its exit code, its standard output and error,
// the CSV it writes and the logbook's bytes.
class TestStockCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void answersOnTheThreshold_data();
    void answersOnTheThreshold();
    void writesTheCsvBesideTheTable();
    void refusesWhatItCannotDo_data();
    void refusesWhatItCannotDo();
    void oldLogbookCountsItsSessionsAndStaysAsItWas();

private:
    // One temporary folder serves the whole run. The refusal rows name files relative to it, such
    // as "carnet.db" and "absent.db".
    QTemporaryDir dir_;
    QString path_;
    int rws_ = 0;
};

void TestStockCli::initTestCase() {
    useFrenchLocale();
}

// The previous test's logbook is removed so each test gets a fresh one. RWS gets 500 rounds bought
// on 10/01/2026 for 150 and 420 shot on 01/02/2026, which leaves 80 on 01/03/2026. SK has nothing
// bought, counted or shot.
void TestStockCli::init() {
    QFile::remove(dir_.filePath("carnet.db"));
    path_ = Fixtures::newLogbook(dir_.path());
    const int weapon = Fixtures::addArme(path_, {"Anschütz", "1913"});
    rws_ = Fixtures::insert(path_, "T_MUNITIONS",
                            {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}, {"F_calibre", "'22 LR'"}});
    Fixtures::insert(path_, "T_MUNITIONS", {{"F_fabriquant", "'SK'"}, {"F_reference", "'Standard'"}});
    // The purchase date is written as a Julian day with one decimal, as the other fixtures write
    // it.
    Fixtures::exec(path_,
                   QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) "
                                  "VALUES (%1, %2, 500, 150)")
                       .arg(Fixtures::julianDay(QDate(2026, 1, 10)), 0, 'f', 1)
                       .arg(rws_));
    Fixtures::Session s{weapon, QDate(2026, 2, 1), 420};
    s.munition = rws_;
    Fixtures::addSession(path_, s);
}

// The price paid is 150/500 = 0,30, so the 80 rounds left are worth 24,00. A threshold of 50 is
// under 80 and exits 0; 100 is above 80 and exits 1 with the warning. On 15/01/2026 the session
// has not happened yet, so 500 rounds worth 150,00 are still above 100 and the exit is 0.
void TestStockCli::answersOnTheThreshold_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");
    QTest::newRow("no threshold") << ""
                                  << "01/03/2026" << 0
                                  << "22 LR    RWS R50         80          24,00  10/01/2026\n";
    QTest::newRow("above it") << "50"
                              << "01/03/2026" << 0 << "Stock de munitions au 01/03/2026";
    QTest::newRow("below it") << "100"
                              << "01/03/2026" << 1
                              << "Sous le seuil d'alerte : Plus que 80 cartouches de RWS R50";
    QTest::newRow("below it, not yet") << "100"
                                       << "15/01/2026" << 0 << "RWS R50        500    100  150,00";
}

void TestStockCli::answersOnTheThreshold() {
    QFETCH(QString, threshold);
    QFETCH(QString, date);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    // T_SEUILS is filled by position: the ammunition's id, then its threshold.
    if (!threshold.isEmpty())
        Fixtures::exec(path_,
                       QStringLiteral("INSERT INTO T_SEUILS VALUES (%1, %2)").arg(rws_).arg(threshold));
    const Run run = cli({"stock", path_, "--date", date});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(line), qPrintable(run.out));
    // Standard error stays empty even when the exit code is 1: the warning goes to standard
    // output.
    QCOMPARE(run.err, QString());
}

// Three rows: the titles, RWS and SK. RWS reads 80 left, no threshold, 24,00 of value, its last
// purchase date and an empty state. SK has no calibre, so its name and its stock of 0 are taken
// from the second column on.
void TestStockCli::writesTheCsvBesideTheTable() {
    const QString out = dir_.filePath("stock.csv");
    const Run run = cli({"stock", path_, "--date", "01/03/2026", "--csv", out});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = Csv::parse(readAll(out));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0), QStringLiteral("Calibre"));
    QCOMPARE(rows.at(1), (QStringList{"22 LR", "RWS R50", "80", "", "24,00", "10/01/2026", ""}));
    QCOMPARE(rows.at(2).mid(1, 2), (QStringList{"SK Standard", "0"}));
}

// The exit codes are 0 for help, 2 for bad arguments, 3 for a logbook that cannot be opened and 4
// for a CSV that cannot be written. 31/02/2026 is not a date, and "absent/stock.csv" names a
// folder that does not exist.
void TestStockCli::refusesWhatItCannotDo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("help") << QStringList{"stock", "--help"} << 0 << "Utilisation : carnetir-cli stock BASE";
    QTest::newRow("bad date") << QStringList{"stock", "carnet.db", "--date", "31/02/2026"} << 2
                              << "date invalide pour --date";
    QTest::newRow("csv onto the logbook") << QStringList{"stock", "carnet.db", "--csv", "carnet.db"} << 2
                                          << "la sortie ne peut pas être la base de données elle-même";
    QTest::newRow("not a logbook") << QStringList{"stock", "absent.db"} << 3 << "absent.db";
    QTest::newRow("csv not written") << QStringList{"stock", "carnet.db", "--csv", "absent/stock.csv"} << 4
                                     << "impossible d'écrire";
}

void TestStockCli::refusesWhatItCannotDo() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Every refusal, like every run, must leave the logbook byte for byte as it was.
    const QByteArray before = readAll(path_);
    // The child runs in dir_, so the relative names in the rows resolve there.
    const Run run = cli(arguments, dir_.path());
    QCOMPARE(run.exitCode, exitCode);
    const QString said = run.out + run.err;
    QVERIFY2(said.contains(message), qPrintable(said));
    QCOMPARE(readAll(path_), before);
}

// Without the stock tables only sessions count, from zero: RWS shows -420 and SK shows 0. The
// unchanged bytes show the command created no table.
void TestStockCli::oldLogbookCountsItsSessionsAndStaysAsItWas() {
    Fixtures::exec(path_, "DROP TABLE T_ACHATS; DROP TABLE T_INVENTAIRES; DROP TABLE T_SEUILS; VACUUM;");
    const QByteArray before = readAll(path_);
    const Run run = cli({"stock", path_, "--date", "01/03/2026"});
    QCOMPARE(run.exitCode, 0);
    // The two lines are checked together, which also pins the alignment of SK's name under RWS's.
    QVERIFY2(run.out.contains("RWS R50       -420\n         SK Standard      0\n"), qPrintable(run.out));
    QCOMPARE(readAll(path_), before);
}

QTEST_GUILESS_MAIN(TestStockCli)
#include "tst_stockcli.moc"
