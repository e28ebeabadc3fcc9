// SPDX-License-Identifier: GPL-3.0-or-later
// The map kept true: the README, docs/ARCHITECTURE.md and CONTRIBUTING.md name every folder of
// src/, they and the manual page name every command that carnetir-cli lists in its --help (and
// the manual page every option), and none names what is not there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString readSource(const QString& relativePath) {
    QFile file(QStringLiteral(CARNETIR_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The text under a Markdown heading, up to the next heading of the same level or above.
QString section(const QString& text, const QString& heading) {
    const int level = int(heading.indexOf(QLatin1Char(' ')));
    const int start = int(text.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n')));
    if (start < 0)
        return QString();
    const QRegularExpression next(QStringLiteral("\n#{1,%1} ").arg(level));
    const int end = int(text.indexOf(next, start + 1));
    return text.mid(start, end < 0 ? -1 : end - start);
}

// The first cells of a Markdown table, the one whose title row starts with `title`.
QStringList firstCells(const QString& text, const QString& title) {
    QStringList cells;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int i = 0;
    while (i < lines.size() && !lines.at(i).startsWith(title))
        ++i;
    for (i += 2; i < lines.size() && lines.at(i).startsWith(QLatin1Char('|')); ++i)
        cells << lines.at(i).section(QLatin1Char('|'), 1, 1);
    return cells;
}

// Every capture of `pattern`'s first group in `texts`.
QSet<QString> captures(const QStringList& texts, const QString& pattern) {
    QSet<QString> found;
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    for (const QString& text : texts)
        for (const QRegularExpressionMatch& match : expression.globalMatch(text))
            found.insert(match.captured(1));
    return found;
}

QSet<QString> folderNames(const QStringList& texts) {
    return captures(texts, QStringLiteral("src/(\\w+)/"));
}

// The folders of src/, each a part of the program.
QSet<QString> sourceFolders() {
    const QStringList folders =
        QDir(QStringLiteral(CARNETIR_SOURCE_DIR "/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(folders.begin(), folders.end());
}

// The commands as the tool lists them in its --help, the first word of each line of its list.
QSet<QString> toolCommands() {
    QProcess process;
    process.start(QStringLiteral(CARNETIR_CLI), {QStringLiteral("--help")});
    if (!process.waitForFinished(60000))
        return {};
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    const int start = int(help.indexOf(QStringLiteral("Commandes :\n")));
    const int end = int(help.indexOf(QStringLiteral("\n\n"), start));
    if (start < 0 || end < 0)
        return {};
    return captures({help.mid(start, end - start)}, QStringLiteral("^  (\\S+) "));
}

QString listed(QSet<QString> names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QStringLiteral(", "));
}

} // namespace

class TestMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyFolderIsOnTheMap_data();
    void everyFolderIsOnTheMap();
    void everyCommandIsDocumented_data();
    void everyCommandIsDocumented();
    void everyCommandAnswersItsHelpAndItsOptionsAreDescribed_data();
    void everyCommandAnswersItsHelpAndItsOptionsAreDescribed();
};

void TestMap::initTestCase() {
    QVERIFY(!readSource(QStringLiteral("README.md")).isEmpty());
    QVERIFY(sourceFolders().contains(QStringLiteral("data")));
    QVERIFY2(toolCommands().contains(QStringLiteral("verifier")), "carnetir-cli --help lists no command");
}

// Each place, and the folders it names.
void TestMap::everyFolderIsOnTheMap_data() {
    QTest::addColumn<QSet<QString>>("named");
    const QString readme = readSource(QStringLiteral("README.md"));
    const QString architecture = readSource(QStringLiteral("docs/ARCHITECTURE.md"));
    const QString contributing = readSource(QStringLiteral("CONTRIBUTING.md"));
    QTest::newRow("README.md, the folders table") << folderNames(firstCells(
        section(readme, QStringLiteral("## Where things are")), QStringLiteral("| folder | core library")));
    QTest::newRow("docs/ARCHITECTURE.md, the folders table") << folderNames(firstCells(
        section(architecture, QStringLiteral("## Folders")), QStringLiteral("| folder | core library")));
    // The diagram names folders bare: every word of it that is a folder's name counts, and its
    // other words (notes in brackets) are not checked.
    const QString diagram =
        section(architecture, QStringLiteral("## Who uses whom")).section(QStringLiteral("```"), 1, 1);
    QSet<QString> arrows = captures({diagram}, QStringLiteral("\\b([a-z]+)\\b")) & sourceFolders();
    QTest::newRow("docs/ARCHITECTURE.md, who uses whom") << arrows;
    QTest::newRow("CONTRIBUTING.md, the folders table") << folderNames(firstCells(
        section(contributing, QStringLiteral("## Where a change goes")), QStringLiteral("| folder |")));
}

void TestMap::everyFolderIsOnTheMap() {
    QFETCH(QSet<QString>, named);
    const QSet<QString> folders = sourceFolders();
    QVERIFY2((folders - named).isEmpty(), qPrintable("not named: " + listed(folders - named)));
    QVERIFY2((named - folders).isEmpty(), qPrintable("named, but not in src/: " + listed(named - folders)));
}

// Each document, and the commands it names.
void TestMap::everyCommandIsDocumented_data() {
    QTest::addColumn<QSet<QString>>("named");
    const QString readme = readSource(QStringLiteral("README.md"));
    const QString manual = readSource(QStringLiteral("packaging/carnetir-cli.1"));
    const QString contributing = readSource(QStringLiteral("CONTRIBUTING.md"));
    QTest::newRow("README.md, the table of carnetir-cli") << captures(
        firstCells(section(readme, QStringLiteral("## carnetir-cli")), QStringLiteral("| command |")),
        QStringLiteral("`carnetir-cli (\\S+)"));
    QTest::newRow("carnetir-cli.1, SYNOPSIS")
        << captures({manual.section(QStringLiteral(".SH SYNOPSIS"), 1).section(QStringLiteral(".SH"), 0, 0)},
                    QStringLiteral("^\\.B carnetir-cli (\\S+)"));
    QTest::newRow("carnetir-cli.1, COMMANDES")
        << captures({manual.section(QStringLiteral(".SH COMMANDES"), 1).section(QStringLiteral(".SH"), 0, 0)},
                    QStringLiteral("^\\.TP\\n\\.B (\\S+)"));
    QTest::newRow("CONTRIBUTING.md, the table of commands")
        << captures(firstCells(section(contributing, QStringLiteral("### A command of carnetir-cli")),
                               QStringLiteral("| command |")),
                    QStringLiteral("`(\\S+)`"));
}

void TestMap::everyCommandIsDocumented() {
    QFETCH(QSet<QString>, named);
    const QSet<QString> commands = toolCommands();
    QVERIFY2((commands - named).isEmpty(), qPrintable("not named: " + listed(commands - named)));
    QVERIFY2((named - commands).isEmpty(),
             qPrintable("named, but not a command of the tool: " + listed(named - commands)));
}

void TestMap::everyCommandAnswersItsHelpAndItsOptionsAreDescribed_data() {
    QTest::addColumn<QString>("command");
    const QSet<QString> commands = toolCommands();
    QStringList sorted(commands.begin(), commands.end());
    sorted.sort();
    for (const QString& command : sorted)
        QTest::newRow(qPrintable(command)) << command;
}

void TestMap::everyCommandAnswersItsHelpAndItsOptionsAreDescribed() {
    QFETCH(QString, command);
    QProcess process;
    process.start(QStringLiteral(CARNETIR_CLI), {command, QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(help.startsWith(QStringLiteral("Utilisation : carnetir-cli %1 ").arg(command)),
             qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("Codes de sortie :")), qPrintable(help));
    // Its options, each described in the manual page.
    const QString options = readSource(QStringLiteral("packaging/carnetir-cli.1"))
                                .section(QStringLiteral(".SH OPTIONS"), 1)
                                .section(QStringLiteral(".SH"), 0, 0);
    const QSet<QString> described = captures({options}, QStringLiteral("^\\.BI? \\\\-\\\\-([a-z]+)"));
    const QSet<QString> given = captures({help}, QStringLiteral("^  --([a-z]+)"));
    QVERIFY2((given - described).isEmpty(),
             qPrintable("options missing from carnetir-cli.1: " + listed(given - described)));
}

QTEST_GUILESS_MAIN(TestMap)
#include "tst_map.moc"
