// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Colors.h"
#include "data/Numbers.h"
#include "data/SafeFiles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Bytes that differ from one position to the next, so that a shifted or partial copy shows.
QByteArray pattern(int size, char seed) {
    // Qt::Uninitialized skips zero-filling because the loop writes every byte. With seed 1, byte 0
    // is 1, byte 1 is 32 and byte 9 is (279 + 1) & 0xFF = 24. The sequence repeats every 256 bytes
    // because 31 × 256 is a multiple of 256. Seeds 1 and 2 shift every byte by one, so two files
    // of one test never agree at any position.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

QStringList entries(const QString& dir) {
    // Hidden and system entries are listed too, so a leftover temporary file from a copy shows up
    // in the comparisons. A QDir built from a path sorts by name, ignoring case, which is why the
    // expected lists are alphabetical.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A small tmpfs, unmounted when the test ends, whatever happens.
class SmallDisk {
public:
    explicit SmallDisk(const QString& dir) : dir_(dir) {
        QDir().mkpath(dir);
        QProcess mount;
        // Mounting normally needs privileges. When the mount fails, the error text is kept so the
        // skip message can say why.
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", dir});
        // waitForFinished uses Qt's default timeout. The disk counts as mounted only if the
        // process ran, ended normally and returned 0.
        mounted_ =
            mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!mounted_)
            error_ = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    ~SmallDisk() {
        // The destructor runs after a QSKIP or a failed check too, because both return from the
        // test function.
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_});
    }
    bool mounted() const { return mounted_; }
    QString error() const { return error_; }

private:
    QString dir_;
    bool mounted_ = false;
    QString error_;
};

} // namespace

class TestFormHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt calls cleanup after every data row, so a locale set by floatFromTextRule never reaches
    // the next row or function.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void intFromTextRule_data();
    void intFromTextRule();
    void floatFromTextRule_data();
    void floatFromTextRule();
    void colorValues();

    void copyReplacesAnExistingFileEntirely();
    void copyOntoItselfKeepsTheFile();
    void copyFromMissingSourceCreatesNothing();
    void copyIntoMissingFolderFails();
    void copyOntoFullDiskLeavesDestinationIntact();
};

void TestFormHelpers::intFromTextRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // The default is 7 so that a fallback cannot pass for a reading.
    QTest::newRow("empty") << "" << 7;
    QTest::newRow("digits then letter") << "12a" << 7;
    // One past the int maximum falls back to the default rather than wrapping.
    QTest::newRow("beyond 32 bits") << "2147483648" << 7;
    QTest::newRow("leading blank") << " 12" << 12;
    // A leading blank is read, but a trailing one gives the default.
    QTest::newRow("trailing blank") << "12 " << 7;
    QTest::newRow("blanks only") << "   " << 7;
    QTest::newRow("sign") << "-12" << -12;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
}

void TestFormHelpers::intFromTextRule() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(intFromText(text, 7), value);
}

void TestFormHelpers::floatFromTextRule_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("fr: comma") << french << "12,5" << 12.5;
    // floatFromText reads with the default locale, so in French a point is refused rather than
    // taken as the decimal mark.
    QTest::newRow("fr: point refused") << french << "12.5" << -1.0;
    // Unlike intFromText, surrounding blanks are ignored on both sides.
    QTest::newRow("fr: blanks around ignored") << french << " 3,25 " << 3.25;
    QTest::newRow("fr: three decimals") << french << "0,457" << 0.457;
    QTest::newRow("fr: empty") << french << "" << -1.0;
    QTest::newRow("fr: letters") << french << "12,5g" << -1.0;
    QTest::newRow("en: point") << english << "12.5" << 12.5;
    QTest::newRow("en: comma refused") << english << "12,5" << -1.0;
}

void TestFormHelpers::floatFromTextRule() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    // Set here, before the call, because floatFromText takes its separator from the default
    // locale; cleanup puts C back.
    QLocale::setDefault(locale);
    QCOMPARE(floatFromText(text, -1.0), value);
}

