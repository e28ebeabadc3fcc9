#include "data/Settings.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultFileIsUnderTheUserConfigFolder();
    void writesFiveKeysInOrder();
    void roundTrip();
    void badFilesGiveDefaults_data();
    void badFilesGiveDefaults();
    void windowsFileReadsTheSame();
    void booleans_data();
    void booleans();
    void sizeNotes_data();
    void sizeNotes();
    void writeCreatesFolderAndLeavesNoTemporary();
    void dataFolder();
};

void TestConfig::defaultFileIsUnderTheUserConfigFolder() {
    QStandardPaths::setTestModeEnabled(true);
    const QString file = Config::defaultConfigFile();
    QVERIFY(file.endsWith("/Carnetir/Carnetir.cfg"));
    QVERIFY(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
}

void TestConfig::writesFiveKeysInOrder() {
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("Carnetir/Carnetir.cfg");
    s.logbookPath = "/home/tireur/Mes carnets/carnet été.db";
    s.dataFolder = "/home/tireur/Mes carnets";
    s.sessionsAscending = false;
    s.askBeforeQuitting = true;
    s.notesFontSize = 12;
    QVERIFY(Config::write(s));
    QCOMPARE(QString::fromUtf8(Fixtures::fileBytes(s.configFile)),
             QStringLiteral("[Application]\n"
                            "DBName=/home/tireur/Mes carnets/carnet été.db\n"
                            "DirDatas=/home/tireur/Mes carnets\n"
                            "TriSesssionsAsc=0\n"
                            "ExitAppli=1\n"
                            "SizeNotes=12\n"));
}

void TestConfig::roundTrip() {
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("Carnetir.cfg");
    s.logbookPath = "/tmp/a=b.db";
    s.dataFolder = "/tmp";
    s.sessionsAscending = false;
    s.askBeforeQuitting = false;
    s.notesFontSize = 14;
    QVERIFY(Config::write(s));
    AppSettings r;
    r.configFile = s.configFile;
    Config::read(r);
    QCOMPARE(r.logbookPath, s.logbookPath);
    QCOMPARE(r.dataFolder, s.dataFolder);
    QCOMPARE(r.sessionsAscending, false);
    QCOMPARE(r.askBeforeQuitting, false);
    QCOMPARE(r.notesFontSize, 14);
}

void TestConfig::badFilesGiveDefaults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[Appl\x00ication]\nDBName\x00=\x01\x02\n", 28);
    QTest::newRow("missing section") << QByteArray("DBName=/x.db\nExitAppli=0\n");
    QTest::newRow("other section") << QByteArray("[Autre]\nDBName=/x.db\nExitAppli=0\n");
    QTest::newRow("empty values") << QByteArray("[Application]\nDBName=\nExitAppli=\nTriSesssionsAsc=\nSizeNotes=\n");
    QTest::newRow("bad numbers") << QByteArray("[Application]\nSizeNotes=douze\n");
    QTest::newRow("out of range") << QByteArray("[Application]\nSizeNotes=400\n");
}

void TestConfig::badFilesGiveDefaults() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("Carnetir.cfg");
    if (!content.isNull())
        Fixtures::writeFile(s.configFile, content);
    s.askBeforeQuitting = false;
    s.sessionsAscending = false;
    s.notesFontSize = 3;
    Config::read(s);
    QCOMPARE(s.logbookPath, QString());
    QCOMPARE(s.dataFolder, QString());
    QCOMPARE(s.askBeforeQuitting, true);
    QCOMPARE(s.sessionsAscending, true);
    QCOMPARE(s.notesFontSize, 9);
}

void TestConfig::windowsFileReadsTheSame() {
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("Carnetir.cfg");
    Fixtures::writeFile(s.configFile, "\xEF\xBB\xBF[Application]\r\nDBName=C:\\Carnets\\tir é.db\r\n"
                                      "dirdatas = C:\\Carnets \r\nTriSesssionsAsc=0\r\nExitAppli=0\r\nSizeNotes=11\r\n");
    Config::read(s);
    QCOMPARE(s.logbookPath, QStringLiteral("C:\\Carnets\\tir é.db"));
    QCOMPARE(s.dataFolder, QStringLiteral("C:\\Carnets"));
    QCOMPARE(s.sessionsAscending, false);
    QCOMPARE(s.askBeforeQuitting, false);
    QCOMPARE(s.notesFontSize, 11);
}

void TestConfig::booleans_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("starts with 0") << "0xyz" << true << false;
    QTest::newRow("any other text") << "non" << false << true;
    QTest::newRow("empty keeps default") << "" << true << true;
    QTest::newRow("empty keeps default false") << "" << false << false;
}

void TestConfig::booleans() {
    QFETCH(QString, value);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QCOMPARE(Config::parseBool(value, fallback), expected);
}

void TestConfig::sizeNotes_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("14") << "14" << 14;
    QTest::newRow("15 out of range") << "15" << 9;
    QTest::newRow("8 out of range") << "8" << 9;
    QTest::newRow("negative") << "-12" << 9;
    QTest::newRow("not a number") << "12pt" << 9;
    QTest::newRow("huge") << "99999999999999999999" << 9;
}

void TestConfig::sizeNotes() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    QCOMPARE(Config::parseNotesFontSize(value), expected);
}

void TestConfig::writeCreatesFolderAndLeavesNoTemporary() {
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("a/Carnetir/Carnetir.cfg");
    QVERIFY(Config::write(s));
    QVERIFY(Config::write(s));
    QCOMPARE(QDir(dir.filePath("a/Carnetir")).entryList(QDir::Files | QDir::Hidden), QStringList{"Carnetir.cfg"});
    // A folder where the file should be: refused, nothing else touched.
    s.configFile = dir.filePath("a/Carnetir");
    QVERIFY(!Config::write(s));
}

void TestConfig::dataFolder() {
    QTemporaryDir dir;
    const QString app = dir.path();
    QCOMPARE(Config::resolveDataFolder(app, "/nulle/part"), app); // an existing folder is kept
    // Removed or empty: the folder "Datas" beside the executable, created.
    QCOMPARE(Config::resolveDataFolder(app + "/supprime", app), app + "/Datas");
    QVERIFY(QFileInfo(app + "/Datas").isDir());
    QCOMPARE(Config::resolveDataFolder(QString(), app), app + "/Datas");
    // "Datas" cannot be made (a file holds the name): the executable's folder, with its separator.
    QTemporaryDir other;
    Fixtures::writeFile(other.filePath("Datas"), "x");
    QCOMPARE(Config::resolveDataFolder(QString(), other.path()), other.path() + "/");
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
