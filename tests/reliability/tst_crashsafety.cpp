// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment loses nothing it had reported as done: the logbook written by our
// data module and the configuration file are checked after each of many SIGKILLs.
#include "data/Logbook.h"
#include "data/Settings.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompt.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

constexpr int kKills = 24;

// The seed of the kill moments: CARNETIR_FAULT_SEED when set (to replay a failure), else the clock.
quint32 faultSeed() {
    bool ok = false;
    const quint32 fromEnv = qEnvironmentVariable("CARNETIR_FAULT_SEED").toUInt(&ok);
    return ok ? fromEnv : quint32(QDateTime::currentMSecsSinceEpoch());
}

// Starts the helper and waits for its "ready" line; what it printed before is returned in `out`.
bool startHelper(QProcess& process, const QStringList& arguments, QByteArray& out) {
    process.setProgram(QStringLiteral(CARNETIR_FAULT_HELPER));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    while (!out.contains("ready\n")) {
        if (!process.waitForReadyRead(10000))
            return false;
        out += process.readAllStandardOutput();
    }
    return true;
}

// Lets the helper run for `ms`, then SIGKILL; returns every complete line it wrote.
QStringList killAfter(QProcess& process, int ms, QByteArray& out) {
    QTest::qWait(ms);
    process.kill(); // SIGKILL
    process.waitForFinished(10000);
    out += process.readAllStandardOutput();
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    lines.removeLast(); // empty, or a line cut by the kill
    return lines;
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedWriterLosesNoCommittedSession();
    void killedAtEveryStepOfACommit_data();
    void killedAtEveryStepOfACommit();
    void killedConfigWriterLeavesAWholeFile();

private:
    quint32 seed_ = 0;
};

void TestCrashSafety::initTestCase() {
    seed_ = faultSeed();
    qInfo("kill moments seeded with %u (set CARNETIR_FAULT_SEED=%u to replay them)", seed_, seed_);
}

void TestCrashSafety::killedWriterLosesNoCommittedSession() {
    ScriptedPrompt seam;
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const int weapon = Fixtures::addArme(path, {});
    std::mt19937 random(seed_);
    std::uniform_int_distribution<int> moment(0, 400);

    struct Commit {
        QString tag;
        int length = 0;
    };
    QHash<int, Commit> commits; // reported single sessions, by key
    QStringList batches;        // reported three-session transactions
    int compactions = 0;
    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        QByteArray out;
        QVERIFY2(startHelper(writer, {"write-sessions", path, QString::number(weapon)}, out),
                 qPrintable(QStringLiteral("round %1: the writer did not start: %2")
                                .arg(round)
                                .arg(QString::fromUtf8(out + writer.readAllStandardError()))));
        const int ms = moment(random);
        const QStringList lines = killAfter(writer, ms, out);
        const QString where =
            QStringLiteral("round %1, killed after %2 ms (seed %3)").arg(round).arg(ms).arg(seed_);
        int reported = 0;
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.at(0) == QLatin1String("commit") && f.size() == 4) {
                commits.insert(f.at(1).toInt(), {f.at(2), f.at(3).toInt()});
                ++reported;
            } else if (f.at(0) == QLatin1String("batch") && f.size() == 2) {
                batches << f.at(1);
                ++reported;
            } else if (f.at(0) == QLatin1String("compacted")) {
                ++compactions;
            } else if (f.at(0) != QLatin1String("ready")) {
                QFAIL(qPrintable(where + QStringLiteral(": the writer said \"%1\"").arg(line)));
            }
        }
        qInfo("%s: %d writes reported", qPrintable(where), reported);

        // The program reopens the logbook as it would at its next start.
        Logbook dm;
        QVERIFY2(dm.open(path), qPrintable(where + QStringLiteral(": the logbook no longer opens")));
        Query& q = dm.query();
        q.setSql(QStringLiteral("PRAGMA integrity_check"));
        q.open();
        QCOMPARE(q.textAt(0), QStringLiteral("ok"));
        q.close();
        for (auto it = commits.constBegin(); it != commits.constEnd(); ++it) {
            q.setSql(
                QStringLiteral("SELECT F_meteo, length(F_resultat) AS L FROM T_SESSIONS WHERE F_idx = :idx"));
            q.bindInt("idx", it.key());
            q.open();
            QVERIFY2(!q.eof(),
                     qPrintable(where + QStringLiteral(": committed session %1 lost").arg(it.key())));
            QCOMPARE(q.fieldText("F_meteo"), it.value().tag);
            QCOMPARE(q.fieldInt("L"), it.value().length);
            q.close();
        }
        // A transaction is all or nothing, whether or not it was reported.
        q.setSql(QStringLiteral(
            "SELECT F_vent, COUNT(*) AS N FROM T_SESSIONS WHERE F_vent <> '' GROUP BY F_vent"));
        q.open();
        QSet<QString> found;
        for (; !q.eof(); q.next()) {
            QVERIFY2(q.fieldInt("N") == 3,
                     qPrintable(where +
                                QStringLiteral(": transaction %1 half written").arg(q.fieldText("F_vent"))));
            found.insert(q.fieldText("F_vent"));
        }
        q.close();
        for (const QString& batch : std::as_const(batches))
            QVERIFY2(found.contains(batch),
                     qPrintable(where + QStringLiteral(": transaction %1 lost").arg(batch)));
        dm.close();
        // A journal may stay only when it never became hot (killed before its header was
        // written): SQLite ignores it and reuses it at the next write.
        const QByteArray journal = Fixtures::fileBytes(path + "-journal");
        QVERIFY2(journal.left(8).count('\0') == journal.left(8).size(),
                 qPrintable(where + ": a hot journal was left behind"));
    }
    qInfo("%lld single sessions, %lld transactions and %d compactions reported over %d kills",
          qlonglong(commits.size()), qlonglong(batches.size()), compactions, kKills);
    QVERIFY(commits.size() > kKills); // the writer did work between the kills
    SEAM_DONE(seam);
}

