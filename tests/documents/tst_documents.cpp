// SPDX-License-Identifier: GPL-3.0-or-later
// Documents kept in the logbook: the table by the first write only, bytes kept exactly, deletes
// with their weapon or session, files refused above the limit, private copies, thumbnails.
#include "data/Cascade.h"
#include "data/Database.h"
#include "documents/DocumentFiles.h"
#include "documents/Documents.h"
#include "support/LogbookFixture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace {

QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every byte value, a NUL among them, so nothing is read as text on the way.
QByteArray binaryBytes() {
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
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

private:
    int add(const Document& document, const QByteArray& bytes) {
        int key = -1;
        const bool written = f_->logbook.write(Logbook::WriteKind::Insert, QString(),
                                               [&](Query& q) { key = Documents::add(q, document, bytes); });
        return written ? key : -1;
    }
    Document forWeapon(int weapon, const QString& name) {
        Document document;
        document.weapon = weapon;
        document.kind = QStringLiteral("facture");
        document.name = name;
        document.mime = QStringLiteral("application/octet-stream");
        return document;
    }

    std::unique_ptr<LogbookFixture<>> f_;
    int weapon_ = -1, other_ = -1, session_ = -1;
};

void TestDocuments::anOldLogbookIsUnchangedUntilTheFirstDocument() {
    Fixtures::exec(f_->path, "DROP TABLE T_DOCUMENTS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(f_->path);
    QVERIFY(f_->open());
    Query& q = f_->logbook.query();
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
    QVERIFY(add(forWeapon(weapon_, "facture.pdf"), "%PDF-1.4") > 0);
    QCOMPARE(f_->count("T_DOCUMENTS"), 1);
    QCOMPARE(f_->stored("SELECT F_taille FROM T_DOCUMENTS").toInt(), 8);
}

void TestDocuments::contentIsKeptByteForByte() {
    QVERIFY(f_->open());
    Document document = forWeapon(weapon_, "données.bin");
    document.date = QDate(2024, 2, 29);
    const int key = add(document, binaryBytes());
    const int empty = add(forWeapon(weapon_, "vide.txt"), QByteArray());
    Query& q = f_->logbook.query();
    QCOMPARE(Documents::content(q, key), binaryBytes());
    QCOMPARE(Documents::content(q, empty), QByteArray());
    QCOMPARE(f_->stored("SELECT typeof(F_contenu) FROM T_DOCUMENTS WHERE F_idx = " + QString::number(empty)),
             QVariant("blob"));
    const std::vector<Document> listed = Documents::forWeapon(q, weapon_);
    QCOMPARE(int(listed.size()), 2);
    QCOMPARE(listed[0].name, QString("données.bin"));
    QCOMPARE(listed[0].date, QDate(2024, 2, 29));
    QCOMPARE(listed[0].size, qint64(512));
    QVERIFY(!listed[1].date.isValid());

    // A dated copy made by SQLite's backup carries the bytes too.
    f_->logbook.close();
    const QString copy = f_->filePath("copie.db");
    QVERIFY(QFile::copy(f_->path, copy));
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
    const Case cases[] = {
        {0, DocumentFiles::Failure::None},
        {Documents::MaxSize, DocumentFiles::Failure::None},
        {Documents::MaxSize + 1, DocumentFiles::Failure::TooLarge},
    };
    for (const Case& c : cases) {
        const QString path = f_->filePath(QStringLiteral("f%1.bin").arg(c.size));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(c.size));
        file.close();
        const DocumentFiles::Loaded loaded = DocumentFiles::load(path);
        QCOMPARE(loaded.failure, c.failure);
        QCOMPARE(loaded.content.size(), c.failure == DocumentFiles::Failure::None ? c.size : 0);
    }
    const DocumentFiles::Loaded missing = DocumentFiles::load(f_->filePath("absent.pdf"));
    QCOMPARE(missing.failure, DocumentFiles::Failure::Unreadable);
    QVERIFY(!missing.reason.isEmpty());
}

void TestDocuments::privateCopiesStayInTheirFolder() {
    Document document = forWeapon(weapon_, "../../etc/passwd");
    document.key = 7;
    const QString path = DocumentFiles::privateCopy(document, "secret");
    QVERIFY(!path.isEmpty());
    const QFileInfo info(path);
    QCOMPARE(info.fileName(), QString("passwd"));
    QVERIFY(!path.contains(QLatin1String("..")));
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner),
             QFile::Permissions());
    QCOMPARE(Fixtures::fileBytes(path), QByteArray("secret"));
    // A second copy of the same document replaces the first.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(DocumentFiles::privateCopy(document, "again"), path);
    QCOMPARE(Fixtures::fileBytes(path), QByteArray("again"));
}

void TestDocuments::picturesGetAThumbnail() {
    const QByteArray png = pngOf(400, 200);
    QCOMPARE(DocumentFiles::mimeType("photo", png), QString("image/png"));
    QVERIFY(DocumentFiles::isPicture("image/jpeg"));
    QVERIFY(!DocumentFiles::isPicture("application/pdf"));
    QCOMPARE(DocumentFiles::thumbnail(png, QSize(100, 100)).size(), QSize(100, 50));
    QCOMPARE(DocumentFiles::thumbnail(pngOf(20, 10), QSize(100, 100)).size(), QSize(20, 10));
    QVERIFY(DocumentFiles::thumbnail(binaryBytes(), QSize(100, 100)).isNull());
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
