// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli scores: the scored sessions as CSV on standard output, by event and period, and
// its refusals.
#include "../cli/CliRun.h"
#include "support/Csv.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace CliTests;

// All rows share one logbook built once in initTestCase. Each run of the command is checked to
// leave that file unchanged, so one row cannot affect another.
class TestScoresCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scoresAsCsv_data();
    void scoresAsCsv();
    void refusals_data();
    void refusals();
    void aLogbookWithoutScoresGivesTheTitlesOnly();
    void absurdStoredValuesShowEmpty_data();
    void absurdStoredValuesShowEmpty();

private:
    QTemporaryDir dir_;
    QString path_;
    int rifle_ = 0;
};

void TestScoresCli::initTestCase() {
    useFrenchLocale();
    const CliLogbook logbook(dir_.path());
    path_ = logbook.path;
    // rifle_ holds the key of the event "Match; 60 coups". Its semicolon must come back inside one
    // CSV field.
    rifle_ = Fixtures::insert(path_, "T_EPREUVES", {{"F_epreuve", "'Match; 60 coups'"}});
    const int pistol = Fixtures::insert(path_, "T_EPREUVES", {{"F_epreuve", "'Pistolet'"}});
    // Each session is on the logbook's sako weapon. Its series are numbered from 1 and each
    // carries 1 inner ten, inserted raw into T_SCORES.
    const auto scored = [&](const QDate& day, int event, const QList<double>& series) {
        Fixtures::Session s{logbook.sako, day, 60};
        s.epreuve = event;
        const int session = Fixtures::addSession(path_, s);
        for (int i = 0; i < series.size(); ++i)
            Fixtures::insert(path_, "T_SCORES",
                             {{"F_idsession", QString::number(session)},
                              {"F_serie", QString::number(i + 1)},
                              {"F_points", QString::number(series[i])},
                              {"F_mouches", "1"}});
    };
    // The three sessions are created out of date order. They total 104.5+103 = 207.5, 100, and
    // 95+96+97 = 288.
    scored(QDate(2025, 9, 1), rifle_, {104.5, 103});
    scored(QDate(2025, 8, 31), rifle_, {100});
    scored(QDate(2025, 10, 5), pistol, {95, 96, 97});
}

void TestScoresCli::scoresAsCsv_data() {
    QTest::addColumn<QStringList>("options");
    // Each expected line is the first and the last field of a record, that is, its date and its
    // total.
    QTest::addColumn<QStringList>("lines"); // date and total of each record
    QTest::newRow("every event") << QStringList{}
                                 << QStringList{"31/08/2025 100", "01/09/2025 207,5", "05/10/2025 288"};
    QTest::newRow("one event") << QStringList{"--epreuve", QString::number(rifle_)}
                               << QStringList{"31/08/2025 100", "01/09/2025 207,5"};
    // Both --du and --au include their own day, as the "one day" row shows.
    QTest::newRow("from 1 September")
        << QStringList{"--du", "01/09/2025"} << QStringList{"01/09/2025 207,5", "05/10/2025 288"};
    QTest::newRow("up to 31 August") << QStringList{"--au", "31/08/2025"} << QStringList{"31/08/2025 100"};
    QTest::newRow("one day") << QStringList{"--du", "01/09/2025", "--au", "01/09/2025"}
                             << QStringList{"01/09/2025 207,5"};
}

void TestScoresCli::scoresAsCsv() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const QByteArray before = Fixtures::fileBytes(path_);
    // Runs the command-line tool as its own process, with the logbook path first and then the
    // options.
    const Run run = cli(QStringList{"scores", path_} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QList<QStringList> records = Csv::parse(run.out.toUtf8());
    QCOMPARE(records.first().first(), QStringLiteral("Date"));
    QCOMPARE(records.first().last(), QStringLiteral("Total"));
    QStringList got;
    for (const QStringList& r : records.mid(1))
        got << r.first() + " " + r.last();
    QCOMPARE(got, lines);
    QCOMPARE(Fixtures::fileBytes(path_), before);
    // Without options, the whole header and the 01/09 record are checked as well. "Série 3" is
    // there because the pistol session has three series. The 2 inner tens come from two series
    // with 1 each.
    if (options.isEmpty()) {
        QCOMPARE(records.first(), (QStringList{"Date", "Arme", "Epreuve", "Série 1", "Série 2", "Série 3",
                                               "Mouches", "Total"}));
        QCOMPARE(records.at(2), (QStringList{"01/09/2025", "SAKO - TRG 42", "Match; 60 coups", "104,5", "103",
                                             "", "2", "207,5"}));
    }
}