void TestCrashSafety::killedAtEveryStepOfACommit_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("adding a session") << "insert";
    QTest::newRow("compacting") << "compact";
}

void TestCrashSafety::killedAtEveryStepOfACommit() {
    // The writer ends right after each disk step of one commit in turn (writes of the journal and
    // of the file, syncs, the journal's deletion): the next opening always gets a whole logbook,
    // with the new session if and only if its commit was complete.
    QFETCH(QString, operation);
    const bool adding = operation == QLatin1String("insert");
    ScriptedPrompt seam;
    QTemporaryDir dir;
    const QString base = Fixtures::newLogbook(dir.path(), "base.db");
    const int weapon = Fixtures::addArme(base, {});
    for (int i = 0; i < 40; ++i)
        Fixtures::addSession(base, {weapon, QDate(2025, 1, 1).addDays(i), 10, -1, -1, -1, -1, false, false,
                                    false, false, "Soleil", "20", "Nul", QString(1500, QLatin1Char('r'))});
    // Holes for the compaction to close.
    Fixtures::exec(base, "DELETE FROM T_SESSIONS WHERE F_idx % 4 = 0");
    const QString path = dir.filePath("carnet.db");
    int step = 1;
    for (;; ++step) {
        QFile::remove(path);
        QVERIFY(QFile::copy(base, path));
        QProcess writer;
        writer.start(QStringLiteral(CARNETIR_FAULT_HELPER),
                     {"die-mid-commit", path, QString::number(weapon), QString::number(step), operation});
        QVERIFY(writer.waitForFinished(30000));
        const QString out = QString::fromUtf8(writer.readAllStandardOutput());
        const bool lived = writer.exitCode() == 0;
        QVERIFY2(lived ? out.endsWith(QLatin1String("committed\n")) : writer.exitCode() == 9,
                 qPrintable(out));
        const bool journalDeleted =
            adding && out.contains(QRegularExpression(QStringLiteral("step \\d+ delete journal")));
        const QString where =
            QStringLiteral("stopped after step %1 (%2)").arg(step).arg(out.trimmed().section('\n', -1));

        Logbook dm;
        QVERIFY2(dm.open(path), qPrintable(where + ": the logbook no longer opens"));
        dm.query().setSql(QStringLiteral("PRAGMA integrity_check"));
        dm.query().open();
        QVERIFY2(dm.query().textAt(0) == QLatin1String("ok"), qPrintable(where));
        dm.query().setSql(
            QStringLiteral("SELECT COUNT(*) AS N, SUM(F_meteo = 'coupure') AS C FROM T_SESSIONS"));
        dm.query().open();
        QVERIFY2(dm.query().fieldInt("C") == (journalDeleted ? 1 : 0), qPrintable(where));
        QVERIFY2(dm.query().fieldInt("N") == (journalDeleted ? 31 : 30), qPrintable(where));
        dm.query().setSql(
            QStringLiteral("SELECT SUM(length(F_resultat)) AS L FROM T_SESSIONS WHERE F_meteo = 'Soleil'"));
        dm.query().open();
        QVERIFY2(dm.query().fieldInt("L") == 30 * 1500, qPrintable(where));
        dm.close();
        if (lived)
            break;
    }
    qInfo("%s stopped after each of its %d disk steps", qPrintable(operation), step - 1);
    QVERIFY(step > 10);
    SEAM_DONE(seam);
}

void TestCrashSafety::killedConfigWriterLeavesAWholeFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("config/Carnetir.cfg");
    std::mt19937 random(seed_ + 1);
    std::uniform_int_distribution<int> moment(0, 150);
    QSet<QString> versions;
    bool everWritten = false;
    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        QByteArray out;
        QVERIFY(startHelper(writer, {"write-config", file}, out));
        const int ms = moment(random);
        const QStringList lines = killAfter(writer, ms, out);
        const QString where =
            QStringLiteral("round %1, killed after %2 ms (seed %3)").arg(round).arg(ms).arg(seed_);
        everWritten = everWritten || lines.size() > 1;
        for (const QString& line : lines)
            QVERIFY2(line == QLatin1String("ready") || line.startsWith(QLatin1String("written ")),
                     qPrintable(where + ": " + line));
        if (!everWritten && !QFileInfo::exists(file))
            continue;
        // Always one of the two complete versions, never an empty or a cut file.
        AppSettings read;
        read.configFile = file;
        Config::read(read);
        const QString text = QString::fromUtf8(Fixtures::fileBytes(file));
        QVERIFY2(text.endsWith(QLatin1String("SizeNotes=9\n")) ||
                     text.endsWith(QLatin1String("SizeNotes=14\n")),
                 qPrintable(where + ": " + text));
        QVERIFY2(read.logbookPath == QStringLiteral("/home/tireur/Carnets de tir/carnet principal été.db") ||
                     read.logbookPath == QStringLiteral("/srv/autre.db"),
                 qPrintable(where + ": [" + text + "] " + read.logbookPath));
        versions.insert(text);
    }
    qInfo("%lld different complete versions seen", qlonglong(versions.size()));
    QVERIFY(everWritten);
    QVERIFY(versions.size() <= 2);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
