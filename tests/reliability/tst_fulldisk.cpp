// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up under the program: the write that no longer fits says so, everything
// committed before stays, the logbook still opens, and the configuration file is never cut.
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "data/Settings.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

namespace {
const QString kInsertPrefix = QStringLiteral("Erreur insertion de la Session : ");
const QString kDiskFull = QStringLiteral("database or disk is full");
} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fillingTheDiskKeepsEveryCommittedSession();
    void datedCopyWhoseEndDoesNotFit();

private:
    bool grow(const char* size);
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    QString disk_;
    bool mounted_ = false;
};

void TestFullDisk::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Clock::setToday(QDate(2025, 5, 31));
}

void TestFullDisk::init() {
    seam_ = new ScriptedSeam;
    dir_ = new QTemporaryDir;
    disk_ = dir_->filePath("disque");
    QDir().mkpath(disk_);
    // A small disk of our own; root can mount one, elsewhere the test cannot run.
    mounted_ = ::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", 0, "size=512k") == 0;
    if (!mounted_)
        QSKIP("mounting a small tmpfs is refused on this machine");
}

void TestFullDisk::cleanup() {
    tearDownThenCheck(*seam_, [&] {
        if (mounted_)
            ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
        mounted_ = false;
        delete dir_;
    });
    delete seam_;
}

bool TestFullDisk::grow(const char* size) {
    return ::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", MS_REMOUNT,
                   QByteArray(QByteArray("size=") + size).constData()) == 0;
}

void TestFullDisk::fillingTheDiskKeepsEveryCommittedSession() {
    const QString path = Fixtures::newLogbook(disk_);
    const int weapon = Fixtures::addArme(path, {});
    AppSettings settings;
    settings.configFile = disk_ + "/config/Carnetir.cfg";
    settings.logbookPath = path;
    settings.dataFolder = disk_;
    QVERIFY(Config::write(settings));
    const QByteArray configBefore = Fixtures::fileBytes(settings.configFile);

    Logbook dm;
    LogbookViews views(dm);
    QVERIFY(dm.open(path));
    const auto addSession = [&](int tirs) {
        return dm.write(Logbook::WriteKind::Insert, kInsertPrefix, [&](Query& q) {
            q.setSql(QStringLiteral("INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs, F_resultat) "
                                    "VALUES (:date, :idarme, :tirs, :resultat)"));
            q.bindDate("date", DateValue::fromDate(QDate(2025, 5, 31)));
            q.bindInt("idarme", weapon);
            q.bindInt("tirs", tirs);
            q.bindText("resultat", QString(3000, QLatin1Char('x')) + QString::number(tirs));
            q.exec();
        });
    };

    // Sessions until the disk is full: the one that does not fit is reported with SQLite's message.
    seam_->expectPlain(kInsertPrefix + kDiskFull);
    int committed = 0;
    while (committed < 1000 && addSession(committed + 1))
        ++committed;
    QVERIFY2(committed > 10 && committed < 1000, qPrintable(QString::number(committed)));
    QVERIFY(!dm.transaction().active());
    // Reading still works on the full disk.
    views.loadSessions(weapon, Periods::All, true, QDate(2025, 5, 31));
    QCOMPARE(views.sessions().rowCount(), committed);

    // What room the last insert left is taken too.
    {
        QFile filler(disk_ + "/remplissage");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'z');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    // Compacting needs room for its journal: it fails and changes nothing.
    QVERIFY(!dm.compact());

    // The configuration cannot be replaced either, and the old file stays whole.
    AppSettings changed = settings;
    changed.logbookPath = disk_ + "/" + QString(200, QLatin1Char('n')) + ".db";
    changed.notesFontSize = 14;
    QVERIFY(!Config::write(changed));
    QCOMPARE(Fixtures::fileBytes(settings.configFile), configBefore);
    QCOMPARE(QDir(disk_ + "/config").entryList(QDir::Files | QDir::Hidden), QStringList{"Carnetir.cfg"});

    // Reopened on the still full disk, as at the next start: whole, with every committed session.
    dm.close();
    QVERIFY(dm.open(path));
    dm.query().setSql(QStringLiteral("PRAGMA integrity_check"));
    dm.query().open();
    QCOMPARE(dm.query().textAt(0), QStringLiteral("ok"));
    dm.query().setSql(QStringLiteral("SELECT COUNT(*) AS N, COUNT(DISTINCT F_tirs) AS D, MIN(F_tirs) AS A, "
                                     "MAX(F_tirs) AS B, MIN(length(F_resultat)) AS L FROM T_SESSIONS"));
    dm.query().open();
    QCOMPARE(dm.query().fieldInt("N"), committed);
    QCOMPARE(dm.query().fieldInt("D"), committed);
    QCOMPARE(dm.query().fieldInt("A"), 1);
    QCOMPARE(dm.query().fieldInt("B"), committed);
    QVERIFY(dm.query().fieldInt("L") > 3000);
    dm.query().close();

    // Room again: the program carries on where it stopped.
    if (!grow("2m"))
        QSKIP("growing the tmpfs is refused on this machine");
    QVERIFY(addSession(committed + 1));
    QVERIFY(dm.compact());
    QVERIFY(Config::write(changed));
    dm.close();
    QCOMPARE(Fixtures::scalar(path, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), committed + 1);
    AppSettings read;
    read.configFile = settings.configFile;
    Config::read(read);
    QCOMPARE(read.logbookPath, changed.logbookPath);
    QCOMPARE(read.notesFontSize, 14);
}

void TestFullDisk::datedCopyWhoseEndDoesNotFit() {
    // A logbook of 50 pages of 4 KB, copied in blocks of 64 KB: the disk takes the first three
    // blocks and then has 4 KB left, too little for the last 8 KB, which wait in a write buffer
    // until the copy is completed.
    const QString path = Fixtures::newLogbook(dir_->path());
    for (int i = 0; Fixtures::scalar(path, "PRAGMA page_count").toInt() < 50; ++i)
        Fixtures::exec(
            path, QStringLiteral("INSERT INTO T_NOTES (F_name, F_note) VALUES ('n', hex(randomblob(500)))"));
    QCOMPARE(Fixtures::fileBytes(path).size(), 50 * 4096);
    const QString copy = disk_ + "/31052025-carnet.db";
    Fixtures::writeFile(copy, "copie précédente");
    const qint64 room = QStorageInfo(disk_).bytesAvailable();
    Fixtures::writeFile(disk_ + "/remplissage", QByteArray(room - (3 * 64 + 4) * 1024, 'z'));
    QCOMPARE(QStorageInfo(disk_).bytesAvailable(), (3 * 64 + 4) * 1024);
    const QString config = dir_->filePath("Carnetir.cfg");
    Fixtures::writeFile(config, QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(path).toUtf8());

    Logbook dm;
    {
        MainWindow form(dm, {dir_->filePath("app"), config});
        form.show();
        QVERIFY(form.settings().logbookOpen);
        seam_->expectSaveFile(copy);
        seam_->expectConfirm(QString(), true);
        seam_->expectError(QStringLiteral("Impossible de sauvegarder la base de données."));
        Ui::find<QAction>(form, "ActionSaveDataBase")->trigger();
        QVERIFY(form.settings().logbookOpen); // reopened
        form.settings().askBeforeQuitting = false;
        form.close();
    }
    QCOMPARE(Fixtures::fileBytes(copy), QByteArray("copie précédente"));
    QCOMPARE(QDir(disk_).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"31052025-carnet.db", "remplissage"}));
    QCOMPARE(Fixtures::integrityCheck(path), QStringLiteral("ok"));
}

int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fulldisk.moc"
