// SPDX-License-Identifier: GPL-3.0-or-later
// Documents kept in the logbook: the table by the first write only, bytes kept exactly, deletes
// with their weapon or session, files refused above the limit, private copies, thumbnails.
#include "data/Cascade.h"
#include "data/Database.h"
#include "documents/DocumentFiles.h"
#include "documents/Documents.h"
#include "support/LogbookFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Encodes a solid image of the given size and colour as PNG bytes in memory, so tests can give
// pictures to type detection and thumbnails without writing files.
QByteArray pngOf(int width, int height, Qt::GlobalColor colour = Qt::darkGreen) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every byte value, a NUL among them, so nothing is read as text on the way.
QByteArray binaryBytes() {
    QByteArray bytes;
    // 512 rounds write each of the 256 values twice, so the result is 512 bytes, the size the
    // listing test later expects.
    for (int i = 0; i < 512; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

// The child runs of this test: as another user, or to be ended by a signal.
int copyChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // main only calls this when argv[1] begins with "--copy-", so any such mode other than
    // "--copy-twice" falls through to the run that waits for a signal.
    const QByteArray mode = argv[1];
    Document document;
    // The key names the copy's subfolder: the SIGTERM test looks for "3/scan.pdf" in the run's
    // folder.
    document.key = 3;
    document.name = QStringLiteral("scan.pdf");
    if (mode == "--copy-twice") {
        // Opened twice, then again once the document changed: each opening works, and the copy
        // a viewer may be reading stays as it was.
        QString reason;
        const QString first = DocumentFiles::privateCopy(document, "one", &reason);
        const QString again = DocumentFiles::privateCopy(document, "one", &reason);
        const QString changed = DocumentFiles::privateCopy(document, "two", &reason);
        // The three paths and the last reason go to standard output, which the parent shows when
        // the exit code is not 0.
        std::printf("%s|%s|%s|%s\n", qPrintable(first), qPrintable(again), qPrintable(changed),
                    qPrintable(reason));
        // Exit codes 1, 2 and 3 tell the parent which check failed: the same bytes must give the
        // same path and new bytes a new one, each file must hold its own bytes, and the copy must
        // lie under the copies base.
        if (first.isEmpty() || again != first || changed.isEmpty() || changed == first)
            return 1;
        if (Fixtures::fileBytes(first) != "one" || Fixtures::fileBytes(changed) != "two")
            return 2;
        return first.startsWith(DocumentFiles::copiesBase()) ? 0 : 3;
    }
    // Set up before the copy is made, so the copy exists by the time the parent reads the folder
    // line and sends SIGTERM.
    DocumentFiles::removeCopiesAtTermination();
    if (DocumentFiles::privateCopy(document, "one").isEmpty())
        return 1;
    std::printf("%s\n", qPrintable(DocumentFiles::copiesFolderOfThisRun()));
    // Flushed because output to a pipe is buffered, and the parent waits for this line before it
    // sends the signal.
    std::fflush(stdout);
    // Nothing here quits the loop: the process runs until the parent's signal ends it.
    return app.exec();
}

// A picture on the disk that a drawing names, and a drawing of that picture.
QByteArray drawingNaming(const QString& link, const QString& attribute) {
    // %1 receives the attribute name and %2 the link, which is inserted as given, so callers
    // escape it when it may hold XML characters.
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\">"
                          "<rect width=\"100\" height=\"100\" fill=\"white\"/>"
                          "<image x=\"0\" y=\"0\" width=\"100\" height=\"100\" %1=\"%2\"/></svg>")
        .arg(attribute, link)
        .toUtf8();
}

