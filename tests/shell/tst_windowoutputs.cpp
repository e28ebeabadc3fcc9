// SPDX-License-Identifier: GPL-3.0-or-later
// Every export of the windows, aimed at a pipe and at a device chosen in the file dialog: the
// pipe and the device stay what they were and get the bytes, nothing is left beside them.
#include "stock/StockWindow.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QAction>
#include <QDir>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

// The reading end of a FIFO, read on a thread of its own while the window writes into it.
class FifoReader {
public:
    // Opening with O_NONBLOCK returns at once even though no writer has the FIFO open yet, and a
    // reader being open is what lets the exporter's own open for writing succeed. The thread then
    // polls: bytes are appended, and a read of 0 (no writer yet, or the writer closed) ends the
    // loop only once done_ is set. Anything else, such as no data for now, waits a millisecond and
    // tries again.
    explicit FifoReader(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        thread_ = std::thread([this] {
            char buffer[65536];
            for (;;) {
                const ssize_t got = ::read(fd_, buffer, sizeof buffer);
                // bytes_ is touched only by this thread until finish() joins it, so the caller
                // reads it after the join without a lock.
                if (got > 0)
                    bytes_.append(buffer, int(got));
                else if (got == 0 && done_)
                    break;
                else
                    ::usleep(1000);
            }
        });
    }
    // A joinable std::thread that is destroyed terminates the program, so a test that fails before
    // calling finish() still has its thread stopped here.
    ~FifoReader() { finish(); }
    // Everything written, once the writer is done.
    QByteArray finish() {
        // The joinable() check lets finish() be called twice, by the test and then by the
        // destructor: the second call only returns the bytes.
        if (thread_.joinable()) {
            // Setting done_ does not stop the reader at once; it still drains the pipe and leaves
            // on the next read of 0, so nothing the window wrote is lost.
            done_ = true;
            thread_.join();
            ::close(fd_);
        }
        return bytes_;
    }

private:
    int fd_ = -1;
    // Written by the test's thread and read by the reader thread, hence atomic.
    std::atomic<bool> done_{false};
    std::thread thread_;
    QByteArray bytes_;
};

} // namespace

// Each row builds an empty FIFO or character device in a fresh folder, then drives one window's
// export onto it through the seam's dialogs.
class TestWindowOutputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // CSV numbers and dates in the expected output follow the French locale set here.
    void initTestCase() { useFrenchLocale(); }
    void init();
    // stock_ goes first because it was built on h_->logbook and settings_; both are released
    // before the seam's expectations are checked.
    void cleanup() {
        tearDownThenCheck(h_->seam, [&] {
            stock_.reset();
            h_.reset();
        });
    }
    void exportsWriteIntoPipesAndDevices_data();
    void exportsWriteIntoPipesAndDevices();

private:
    std::unique_ptr<Harness> h_;
    std::unique_ptr<StockWindow> stock_;
    // Only the stock case fills it, with a config file and data folder inside the harness's
    // directory.
    AppSettings settings_;
};

// Each export gets something to write: one weapon, an ammunition with one priced purchase of 500
// rounds, a session of 20 shots of it on today's date and a record for the weapon with a category
// and a serial number.
void TestWindowOutputs::init() {
    h_ = std::make_unique<Harness>();
    const int weapon = Fixtures::addArme(h_->path, {"SAKO", "TRG 42", "B"});
    const int ammunition =
        Fixtures::insert(h_->path, "T_MUNITIONS",
                         {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}, {"F_calibre", "'22 LR'"}});
    Fixtures::exec(h_->path,
                   QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) "
                                  "VALUES (45000, %1, 500, 100)")
                       .arg(ammunition));
    Fixtures::Session s{weapon, QDate::currentDate(), 20};
    s.munition = ammunition;
    Fixtures::addSession(h_->path, s);
    Fixtures::exec(h_->path, QStringLiteral("INSERT INTO T_FICHES (F_idarme, F_categorie, F_numserie) "
                                            "VALUES (%1, 'B 1°', 'N-123')")
                                 .arg(weapon));
}