void TestFormHelpers::colorValues() {
    QCOMPARE(colorToInt(QColor(128, 128, 128)), DefaultColorValue);
    // 128 + 128 × 256 + 128 × 65536 = 8421504.
    QCOMPARE(DefaultColorValue, 8421504);
    // Red sits in the low byte.
    QCOMPARE(colorToInt(QColor(255, 0, 0)), 255);
    // Blue alone is 255 × 65536 = 16711680, so blue sits in the third byte.
    QCOMPARE(colorToInt(QColor(0, 0, 255)), 16711680);
    // A colour built from HSV maps to the same value as its RGB form.
    QCOMPARE(colorToInt(QColor::fromHsv(0, 255, 255)), 255);
    QCOMPARE(intToColor(255), QColor(255, 0, 0));
    QCOMPARE(intToColor(colorToInt(QColor(10, 20, 30))), QColor(10, 20, 30));
    // 16777215 is 0xFFFFFF, all three bytes full.
    QCOMPARE(intToColor(16777215), QColor(Qt::white));
}

void TestFormHelpers::copyReplacesAnExistingFileEntirely() {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.db");
    const QString destination = dir.filePath("copie.db");
    // Several read chunks long, and shorter than the file it replaces.
    const QByteArray bytes = pattern(150000, 1);
    Fixtures::writeFile(source, bytes);
    // The old destination is twice as long, so equal bytes afterwards prove the file was truncated
    // and not only overwritten.
    Fixtures::writeFile(destination, pattern(300000, 2));

    QVERIFY(copyLogbookFile(source, destination));
    QCOMPARE(Fixtures::fileBytes(destination), bytes);
    // No temporary or backup file may remain beside the copy.
    QCOMPARE(entries(dir.path()), QStringList({"copie.db", "source.db"}));
}

void TestFormHelpers::copyOntoItselfKeepsTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("carnet.db");
    const QByteArray bytes = pattern(100000, 3);
    Fixtures::writeFile(path, bytes);

    // Copying a file onto itself must succeed without emptying it.
    QVERIFY(copyLogbookFile(path, path));
    QCOMPARE(Fixtures::fileBytes(path), bytes);
    QCOMPARE(entries(dir.path()), QStringList({"carnet.db"}));
}

void TestFormHelpers::copyFromMissingSourceCreatesNothing() {
    QTemporaryDir dir;
    QVERIFY(!copyLogbookFile(dir.filePath("absent.db"), dir.filePath("copie.db")));
    // A failed copy creates no empty destination.
    QVERIFY(entries(dir.path()).isEmpty());

    const QByteArray earlier = pattern(1000, 4);
    Fixtures::writeFile(dir.filePath("copie.db"), earlier);
    QVERIFY(!copyLogbookFile(dir.filePath("absent.db"), dir.filePath("copie.db")));
    // An existing destination keeps its earlier bytes when the source is missing.
    QCOMPARE(Fixtures::fileBytes(dir.filePath("copie.db")), earlier);
    QCOMPARE(entries(dir.path()), QStringList({"copie.db"}));
}

void TestFormHelpers::copyIntoMissingFolderFails() {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.db");
    Fixtures::writeFile(source, pattern(1000, 5));
    QVERIFY(!copyLogbookFile(source, dir.filePath("absent/copie.db")));
    // The missing folder is not created.
    QCOMPARE(entries(dir.path()), QStringList({"source.db"}));
}

void TestFormHelpers::copyOntoFullDiskLeavesDestinationIntact() {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.db");
    Fixtures::writeFile(source, pattern(200000, 6));
    const QString diskDir = dir.filePath("disk");
    // Declared after dir, so it is unmounted before the temporary directory is removed.
    SmallDisk disk(diskDir);
    if (!disk.mounted())
        QSKIP(qPrintable("a small tmpfs cannot be mounted here (" + disk.error() + ")"));

    const QString destination = diskDir + "/copie.db";
    // 4096 bytes fit on the 64k disk, while the 200000-byte source cannot.
    const QByteArray earlier = pattern(4096, 7);
    Fixtures::writeFile(destination, earlier);

    QVERIFY(!copyLogbookFile(source, destination));
    // The disk runs full mid-copy, yet the earlier bytes survive and no partial file is left
    // beside them.
    QCOMPARE(Fixtures::fileBytes(destination), earlier);
    QCOMPARE(entries(diskDir), QStringList({"copie.db"}));
}

QTEST_GUILESS_MAIN(TestFormHelpers)
#include "tst_formhelpers.moc"