// True when some pixel lies within 39 of the colour on each of red, green and blue, which allows
// for the blending that scaling a drawing brings.
bool hasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The runtime folder is made owner-only and named by XDG_RUNTIME_DIR for the whole run, so
    // private copies land in it and child processes started with the system environment inherit
    // it.
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }
    void init() {
        // Each test gets a fresh logbook with two weapons and one session on the first weapon;
        // cleanup tears it down before the next init.
        f_ = std::make_unique<LogbookFixture<>>();
        weapon_ = Fixtures::addArme(f_->path, {});
        other_ = Fixtures::addArme(f_->path, {"CZ", "75"});
        session_ = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 20});
    }
    void cleanup() { tearDownThenCheck(f_); }

    void anOldLogbookIsUnchangedUntilTheFirstDocument();
    void contentIsKeptByteForByte();
    void deletesFollowTheirWeaponOrSession();
    void filesAboveTheLimitAreRefusedUnread();
    void privateCopiesStayInTheirFolder();
    void picturesGetAThumbnail();
    void aDrawingLoadsNothingItNames_data();
    void aDrawingLoadsNothingItNames();
    void openingTwiceWorksForAUserAndKeepsTheFirstCopy();
    void copiesGoWhenTheSessionEndsTheProgram();
    void copiesOfEndedRunsAreSwept();

private:
    // Runs Documents::add inside an insert write and returns the new key, or -1 when the write did
    // not go through, so callers can check add(...) > 0.
    int add(const Document& document, const QByteArray& bytes) {
        int key = -1;
        const bool written = f_->logbook.write(Logbook::WriteKind::Insert, QString(),
                                               [&](Query& q) { key = Documents::add(q, document, bytes); });
        return written ? key : -1;
    }
    // A document tied only to a weapon, with a generic binary type; tests set the session or kind
    // themselves where they need to.
    Document forWeapon(int weapon, const QString& name) {
        Document document;
        document.weapon = weapon;
        document.kind = QStringLiteral("facture");
        document.name = name;
        document.mime = QStringLiteral("application/octet-stream");
        return document;
    }

    std::unique_ptr<LogbookFixture<>> f_;
    QTemporaryDir runtime_;
    int weapon_ = -1, other_ = -1, session_ = -1;
};

void TestDocuments::anOldLogbookIsUnchangedUntilTheFirstDocument() {
    // Vacuuming after the drop leaves a file whose bytes can be compared at the end: creating the
    // table, or any other write caused by the reads below, would change them.
    Fixtures::exec(f_->path, "DROP TABLE T_DOCUMENTS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(f_->path);
    QVERIFY(f_->open());
    Query& q = f_->logbook.query();
    // With the table absent, each read gives an empty result rather than failing.
    QVERIFY(Documents::forWeapon(q, weapon_).empty());
    QVERIFY(Documents::forSession(q, session_).empty());
    QCOMPARE(Documents::countForWeapon(q, weapon_), 0);
    QVERIFY(Documents::content(q, 1).isEmpty());
    // Deleting what is not there must not create the table either.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& query) { Cascade::remove(query, "T_ARMES", 999); }));
    f_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(f_->path), before);

    QVERIFY(f_->open());
    // The first add creates the table; the stored size 8 is the length of "%PDF-1.4".
    QVERIFY(add(forWeapon(weapon_, "facture.pdf"), "%PDF-1.4") > 0);
    QCOMPARE(f_->count("T_DOCUMENTS"), 1);
    QCOMPARE(f_->stored("SELECT F_taille FROM T_DOCUMENTS").toInt(), 8);
}