// Each of the six outputs is added twice, once onto a FIFO and once onto a device, for twelve rows
// named like "sessions .csv, FIFO".
void TestWindowOutputs::exportsWriteIntoPipesAndDevices_data() {
    QTest::addColumn<QString>("output"); // what is exported
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("fifo");
    // The UTF-8 byte order mark; each CSV is expected to begin with it, followed by its first
    // title when one is given, while the rack CSV is checked only for the mark.
    const QByteArray csv("\xEF\xBB\xBF");
    const struct {
        const char* output;
        const char* suffix;
        QByteArray start;
    } outputs[] = {
        {"sessions", ".csv", csv + "Date;"},
        {"sessions", ".pdf", "%PDF"},
        {"stock", ".csv", csv + "Calibre;"},
        {"rack", ".csv", csv},
        {"rack", ".pdf", "%PDF"},
        {"insurance", ".pdf", "%PDF"},
    };
    for (const auto& o : outputs) {
        QTest::addRow("%s %s, FIFO", o.output, o.suffix) << o.output << o.suffix << o.start << true;
        QTest::addRow("%s %s, device", o.output, o.suffix) << o.output << o.suffix << o.start << false;
    }
}

void TestWindowOutputs::exportsWriteIntoPipesAndDevices() {
    QFETCH(QString, output);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, start);
    QFETCH(bool, fifo);
    // Creating a character device with mknod needs root, so the device rows are skipped for anyone
    // else; the FIFO rows always run.
    if (!fifo && ::geteuid() != 0)
        QSKIP("making a device needs the administrator's rights");
    const QString folder = h_->filePath("sorties");
    QVERIFY(QDir().mkpath(folder));
    // For example "sorties/tube.csv" for a FIFO row, or "sorties/appareil.pdf" for a device row.
    const QString path = folder + (fifo ? "/tube" : "/appareil") + suffix;
    const QByteArray native = QFile::encodeName(path);
    QCOMPARE(fifo ? ::mkfifo(native.constData(), 0600)
                  : ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)),
             0);
    // The stat taken before is compared after the export: the same inode, type and device numbers
    // show the export wrote into the existing node. Replacing the node with a new regular file,
    // for instance by renaming a temporary file over it, would change the inode and the mode.
    struct stat before {};
    QCOMPARE(::stat(native.constData(), &before), 0);
    std::unique_ptr<FifoReader> reader;
    // The reader is opened before the export starts, so the window's open for writing finds a
    // reader on the FIFO.
    if (fifo)
        reader = std::make_unique<FifoReader>(path);

    // The seam expects three things in order: the save dialog answers with path, the overwrite
    // question is answered yes, and an information message follows.
    if (output == "sessions") {
        h_->start();
        // The output is there already: replacing it is asked, then the export says it is done.
        h_->seam.expectSaveFile(path).expectConfirm(QString(), true).expectInformation();
        Ui::find<QAction>(h_->form, "ActionExportView")->trigger();
    } else if (output == "stock") {
        QVERIFY(h_->open());
        settings_.configFile = h_->filePath("Carnetir.cfg");
        settings_.dataFolder = h_->dir.path();
        stock_ = std::make_unique<StockWindow>(h_->logbook, settings_);
        h_->seam.expectSaveFile(path).expectConfirm(QString(), true).expectInformation();
        Ui::find<QPushButton>(*stock_, "ButtonExporterStock")->click();
    } else {
        h_->start();
        const char* button = output == "insurance" ? "ButtonInventaireAssurance"
                             : suffix == ".csv"    ? "ButtonExportCsv"
                                                   : "ButtonEtatRatelier";
        h_->seam.expectDialog([&](QDialog& d) {
            h_->seam.expectSaveFile(path);
            Ui::find<QPushButton>(d, button)->click();
            return QDialog::Rejected;
        });
        Ui::find<QAction>(h_->form, "ActionShowRatelier")->trigger();
    }
    // Every expected dialog must have been used, or the export took another path.
    QVERIFY(h_->seam.done());

    struct stat after {};
    QCOMPARE(::stat(native.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    // The folder must hold only the node itself, with hidden and system entries included, so no
    // temporary or backup file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(path).fileName()});
    // Only the FIFO rows give bytes to read; the device rows check only that the node is
    // unchanged.
    if (reader) {
        const QByteArray received = reader->finish();
        // On failure, the first 40 bytes received are shown as the message.
        QVERIFY2(received.startsWith(start), received.left(40).constData());
    }
}

QTEST_MAIN(TestWindowOutputs)
#include "tst_windowoutputs.moc"
