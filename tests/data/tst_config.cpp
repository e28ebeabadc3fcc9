// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Settings.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

// Covers reading and writing the configuration file, parsing its values, and choosing the data
// folder from the setting, the executable's folder, the documents folder or the home folder.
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
    void dataFolder_data();
    void dataFolder();
    void cleanup();

private:
    // Read when the test object is made, before any row changes HOME, so cleanup() can restore it.
    // It is null when HOME was not set at all.
    const QByteArray realHome_ = qgetenv("HOME");
};

void TestConfig::defaultFileIsUnderTheUserConfigFolder() {
    // Test mode points QStandardPaths at test locations, so the file found here is not the user's
    // real configuration.
    QStandardPaths::setTestModeEnabled(true);
    const QString file = Config::defaultConfigFile();
    QVERIFY(file.endsWith("/Carnetir/Carnetir.cfg"));
    QVERIFY(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
}

// The expected bytes fix the section, the order of the five keys, booleans written as 0 and 1, and
// paths written as they are, with spaces and "é" in UTF-8.
void TestConfig::writesFiveKeysInOrder() {
    QTemporaryDir dir;
    AppSettings s;
    // The "Carnetir" folder does not exist yet, so the write also has to create it.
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
    // A "=" inside a value must come back whole after reading.
    s.logbookPath = "/tmp/a=b.db";
    s.dataFolder = "/tmp";
    // Both booleans are false, the opposite of the defaults checked in badFilesGiveDefaults, so
    // reading them back proves the file was actually used.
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
    // The explicit length keeps the embedded zero bytes, which the plain char* constructor would
    // stop at.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[Appl\x00ication]\nDBName\x00=\x01\x02\n", 28);
    QTest::newRow("missing section") << QByteArray("DBName=/x.db\nExitAppli=0\n");
    QTest::newRow("other section") << QByteArray("[Autre]\nDBName=/x.db\nExitAppli=0\n");
    QTest::newRow("empty values") << QByteArray(
        "[Application]\nDBName=\nExitAppli=\nTriSesssionsAsc=\nSizeNotes=\n");
    QTest::newRow("bad numbers") << QByteArray("[Application]\nSizeNotes=douze\n");
    QTest::newRow("out of range") << QByteArray("[Application]\nSizeNotes=400\n");
}

void TestConfig::badFilesGiveDefaults() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    AppSettings s;
    s.configFile = dir.filePath("Carnetir.cfg");
    // A null array means no file at all, while the "empty file" row's QByteArray("") is empty but
    // not null and writes a zero-byte file.
    if (!content.isNull())
        Fixtures::writeFile(s.configFile, content);
    // Preset to values that are not the defaults (3 is below the 9 to 14 range), so the
    // comparisons show that read() sets the defaults itself rather than leaving fields as it found
    // them.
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
    // A byte-order mark, CRLF endings, the key "dirdatas" in another case, spaces around "=" and a
    // trailing space must all read the same as the plain file. Backslashes stay in the value.
    Fixtures::writeFile(s.configFile,
                        "\xEF\xBB\xBF[Application]\r\nDBName=C:\\Carnets\\tir é.db\r\n"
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
    // "0" or any text starting with 0 gives false, and other non-empty text gives true. Only an
    // empty value falls back. For example, "0xyz" gives false even with a true fallback.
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
    // Only whole numbers from 9 to 14 are taken, and anything else gives 9. That includes "12pt"
    // and a number too large for an int.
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
    // Written twice so the second write replaces an existing file. The Hidden filter then shows
    // any leftover dot-file next to it.
    QVERIFY(Config::write(s));
    QVERIFY(Config::write(s));
    QCOMPARE(QDir(dir.filePath("a/Carnetir")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Carnetir.cfg"});
    // A folder where the file should be: refused, nothing else touched.
    s.configFile = dir.filePath("a/Carnetir");
    QVERIFY(!Config::write(s));
}

namespace {

// The places the data folder may be taken from, and what a row puts there beforehand.
enum class Datas { None, Folder, File };         // what "Datas" beside the executable is
// Removed names a folder that is never created, Existing one that is created, and Empty leaves the
// setting blank.
enum class Setting { Empty, Existing, Removed }; // the folder named in the configuration
// Blocked puts a file where the documents folder would be, so nothing can be created inside it.
enum class Documents { None, Exists, Blocked };  // Carnetir in the documents; Blocked: a file named Documents
enum class Expect { Setting, AppDatas, AppFolder, DocumentsCarnetir, Home };

// Makes a folder read-only for the rest of the test. For an ordinary account its permissions
// are enough; root writes through them, so the folder is then bind-mounted read-only onto itself,
// which stops root too.
class ReadOnlyFolder {
public:
    // First removes the write bits from the folder and every folder under it. Only if the folder
    // can still be written, as it can for root, is it bind-mounted onto itself and remounted
    // read-only. reason_ stays empty only when one of these two ways works.
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        const QByteArray native = QFile::encodeName(path);
        chmodded_ = makeReadOnly(path);
        // For an ordinary account the permission change is already enough, and no mount is tried.
        if (::access(native.constData(), W_OK) != 0)
            return;
        // The read-only flag is applied by remounting a bind mount, so the plain bind has to
        // succeed first.
        mounted_ = ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted_) {
            reason_ = QStringLiteral("root writes through permissions and bind mounts are refused here: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            reason_ = QStringLiteral("a read-only remount is refused here: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
    }
    // Unmounts first, detaching even if the mount is busy, and then gives the write bits back, so
    // the temporary folder can be deleted afterwards.
    ~ReadOnlyFolder() {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        if (chmodded_)
            restoreWritable(path_);
    }
    // Empty when the folder really is read-only for this process.
    QString reason() const { return reason_; }

private:
    // Read and search for everyone, and no write bit for anyone.
    static const QFileDevice::Permissions ReadOnly;
    static bool makeReadOnly(const QString& path) {
        bool done = true;
        for (const QFileInfo& child : QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            done = makeReadOnly(child.filePath()) && done;
        return QFile::setPermissions(path, ReadOnly) && done;
    }
    static void restoreWritable(const QString& path) {
        // The folder becomes writable again before its subfolders are listed and restored. Only
        // folders are visited, and files keep their own permissions.
        QFile::setPermissions(path, ReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        for (const QFileInfo& child : QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            restoreWritable(child.filePath());
    }

    QString path_;
    QString reason_;
    bool chmodded_ = false;
    bool mounted_ = false;
};

const QFileDevice::Permissions ReadOnlyFolder::ReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

// Lets the four enums be used as QTest columns and read back with QFETCH.
Q_DECLARE_METATYPE(Datas)
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(Documents)
Q_DECLARE_METATYPE(Expect)

void TestConfig::cleanup() {
    // Each data folder row sets its own home; the others run with the real one.
    if (realHome_.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", realHome_);
}

// appWritable chooses between a build-tree run and an installed one where the executable's folder
// is read-only. The other columns prepare Datas, the setting and the documents folder, and Expect
// names which candidate must win.
void TestConfig::dataFolder_data() {
    QTest::addColumn<bool>("appWritable");
    QTest::addColumn<Datas>("datas");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<Documents>("documents");
    QTest::addColumn<Expect>("expected");
    // Run from the build tree or an unpacked copy: the executable's folder can be written.
    QTest::newRow("writable app folder: Datas created beside it")
        << true << Datas::None << Setting::Empty << Documents::None << Expect::AppDatas;
    QTest::newRow("writable app folder: its Datas kept")
        << true << Datas::Folder << Setting::Empty << Documents::None << Expect::AppDatas;
    // A file named Datas stops the folder from being made there, so the executable's folder itself
    // is returned.
    QTest::newRow("writable app folder: a file named Datas, the folder itself")
        << true << Datas::File << Setting::Empty << Documents::None << Expect::AppFolder;
    QTest::newRow("writable app folder: a removed setting falls back to Datas")
        << true << Datas::None << Setting::Removed << Documents::None << Expect::AppDatas;
    QTest::newRow("writable app folder: an existing setting kept")
        << true << Datas::None << Setting::Existing << Documents::None << Expect::Setting;
    // Installed: the executable's folder belongs to the system.
    QTest::newRow("read-only app folder: Carnetir made in the documents")
        << false << Datas::None << Setting::Empty << Documents::None << Expect::DocumentsCarnetir;
    // Datas exists but was made read-only along with the executable's folder, so it is passed over
    // for the documents.
    QTest::newRow("read-only app folder holding a read-only Datas: the documents")
        << false << Datas::Folder << Setting::Empty << Documents::None << Expect::DocumentsCarnetir;
    QTest::newRow("read-only app folder: Carnetir in the documents reused")
        << false << Datas::Folder << Setting::Empty << Documents::Exists << Expect::DocumentsCarnetir;
    QTest::newRow("read-only app folder: a removed setting falls back to the documents")
        << false << Datas::None << Setting::Removed << Documents::None << Expect::DocumentsCarnetir;
    QTest::newRow("read-only app folder: an existing setting kept")
        << false << Datas::Folder << Setting::Existing << Documents::None << Expect::Setting;
    // With the documents folder replaced by a file, Carnetir cannot be made, and the home folder
    // is used.
    QTest::newRow("read-only app folder, no documents folder possible: the home folder")
        << false << Datas::None << Setting::Empty << Documents::Blocked << Expect::Home;
}

void TestConfig::dataFolder() {
    QFETCH(bool, appWritable);
    QFETCH(Datas, datas);
    QFETCH(Setting, setting);
    QFETCH(Documents, documents);
    QFETCH(Expect, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The documents folder follows the home folder; test mode alone still points at the real
    // ~/Documents, so the home is a temporary one too.
    QStandardPaths::setTestModeEnabled(true);
    // Everything the row touches lives under root: the home, the executable's folder and the
    // setting's folder.
    const QString home = root.filePath("home");
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    const QString documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Stops here if the documents folder is not inside the temporary home, before anything could
    // be created in a real one.
    QVERIFY2(documentsFolder.startsWith(home + "/"), qPrintable(documentsFolder));
    const QString carnetir = documentsFolder + "/Carnetir";

    const QString app = root.filePath("app");
    QVERIFY(QDir().mkpath(app));
    if (datas == Datas::Folder) {
        QVERIFY(QDir(app).mkdir("Datas"));
        Fixtures::writeFile(app + "/Datas/Demo.db", "demo");
    } else if (datas == Datas::File) {
        Fixtures::writeFile(app + "/Datas", "x");
    }
    if (documents == Documents::Exists) {
        QVERIFY(QDir().mkpath(carnetir));
        Fixtures::writeFile(carnetir + "/carnet.db", "mine");
    } else if (documents == Documents::Blocked) {
        Fixtures::writeFile(documentsFolder, "x");
    }
    QString dirDatas;
    // The Removed path is only named, never created, so the setting points at a folder that does
    // not exist.
    if (setting == Setting::Existing) {
        dirDatas = root.filePath("Mes carnets");
        QVERIFY(QDir().mkpath(dirDatas));
    } else if (setting == Setting::Removed) {
        dirDatas = root.filePath("supprime");
    }

    // Declared after root so it is destroyed first. Unmounting and restoring the write bits then
    // happen before the temporary folder is removed.
    std::optional<ReadOnlyFolder> readOnly;
    if (!appWritable) {
        readOnly.emplace(app);
        if (!readOnly->reason().isEmpty())
            QSKIP(qPrintable(readOnly->reason()));
        QVERIFY(!QFileInfo(app).isWritable());
    }

    // Called after the read-only step, so the choice sees the executable's folder as the row
    // prepared it.
    const QString result = Config::resolveDataFolder(dirDatas, app);

    switch (expected) {
    case Expect::Setting:
        QCOMPARE(result, dirDatas);
        break;
    case Expect::AppDatas:
        QCOMPARE(result, app + "/Datas");
        break;
    case Expect::AppFolder:
        QCOMPARE(result, app + "/"); // with its separator
        break;
    case Expect::DocumentsCarnetir:
        QCOMPARE(result, carnetir);
        break;
    case Expect::Home:
        QCOMPARE(result, home);
        break;
    }
    // Whatever was chosen, apart from the user's own setting, can take a new logbook.
    if (expected != Expect::Setting) {
        QVERIFY(QFileInfo(result).isDir());
        QVERIFY(QFileInfo(result).isWritable());
    }
    // The documents folder is only made when it is the one chosen, and what it held stays.
    if (documents == Documents::None)
        QCOMPARE(QFileInfo::exists(carnetir), expected == Expect::DocumentsCarnetir);
    // The existing files in Carnetir and in Datas must still hold what the row wrote into them.
    if (documents == Documents::Exists)
        QCOMPARE(Fixtures::fileBytes(carnetir + "/carnet.db"), QByteArray("mine"));
    if (datas == Datas::Folder)
        QCOMPARE(Fixtures::fileBytes(app + "/Datas/Demo.db"), QByteArray("demo"));
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