void TestDocuments::contentIsKeptByteForByte() {
    QVERIFY(f_->open());
    Document document = forWeapon(weapon_, "données.bin");
    document.date = QDate(2024, 2, 29);
    const int key = add(document, binaryBytes());
    // Empty content must still be stored as bytes: the typeof check below expects a blob, not
    // NULL.
    const int empty = add(forWeapon(weapon_, "vide.txt"), QByteArray());
    Query& q = f_->logbook.query();
    QCOMPARE(Documents::content(q, key), binaryBytes());
    QCOMPARE(Documents::content(q, empty), QByteArray());
    QCOMPARE(f_->stored("SELECT typeof(F_contenu) FROM T_DOCUMENTS WHERE F_idx = " + QString::number(empty)),
             QVariant("blob"));
    const std::vector<Document> listed = Documents::forWeapon(q, weapon_);
    // Two documents for the weapon; the first added, with its leap-day date and 512 bytes, is
    // expected first, and the undated one comes back with an invalid date.
    QCOMPARE(int(listed.size()), 2);
    QCOMPARE(listed[0].name, QString("données.bin"));
    QCOMPARE(listed[0].date, QDate(2024, 2, 29));
    QCOMPARE(listed[0].size, qint64(512));
    QVERIFY(!listed[1].date.isValid());

    // A dated copy made by SQLite's backup carries the bytes too.
    f_->logbook.close();
    const QString copy = f_->filePath("copie.db");
    QVERIFY(QFile::copy(f_->path, copy));
    // SQLite's hex() writes uppercase digits, hence toUpper on the expected value.
    QCOMPARE(Fixtures::scalar(copy,
                              "SELECT hex(F_contenu) FROM T_DOCUMENTS WHERE F_idx = " + QString::number(key)),
             QVariant(QString::fromLatin1(binaryBytes().toHex().toUpper())));
}

void TestDocuments::deletesFollowTheirWeaponOrSession() {
    QVERIFY(f_->open());
    add(forWeapon(weapon_, "a"), "a");
    add(forWeapon(other_, "b"), "b");
    Document target = forWeapon(-1, "cible.jpg");
    target.session = session_;
    target.kind = QStringLiteral("cible");
    add(target, "c");
    // Removing the first weapon must take its own document and also the session's, since that
    // session belongs to it: of three documents only the other weapon's "b" remains.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& q) { Cascade::remove(q, "T_ARMES", weapon_); }));
    QCOMPARE(f_->count("T_DOCUMENTS"), 1);
    QCOMPARE(f_->stored("SELECT F_nom FROM T_DOCUMENTS"), QVariant("b"));
}

void TestDocuments::filesAboveTheLimitAreRefusedUnread() {
    struct Case {
        qint64 size;
        DocumentFiles::Failure failure;
    };
    // Zero bytes and exactly the limit are accepted; one byte more is refused and no content is
    // returned.
    const Case cases[] = {
        {0, DocumentFiles::Failure::None},
        {Documents::MaxSize, DocumentFiles::Failure::None},
        {Documents::MaxSize + 1, DocumentFiles::Failure::TooLarge},
    };
    for (const Case& c : cases) {
        const QString path = f_->filePath(QStringLiteral("f%1.bin").arg(c.size));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize on a new file sets its length without writing data, so a file at the limit is
        // quick to make.
        QVERIFY(file.resize(c.size));
        file.close();
        const DocumentFiles::Loaded loaded = DocumentFiles::load(path);
        QCOMPARE(loaded.failure, c.failure);
        QCOMPARE(loaded.content.size(), c.failure == DocumentFiles::Failure::None ? c.size : 0);
    }
    // A missing file is Unreadable, not TooLarge, and comes with a reason to show.
    const DocumentFiles::Loaded missing = DocumentFiles::load(f_->filePath("absent.pdf"));
    QCOMPARE(missing.failure, DocumentFiles::Failure::Unreadable);
    QVERIFY(!missing.reason.isEmpty());
}