void TestScoresCli::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("event not a number")
        << QStringList{"--epreuve", "carabine"} << 2 << "numéro d'épreuve invalide";
    QTest::newRow("event unknown") << QStringList{"--epreuve", "999"} << 2
                                   << "aucune épreuve n'a le numéro 999";
    QTest::newRow("dates reversed") << QStringList{"--du", "02/09/2025", "--au", "01/09/2025"} << 2
                                    << "après la date --au";
    // The row with no arguments is the one that points at a missing file (see refusals). It
    // expects exit code 3, while argument errors give 2.
    QTest::newRow("no logbook") << QStringList{} << 3 << "n'existe pas.";
}

void TestScoresCli::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Only an empty argument list switches to absente.db, which is never created.
    const QString logbook = arguments.isEmpty() ? dir_.filePath("absente.db") : path_;
    const Run run = cli(QStringList{"scores", logbook} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refusal writes only to standard error.
    QCOMPARE(run.out, QString());
}

void TestScoresCli::aLogbookWithoutScoresGivesTheTitlesOnly() {
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // Without the score tables, the header carries no series column at all, and reading must not
    // create the tables.
    Fixtures::exec(logbook.path, "DROP TABLE T_SCORES; DROP TABLE T_FORMATS; DROP TABLE T_GROUPEMENTS;");
    const QByteArray before = Fixtures::fileBytes(logbook.path);
    const Run run = cli({"scores", logbook.path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Csv::parse(run.out.toUtf8()),
             (QList<QStringList>{{"Date", "Arme", "Epreuve", "Mouches", "Total"}}));
    QCOMPARE(Fixtures::fileBytes(logbook.path), before);
}

void TestScoresCli::absurdStoredValuesShowEmpty_data() {
    // Each entry is the VALUES list of one raw T_SCORES insert, so a value can be stored that the
    // program would never write.
    QTest::addColumn<QStringList>("series"); // "F_serie, F_points, F_mouches" as stored
    QTest::addColumn<QStringList>("shown");  // the series' columns, the inner tens and the total
    // From these rows: a value out of range is shown empty, as is any total or inner-tens sum it
    // would have entered. A series number of 0 or 2 000 000 000 leaves only the valid series 1
    // shown. A NULL inner-tens count counts as 0. Points of 1e308, below zero or given as text
    // empty that cell and the total, but the inner tens still add up (2+3 = 5).
    QTest::newRow("series number 2 000 000 000")
        << QStringList{"1, 95, 2", "2000000000, 96, 3"} << QStringList{"95", "", ""};
    QTest::newRow("series number 0") << QStringList{"0, 95, 2", "1, 96, 3"} << QStringList{"96", "", ""};
    QTest::newRow("points 1e308") << QStringList{"1, 1e308, 2", "2, 96, 3"} << QStringList{"", "96", "5", ""};
    QTest::newRow("points below zero")
        << QStringList{"1, -5, 0", "2, 96, 3"} << QStringList{"", "96", "3", ""};
    QTest::newRow("points as text") << QStringList{"1, 'quatre-vingt', 1"} << QStringList{"", "1", ""};
    QTest::newRow("inner tens -2147483648")
        << QStringList{"1, 95, -2147483648", "2, 96, 3"} << QStringList{"95", "96", "", "191"};
    QTest::newRow("inner tens 4294967297") << QStringList{"1, 95, 4294967297"} << QStringList{"95", "", "95"};
    QTest::newRow("inner tens left empty") << QStringList{"1, 95, NULL"} << QStringList{"95", "0", "95"};
}

void TestScoresCli::absurdStoredValuesShowEmpty() {
    QFETCH(QStringList, series);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    const CliLogbook logbook(dir.path());
    // A fresh logbook per row keeps the absurd rows of one case away from the others.
    const int session = Fixtures::addSession(logbook.path, {logbook.sako, QDate(2025, 9, 1), 60});
    for (const QString& values : series)
        Fixtures::exec(logbook.path, QStringLiteral("INSERT INTO T_SCORES (F_idsession, F_serie, F_points, "
                                                    "F_mouches) VALUES (%1, %2)")
                                         .arg(session)
                                         .arg(values));
    // Times the run so that a huge stored series number cannot make the command loop or allocate
    // up to it.
    QElapsedTimer timer;
    timer.start();
    const Run run = cli({"scores", logbook.path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Nothing is sized by a stored number.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    const QList<QStringList> records = Csv::parse(run.out.toUtf8());
    QCOMPARE(records.size(), 2);
    // The header and the record must have the same number of fields, whatever the stored values.
    QCOMPARE(records.at(0).size(), records.at(1).size());
    // The first three fields are date, weapon and event, so the comparison starts at the series
    // columns.
    QCOMPARE(records.at(1).mid(3), shown);
}

QTEST_GUILESS_MAIN(TestScoresCli)
#include "tst_scorescli.moc"
