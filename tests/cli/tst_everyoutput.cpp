// SPDX-License-Identifier: GPL-3.0-or-later
// Every file carnetir-cli writes, aimed at a pipe, at a device and at "-": the pipe and the
// device stay what they were and get the bytes, "-" is the standard output and no file.
#include "CliRun.h"
#include "support/FrenchLocale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace CliTests;

namespace {

// The logbook every command has something to write from: sessions, a controlled one, a weapon
// with its file, ammunition with a purchase.
QString filledLogbook(const QString& dir) {
    const CliLogbook logbook(dir);
    addControlled(logbook.path, logbook.sako, QDate(2026, 2, 17));
    Fixtures::exec(logbook.path, QStringLiteral("INSERT INTO T_FICHES (F_idarme, F_categorie, F_numserie) "
                                                "VALUES (%1, 'B 1°', 'N-123')")
                                     .arg(logbook.sako));
    return logbook.path;
}

enum class Target { Fifo, Device, StandardOutput };

// Where the output is aimed: a FIFO or a character device (the null device's numbers) made in
// the test's folder, or "-".
QString makeTarget(const QTemporaryDir& dir, Target target, const QString& suffix) {
    const QString path = dir.filePath((target == Target::Fifo ? "tube" : "appareil") + suffix);
    if (target == Target::Fifo)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (target == Target::Device)
        return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? path
                                                                                                : QString();
    return QStringLiteral("-");
}

struct Outcome {
    Run run;
    QByteArray received; // what came out of the FIFO, or the standard output's bytes
};

// Runs the tool with `target` in place of OUT. The FIFO is read on this side while the tool
// writes, so a long output never blocks it.
Outcome runOnto(QStringList arguments, const QString& target, const QString& workingDir, bool fifo) {
    Outcome outcome;
    arguments.replaceInStrings(QStringLiteral("OUT"), target);
    int reader = -1;
    if (fifo)
        reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK);
    QProcess process;
    process.setProcessEnvironment(cliEnvironment());
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(CARNETIR_CLI), arguments);
    const auto drain = [&] {
        if (reader < 0)
            return;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(reader, buffer, sizeof buffer);
            if (got <= 0)
                break;
            outcome.received.append(buffer, int(got));
        }
    };
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(20) && clock.elapsed() < 60000)
        drain();
    drain();
    if (reader >= 0)
        ::close(reader);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.run.exitCode = process.exitCode();
    const QByteArray out = process.readAllStandardOutput();
    outcome.run.out = QString::fromUtf8(out);
    outcome.run.err = QString::fromUtf8(process.readAllStandardError());
    if (!fifo)
        outcome.received = out;
    return outcome;
}

} // namespace

class TestEveryOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useFrenchLocale(); }
    void writtenIntoNeverReplaced_data();
    void writtenIntoNeverReplaced();
};

void TestEveryOutput::writtenIntoNeverReplaced_data() {
    QTest::addColumn<QStringList>("arguments"); // BASE and OUT stand for the logbook and the output
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("start"); // the first bytes of the output
    QTest::addColumn<int>("target");
    struct Command {
        const char* name;
        QStringList arguments;
        const char* suffix;
        QByteArray start;
    };
    const QByteArray csv("\xEF\xBB\xBF");
    const std::vector<Command> commands{
        {"sauvegarder", {"sauvegarder", "BASE", "OUT"}, ".db", "SQLite format 3"},
        {"exporter", {"exporter", "BASE", "OUT"}, ".csv", csv + "Arme;"},
        {"releve", {"releve", "BASE", "OUT"}, ".pdf", "%PDF"},
        {"stock --csv", {"stock", "BASE", "--csv", "OUT"}, ".csv", csv + "Calibre;"},
        {"ratelier csv", {"ratelier", "BASE", "OUT"}, ".csv", csv},
        {"ratelier pdf", {"ratelier", "BASE", "OUT"}, ".pdf", "%PDF"},
        {"ratelier --assurance", {"ratelier", "BASE", "OUT", "--assurance"}, ".pdf", "%PDF"},
    };
    for (const Command& c : commands) {
        QTest::addRow("%s, FIFO", c.name) << c.arguments << c.suffix << c.start << int(Target::Fifo);
        QTest::addRow("%s, device", c.name) << c.arguments << c.suffix << c.start << int(Target::Device);
        // The rack's kind of output is told by the name's ending, which "-" has not.
        if (QByteArray(c.name).startsWith("ratelier"))
            continue;
        QTest::addRow("%s, -", c.name) << c.arguments << c.suffix << c.start << int(Target::StandardOutput);
    }
}

void TestEveryOutput::writtenIntoNeverReplaced() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, start);
    QFETCH(int, target);
    QTemporaryDir dir;
    const QString logbook = filledLogbook(dir.path());
    arguments.replaceInStrings(QStringLiteral("BASE"), logbook);
    const Target kind = Target(target);
    if (kind == Target::Device && ::geteuid() != 0)
        QSKIP("making a device needs the administrator's rights");
    const QString path = makeTarget(dir, kind, suffix);
    QVERIFY2(!path.isEmpty(), "the output is made");
    struct stat before {};
    if (kind != Target::StandardOutput)
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);

    const Outcome outcome = runOnto(arguments, path, dir.path(), kind == Target::Fifo);
    QVERIFY2(outcome.run.exitCode == 0 || (arguments.first() == "stock" && outcome.run.exitCode == 1),
             qPrintable(outcome.run.err));
    if (kind != Target::Device)
        QVERIFY2(outcome.received.startsWith(start), outcome.received.left(40).constData());

    if (kind == Target::StandardOutput) {
        // The standard output holds the file alone: what the command says went to standard error.
        QVERIFY(!QFile::exists(dir.filePath("-")));
        QVERIFY2(!outcome.run.err.isEmpty(), "the command says what it wrote");
    } else {
        // Still the very same FIFO or device, and nothing left beside it.
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), filesBefore);
    }
}

QTEST_GUILESS_MAIN(TestEveryOutput)
#include "tst_everyoutput.moc"