void TestDocuments::privateCopiesStayInTheirFolder() {
    // The stored name tries to climb out of the copies folder; only its last part may end up in
    // the path.
    Document document = forWeapon(weapon_, "../../etc/passwd");
    document.key = 7;
    const QString path = DocumentFiles::privateCopy(document, "secret");
    QVERIFY(!path.isEmpty());
    const QFileInfo info(path);
    QCOMPARE(info.fileName(), QString("passwd"));
    QVERIFY(!path.contains(QLatin1String("..")));
    // All three bits must be off: neither group nor others may read, and the owner cannot write,
    // so the copy is read-only.
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner),
             QFile::Permissions());
    QCOMPARE(Fixtures::fileBytes(path), QByteArray("secret"));
    // In the user's runtime folder, not in the temporary folder every user shares.
    QVERIFY2(path.startsWith(runtime_.path() + QStringLiteral("/carnetir-documents/run-")), qPrintable(path));
    // The same bytes open the same copy; other bytes never overwrite the one a viewer reads.
    QCOMPARE(DocumentFiles::privateCopy(document, "secret"), path);
    const QString other = DocumentFiles::privateCopy(document, "again");
    QVERIFY(!other.isEmpty() && other != path);
    QCOMPARE(QFileInfo(other).fileName(), QString("passwd"));
    QCOMPARE(Fixtures::fileBytes(other), QByteArray("again"));
    QCOMPARE(Fixtures::fileBytes(path), QByteArray("secret"));
}

void TestDocuments::aDrawingLoadsNothingItNames_data() {
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("drawn");
    // The picture is red, so any red pixel in a thumbnail means it was loaded.
    const QString picture = runtime_.filePath(QStringLiteral("photo-de-famille.png"));
    Fixtures::writeFile(picture, pngOf(100, 100, Qt::red));
    // A drawing that itself points at the picture, embedded below as a data URL to test a
    // reference one level down.
    const QByteArray nested = drawingNaming(picture, QStringLiteral("xlink:href"));
    QTest::newRow("xlink:href, a path") << "xlink:href" << picture << false;
    QTest::newRow("href, a path") << "href" << picture << false;
    QTest::newRow("xlink:href, a file URL")
        << "xlink:href" << QUrl::fromLocalFile(picture).toString() << false;
    QTest::newRow("a drawing inside that names it")
        << "xlink:href"
        << QString(QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(nested.toBase64()))
        << false;
    // A bitmap carried inside the drawing is its own: it is drawn.
    QTest::newRow("a bitmap inside") << "xlink:href"
                                     << QString(QStringLiteral("data:image/png;base64,") +
                                                QString::fromLatin1(pngOf(100, 100, Qt::red).toBase64()))
                                     << true;
}

// A drawing kept as a document that names a picture of the user's disk: the thumbnail (and so the
// insurer's inventory, which prints it) never shows that picture.
void TestDocuments::aDrawingLoadsNothingItNames() {
    QFETCH(QString, attribute);
    QFETCH(QString, link);
    QFETCH(bool, drawn);
    // The link is HTML-escaped because it goes inside an attribute value of the drawing.
    const QByteArray svg = drawingNaming(link.toHtmlEscaped(), attribute);
    // The .svg name and bytes must be taken as a picture, or no thumbnail would be made at all.
    QVERIFY(DocumentFiles::isPicture(DocumentFiles::mimeType(QStringLiteral("plan.svg"), svg)));
    const QImage image = DocumentFiles::thumbnail(svg, QSize(100, 100));
    QVERIFY(!image.isNull());
    // Red may appear only for the embedded bitmap; white, the drawing's own background, must show
    // in every other row, since only that bitmap covers the whole canvas.
    QCOMPARE(hasColour(image, Qt::red), drawn);
    QVERIFY(hasColour(image, Qt::white) || drawn);
}

void TestDocuments::openingTwiceWorksForAUserAndKeepsTheFirstCopy() {
    // A runtime folder of its own, so its owner can be changed without touching the one the other
    // tests use.
    QTemporaryDir runtime;
    QStringList arguments{QStringLiteral("--copy-twice")};
    QString program = QCoreApplication::applicationFilePath();
    if (::geteuid() == 0) {
        // The administrator may write into a read-only file: the user may not. Run as nobody.
        if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("setpriv is needed to run the copies without the administrator's rights");
        // The child runs with uid and gid 65534, so the folder must belong to that id before it
        // can write there; the owner-only mode set next then applies to that owner.
        QVERIFY(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534) == 0);
        // setpriv starts this same test program with the changed ids and no extra groups, then
        // passes on the mode argument.
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments;
        program = QStringLiteral("/usr/bin/setpriv");
    }
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    // On failure the message gives the exit code, which names the failed check in copyChild, and
    // the child's output.
    QVERIFY(child.waitForFinished(30000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QString::number(child.exitCode()) + ' ' + child.readAllStandardOutput() +
                        child.readAllStandardError()));
}

// A logout sends SIGTERM: the program still ends, and its copies go with it.
void TestDocuments::copiesGoWhenTheSessionEndsTheProgram() {
    QProcess child;
    // The child inherits XDG_RUNTIME_DIR from initTestCase, so the folder it prints must lie under
    // runtime_.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy-and-wait")});
    QVERIFY(child.waitForReadyRead(30000));
    const QString folder = QString::fromLocal8Bit(child.readLine()).trimmed();
    QVERIFY2(folder.startsWith(runtime_.path()), qPrintable(folder));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/3/scan.pdf")));
    ::kill(pid_t(child.processId()), SIGTERM);
    QVERIFY(child.waitForFinished(30000));
    // Qt reports a process ended by a signal as a crash exit; what matters is that the folder is
    // gone afterwards.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(folder));
}

// A run killed outright leaves its folder: the next run removes it, never a running one's.
void TestDocuments::copiesOfEndedRunsAreSwept() {
    // Both folders go under the copies base of this run's runtime folder, each with a copy and an
    // empty lock file.
    const QString base = DocumentFiles::copiesBase();
    const QString dead = base + QStringLiteral("/run-dead01");
    const QString alive = base + QStringLiteral("/run-alive1");
    for (const QString& folder : {dead, alive}) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/5")));
        Fixtures::writeFile(folder + QStringLiteral("/5/photo.jpg"), "jpeg");
        Fixtures::writeFile(folder + QStringLiteral("/.verrou"), QByteArray());
    }
    // The living run holds its lock, as a running program does.
    const int lock = ::open(QFile::encodeName(alive + QStringLiteral("/.verrou")).constData(), O_RDWR);
    QVERIFY(lock >= 0);
    // LOCK_NB makes the call fail at once instead of waiting if the file were already locked.
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // At least one rather than exactly one, since other run folders under the base may be removed
    // too.
    QVERIFY(DocumentFiles::sweepCopiesOfEndedRuns() >= 1);
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(alive + QStringLiteral("/5/photo.jpg")));
    ::close(lock);
    QVERIFY(DocumentFiles::sweepCopiesOfEndedRuns() >= 1);
    QVERIFY(!QFileInfo::exists(alive));
}

void TestDocuments::picturesGetAThumbnail() {
    const QByteArray png = pngOf(400, 200);
    // The name has no extension, so the type must come from the bytes.
    QCOMPARE(DocumentFiles::mimeType("photo", png), QString("image/png"));
    QVERIFY(DocumentFiles::isPicture("image/jpeg"));
    QVERIFY(!DocumentFiles::isPicture("application/pdf"));
    // The 400 by 200 picture is fitted into 100 by 100 with its ratio kept, giving 100 by 50; the
    // smaller picture is not enlarged.
    QCOMPARE(DocumentFiles::thumbnail(png, QSize(100, 100)).size(), QSize(100, 50));
    QCOMPARE(DocumentFiles::thumbnail(pngOf(20, 10), QSize(100, 100)).size(), QSize(20, 10));
    // Bytes that are no picture give a null image.
    QVERIFY(DocumentFiles::thumbnail(binaryBytes(), QSize(100, 100)).isNull());
}

int main(int argc, char** argv) {
    // Child runs are sent off before the test application exists, since copyChild makes its own
    // QCoreApplication.
    if (argc > 1 && QByteArray(argv[1]).startsWith("--copy-"))
        return copyChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestDocuments test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_documents.moc"
