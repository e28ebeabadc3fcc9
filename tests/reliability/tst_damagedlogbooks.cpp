// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile logbooks, opened at start-up and through "Ouvrir": each one opens and shows
// what it can, or is refused, or its reading error reaches the top-level handler. Never a crash,
// never a byte of the file changed.
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// The only message a refused logbook may produce: each refusal test compares the whole message
// list with this one error, so any other prompt makes it fail.
const QString kOpenError = QStringLiteral("Erreur ouverture de la base de données");
// SQLite's text for a database whose pages cannot be parsed; the tests expect it to reach the
// top-level handler when a damaged page is read after the logbook has opened.
const QString kMalformed = QStringLiteral("database disk image is malformed");

// Answers every file dialog with one path and records every message; nothing else is expected.
class RecordingSeam final : public Seam {
public:
    // Installing in the constructor and uninstalling in the destructor ties prompts to this
    // object's life, so init creates one per test and cleanup deletes it last, after the window
    // has closed.
    RecordingSeam() { Prompt::install(this); }
    ~RecordingSeam() override { Prompt::install(nullptr); }
    // Returned by every open-file request; set before each Ctrl+O so "Ouvrir" picks this path
    // without a real dialog.
    QString chosen;
    // Kept in arrival order, so comparing whole lists checks both which prompts came and how many.
    QStringList messages; // "error: text", "plain: text"...

    void error(const QString& text) override { messages << "error: " + text; }
    void warning(const QString& text) override { messages << "warning: " + text; }
    void information(const QString& text) override { messages << "information: " + text; }
    // Recorded and answered with false, so any question the window asks is declined and still
    // shows up in the list.
    bool confirm(const QString& text) override {
        messages << "confirm: " + text;
        return false;
    }
    void plain(const QString& text) override { messages << "plain: " + text; }
    // A modal dialog is recorded as "dialog" and reported as rejected (0) without being shown.
    int exec(QDialog&) override {
        messages << QStringLiteral("dialog");
        return 0;
    }
    QString openFileName(QWidget*, const FileRequest&) override { return chosen; }
    // Other requests get empty or invalid answers, so a code path that needs them goes no further.
    QString saveFileName(QWidget*, const FileRequest&) override { return QString(); }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return QString(); }
    QColor chooseColor(QWidget*, const QColor&) override { return QColor(); }
    bool openUrl(const QUrl&) override { return false; }
};

// Texts a logbook may hold, written by hand or by another program.
const QString kQuotes = QStringLiteral("O'HARA \"L'ÉCLAIR\" `x` \\'");
const QString kSqlFragment = QStringLiteral("'); DROP TABLE T_SESSIONS; -- :idx ? %1 %s %n");
const QString kNonLatin = QStringLiteral("火器 Снайпер ضد 🎯 ελληνικά");

// Appends the 14-character chunk until at least 1 << 20 characters: 74899 chunks give 1048586
// characters. The result is the same on every call, so a second call serves as the expected value.
QString megabyteText() {
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20))
        text += QStringLiteral("Résultat ж 10 ");
    return text;
}

// SQL literal of a text (only for arranging the fixture through the fixture helpers).
QString literal(const QString& text) {
    // Only single quotes are doubled, as SQL literals need: O'HARA becomes 'O''HARA'. Double
    // quotes, backquotes and backslashes pass unchanged.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Pages are numbered from 1, so page N starts at byte (N - 1) * pageSize in the file.
int pageSize(const QString& path) {
    return Fixtures::scalar(path, "PRAGMA page_size").toInt();
}

// The table name is pasted into the query; callers pass only fixed table names.
int rootPage(const QString& path, const QString& table) {
    return Fixtures::scalar(path, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'").toInt();
}

// XOR with the mask changes the chosen bits, and the same mask would restore them: '7' (0x37) ^
// 0x01 gives '6' (0x36).
void flipByte(const QString& path, qint64 offset, char mask) {
    QByteArray bytes = Fixtures::fileBytes(path);
    QVERIFY(offset >= 0 && offset < bytes.size());
    bytes[offset] = char(bytes[offset] ^ mask);
    Fixtures::writeFile(path, bytes);
}

} // namespace

// Each test gets a fresh seam, temporary directory and Logbook from init. The window is created
// only by start, and cleanup tears everything down.
class TestDamagedLogbooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A French locale and a fixed today (2025-05-31) keep dates, periods and texts the same on
    // every run.
    void initTestCase();
    // The "app" directory and the configuration path are what MainWindow is given in start.
    void init();
    void cleanup();

    void refusedAtStartAndThroughOpen_data();
    void refusedAtStartAndThroughOpen();
    void flippedBytesShowWhatCanBeRead_data();
    void flippedBytesShowWhatCanBeRead();
    void hostileTextsAreShownAsStored_data();
    void hostileTextsAreShownAsStored();
    void everyFlippedByteOfTheDataPages();

private:
    // A logbook with two weapons and their sessions, the first one's name "SAKO - TRG 42".
    QString goodLogbook(const QString& name);
    static void makeGood(const QString& path);
    QString hostileLogbook();
    // Starts the window on `logbook`, at start-up (through the configuration) or through "Ouvrir".
    void start(const QString& logbook, bool atStartUp);
    void clickArme(int gridRow);

    // seam_, dir_, dm_ and form_ are owned here and deleted in cleanup; only form_ is reset to
    // null, because a test may never call start.
    RecordingSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    MainWindow* form_ = nullptr;
    QString configFile_;
    // These persist across all tests, so the good logbook is built once and then only copied.
    QTemporaryDir masterDir_;
    QString master_;
};

void TestDamagedLogbooks::initTestCase() {
    useFrenchLocale();
    Clock::setToday(QDate(2025, 5, 31));
}

void TestDamagedLogbooks::init() {
    seam_ = new RecordingSeam;
    dir_ = new QTemporaryDir;
    dm_ = new Logbook;
    configFile_ = dir_->filePath("Carnetir.cfg");
    QDir().mkpath(dir_->filePath("app"));
}

// Turning off the quit question keeps close from prompting. The window is deleted before the
// Logbook it was given by reference, and the seam is deleted last, so prompts raised while closing
// still go to it.
void TestDamagedLogbooks::cleanup() {
    if (form_) {
        form_->settings().askBeforeQuitting = false;
        form_->close();
    }
    delete form_;
    form_ = nullptr;
    delete dm_;
    delete dir_;
    delete seam_;
}

// The first call builds the master and then calls itself once, and that call takes the copy
// branch. Each copy is given owner read and write permission so the tests can damage it.
QString TestDamagedLogbooks::goodLogbook(const QString& name) {
    // Built once, then copied: every write of the fixture waits for the disk.
    const QString path = QDir(dir_->path()).filePath(name);
    if (!master_.isEmpty()) {
        QFile::copy(master_, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    master_ = Fixtures::newLogbook(masterDir_.path(), QStringLiteral("modele.db"));
    makeGood(master_);
    return goodLogbook(name);
}

// Two weapons and one stand. SAKO gets 20 sessions on 1 to 20 January with 10 * i shots and the
// result "Séance numéro i"; TIKKA gets 20 sessions in February with i shots. The tests rely on
// these counts and texts.
void TestDamagedLogbooks::makeGood(const QString& path) {
    const int sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
    const int tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
    const int stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'STAND DE BEAUNE'"}});
    for (int i = 1; i <= 20; ++i) {
        Fixtures::addSession(path, {sako, QDate(2025, 1, i), 10 * i, -1, stand, 1, -1, false, false, false,
                                    false, "Soleil", "20", "Nul", QStringLiteral("Séance numéro %1").arg(i)});
        Fixtures::addSession(path, {tikka, QDate(2025, 2, i), i});
    }
}

// Values are inserted by raw SQL so they can hold NULLs and wrong types that the fixture helpers
// would not write.
QString TestDamagedLogbooks::hostileLogbook() {
    const QString path = Fixtures::newLogbook(dir_->path(), "hostile.db");
    const QString big = megabyteText();
    // The first weapon listed (a NULL rank sorts first) holds the hostile texts.
    Fixtures::exec(
        path, "INSERT INTO T_ARMES (F_idx, F_marque, F_modele, F_type, F_rang, F_color, F_maxtirdecuivrant) "
              "VALUES (1, " +
                  literal(kQuotes) + ", " + literal(kSqlFragment) + ", NULL, NULL, NULL, NULL)");
    // Weapon 2 has an empty model, the rank 'Z' and a colour too large for 32 bits; the tests
    // expect its name to be the make alone.
    Fixtures::exec(path, "INSERT INTO T_ARMES (F_idx, F_marque, F_modele, F_rang, F_color) VALUES (2, " +
                             literal(kNonLatin) + ", '', 'Z', 99999999999)");
    Fixtures::exec(path, "INSERT INTO T_STANDS (F_idx, F_name) VALUES (1, " + literal(kSqlFragment) + ")");
    // A stand with a NULL name, referenced by session 2.
    Fixtures::exec(path, "INSERT INTO T_STANDS (F_idx, F_name) VALUES (2, NULL)");
    Fixtures::exec(path,
                   "INSERT INTO T_EPREUVES (F_idx, F_epreuve) VALUES (100, " + literal(kNonLatin) + ")");
    // An ammunition with a NULL maker; session 2 instead refers to ammunition 99, which has no
    // row.
    Fixtures::exec(path, "INSERT INTO T_MUNITIONS (F_idx, F_fabriquant, F_reference, F_prixunitaire) "
                         "VALUES (1, NULL, " +
                             literal(kQuotes) + ", 0.5)");
    Fixtures::exec(path, "INSERT INTO T_OPTIQUES (F_idx, F_marque, F_modele) VALUES (1, " +
                             literal(kNonLatin) + ", NULL)");
    // Sessions of the first weapon: hostile texts, NULLs, a 1 MB result, values of the wrong type.
    Fixtures::exec(path,
                   "INSERT INTO T_SESSIONS (F_idx, F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, "
                   "F_tirs, F_idoptique, F_meteo, F_temperature, F_vent, F_resultat) VALUES "
                   "(1, 2460797.5, 1, 1, 1, 100, 12, 1, " +
                       literal(kSqlFragment) + ", NULL, " + literal(kQuotes) + ", " + literal(big) +
                       "), "
                       "(2, '2025-05-02 10:00:00', 1, 99, 2, NULL, 'douze', -1, NULL, " +
                       literal(kNonLatin) +
                       ", NULL, X'00FF00'), "
                       "(3, 'pas une date', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // The last weapon's sessions overflow every sum.
    Fixtures::exec(path, "INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs) VALUES "
                         "(2460797.5, 2, 9223372036854775807), (2460798.5, 2, 9223372036854775807), "
                         "(1e308, 2, -5), (-1e308, 2, 3)");
    // Session dates come in three forms: a real number, ISO text and text that is no date. Session
    // 2 also holds text shots and a blob result.
    return path;
}

// With atStartUp false, DBName is left empty, so the window starts without a logbook and the file
// arrives through Ctrl+O.
void TestDamagedLogbooks::start(const QString& logbook, bool atStartUp) {
    Fixtures::writeFile(configFile_, QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n")
                                         .arg(atStartUp ? logbook : QString())
                                         .toUtf8());
    form_ = new MainWindow(*dm_, {dir_->filePath("app"), configFile_});
    form_->show();
    // The window must be active for the key click to reach it.
    QApplication::setActiveWindow(form_);
    QVERIFY(QTest::qWaitForWindowActive(form_));
    if (!atStartUp) {
        seam_->chosen = logbook;
        // Going through the event loop lets an error thrown while loading reach the application's
        // top-level handler, as a user action would.
        QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier); // through the event loop's handler
    }
}

// The grid row is converted to a model row, and the click lands on the centre of that cell so
// selection handlers run as for a real click.
void TestDamagedLogbooks::clickArme(int gridRow) {
    const QModelIndex index = form_->views().weapons().index(WeaponsModel::modelRow(gridRow), 0);
    const QRect cell = Ui::find<QTableView>(form_, "GridArmes")->visualRect(index);
    QTest::mouseClick(Ui::find<QTableView>(form_, "GridArmes")->viewport(), Qt::LeftButton, {},
                      cell.center());
}

void TestDamagedLogbooks::refusedAtStartAndThroughOpen_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("atStartUp");
    // Four damages, each opened both ways, give eight rows.
    for (const char* damage : {"0-byte file", "random bytes", "truncated logbook", "missing table"}) {
        QTest::addRow("%s at start-up", damage) << QString::fromLatin1(damage) << true;
        QTest::addRow("%s through Ouvrir", damage) << QString::fromLatin1(damage) << false;
    }
}

void TestDamagedLogbooks::refusedAtStartAndThroughOpen() {
    QFETCH(QString, damage);
    QFETCH(bool, atStartUp);
    const QString path = dir_->filePath("abime.db");
    // A zero-byte file, 12288 random bytes from a fixed seed (7) so every run sees the same bytes,
    // a good logbook missing its last page, and one whose T_OPTIQUES table is dropped.
    if (damage == "0-byte file") {
        Fixtures::writeFile(path, QByteArray());
    } else if (damage == "random bytes") {
        std::mt19937 random(7);
        QByteArray bytes(3 * 4096, '\0');
        for (char& c : bytes)
            c = char(random());
        Fixtures::writeFile(path, bytes);
    } else if (damage == "truncated logbook") {
        const QByteArray whole = Fixtures::fileBytes(goodLogbook("entier.db"));
        Fixtures::writeFile(path, whole.left(whole.size() - pageSize(Fixtures::templatePath())));
    } else {
        QFile::copy(goodLogbook("entier.db"), path);
        Fixtures::exec(path, "DROP TABLE T_OPTIQUES");
    }
    // Compared after close to show that the refused file was not written to.
    const QByteArray before = Fixtures::fileBytes(path);

    start(path, atStartUp);
    QCOMPARE(seam_->messages, QStringList{"error: " + kOpenError});
    QVERIFY(!form_->settings().logbookOpen);
    QCOMPARE(form_->settings().logbookPath, QString());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir"));
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(form_->views().sessions().rowCount(), 0);
    // Still usable: a sound logbook opens next.
    seam_->chosen = goodLogbook("sain.db");
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->views().weapons().rowCount(), 2);

    form_->close();
    QCOMPARE(Fixtures::fileBytes(path), before);
    // No journal or other side file may be left next to the damaged logbook.
    QCOMPARE(QDir(dir_->path()).entryList({"abime.db*"}, QDir::Files | QDir::Hidden),
             QStringList{"abime.db"});
}

void TestDamagedLogbooks::flippedBytesShowWhatCanBeRead_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("atStartUp");
    for (const char* damage : {"a letter of a session's result", "the page type of the sessions",
                               "a cell pointer of the weapons"}) {
        QTest::addRow("%s at start-up", damage) << QString::fromLatin1(damage) << true;
        QTest::addRow("%s through Ouvrir", damage) << QString::fromLatin1(damage) << false;
    }
}

// Each damage lands on a table's root page, found as (rootpage - 1) * page size.
void TestDamagedLogbooks::flippedBytesShowWhatCanBeRead() {
    QFETCH(QString, damage);
    QFETCH(bool, atStartUp);
    const QString path = goodLogbook("abime.db");
    const int page = pageSize(path);
    if (damage == "a letter of a session's result") {
        const qint64 sessions = qint64(rootPage(path, "T_SESSIONS") - 1) * page;
        // The search starts at the sessions' root page and must land inside it. "numéro " is 8
        // bytes in UTF-8 (é takes two), so the next byte is the digit.
        const qint64 at = Fixtures::fileBytes(path).indexOf(QStringLiteral("numéro 7").toUtf8(), sessions);
        QVERIFY(at > sessions && at < sessions + page);
        // The record stays well formed, so the logbook reads without error and shows a second
        // "Séance numéro 6" in place of the 7.
        flipByte(path, at + qint64(QStringLiteral("numéro ").toUtf8().size()), 0x01); // 7 becomes 6
    } else if (damage == "the page type of the sessions") {
        // The valid b-tree page types are all below 0x40, so setting this bit always gives a type
        // SQLite rejects.
        flipByte(path, qint64(rootPage(path, "T_SESSIONS") - 1) * page, 0x40);
    } else {
        // The first cell pointer of the weapons' page (after its 8-byte header) points nowhere.
        flipByte(path, qint64(rootPage(path, "T_ARMES") - 1) * page + 8, 0x7F);
    }
    const QByteArray before = Fixtures::fileBytes(path);

    start(path, atStartUp);
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [abime.db]"));
    if (damage == "a letter of a session's result") {
        QCOMPARE(seam_->messages, QStringList());
        QCOMPARE(form_->views().sessions().rowCount(), 20);
        QStringList results;
        for (const auto& row : form_->views().sessions().rows())
            results << row.carrier.results;
        QCOMPARE(results.count(QStringLiteral("Séance numéro 6")), 2);
        QCOMPARE(results.count(QStringLiteral("Séance numéro 7")), 0);
    } else if (damage == "the page type of the sessions") {
        // The weapons show; the sessions cannot be read and the handler says why.
        QCOMPARE(seam_->messages, QStringList{"error: " + kMalformed});
        QCOMPARE(form_->views().weapons().rowCount(), 2);
        QCOMPARE(form_->views().sessions().rowCount(), 0);
        // Selecting the second weapon reads the sessions again, so the same error is reported a
        // second time.
        clickArme(2);
        QCOMPARE(seam_->messages, (QStringList{"error: " + kMalformed, "error: " + kMalformed}));
    } else {
        QCOMPARE(seam_->messages, QStringList{"error: " + kMalformed});
        QCOMPARE(form_->views().weapons().rowCount(), 0);
    }
    // The window goes on working with another logbook.
    seam_->chosen = goodLogbook("sain.db");
    QTest::keyClick(form_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(form_->views().weapons().rowCount(), 2);
    QCOMPARE(form_->views().sessions().rowCount(), 20);

    form_->close();
    QCOMPARE(Fixtures::fileBytes(path), before);
}

void TestDamagedLogbooks::hostileTextsAreShownAsStored_data() {
    QTest::addColumn<bool>("atStartUp");
    QTest::newRow("at start-up") << true;
    QTest::newRow("through Ouvrir") << false;
}

void TestDamagedLogbooks::hostileTextsAreShownAsStored() {
    QFETCH(bool, atStartUp);
    const QString path = hostileLogbook();
    const QByteArray before = Fixtures::fileBytes(path);
    // The table list is compared at the end to show that the SQL fragment stored as text was never
    // run.
    const QString tables = Fixtures::scalar(path, "SELECT group_concat(name) FROM sqlite_master").toString();

    start(path, atStartUp);
    QCOMPARE(seam_->messages, QStringList());
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->views().weapons().rowCount(), 2);
    // A weapon's name is the make and the model joined by " - ".
    QCOMPARE(form_->views().weapons().rows()[0].name, kQuotes + " - " + kSqlFragment);
    // A weapon with no model shows its make alone, without a dash after it.
    QCOMPARE(form_->views().weapons().rows()[1].name, kNonLatin);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), kQuotes + " - " + kSqlFragment);

    // The three sessions of the first weapon (the periods do not matter: dates are odd).
    Ui::find<QComboBox>(form_, "ComboBoxAffiche")->setCurrentIndex(Periods::All);
    form_->showSessionsOfCurrentWeapon();
    QCOMPARE(seam_->messages, QStringList());
    const auto& rows = form_->views().sessions().rows();
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.carrier.id == 1; });
    QVERIFY(first != rows.end());
    QCOMPARE(first->stand, kSqlFragment);
    QCOMPARE(first->epreuve, kNonLatin);
    QCOMPARE(first->carrier.optic, QString()); // a NULL model makes the joined name NULL
    QCOMPARE(first->carrier.results, megabyteText());
    // The model row is converted to a grid row before the details are shown.
    form_->setCurrentSessionRow(SessionsModel::gridRow(int(first - rows.begin())));
    form_->showCurrentSessionDetails();
    QCOMPARE(Ui::find<QPlainTextEdit>(form_, "MemoResultats")->toPlainText(), megabyteText());
    QVERIFY(Ui::find<QLineEdit>(form_, "EditMeteo")->text().contains(kSqlFragment));
    QVERIFY(Ui::find<QLineEdit>(form_, "EditMeteo")->text().contains(kQuotes));
    // Every cell of the view can be drawn.
    for (int r = 0; r < form_->views().sessions().rowCount(); ++r)
        for (int c = 0; c < form_->views().sessions().columnCount(); ++c)
            form_->views().sessions().data(form_->views().sessions().index(r, c));
    // Reading every cell and painting the grid must go through without a crash on NULLs, blobs and
    // the 1 MB text.
    Ui::find<QTableView>(form_, "GridSessions")->grab();

    // The weapon whose sums overflow: its rows show, the statistics' error reaches the handler.
    clickArme(2);
    // The two INT64_MAX shot counts make SQLite's SUM fail with this error, and it must be the
    // only message.
    QCOMPARE(seam_->messages, QStringList{"error: integer overflow"});
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), kNonLatin);
    form_->grab();

    form_->close();
    QCOMPARE(Fixtures::fileBytes(path), before);
    QCOMPARE(Fixtures::scalar(path, "SELECT group_concat(name) FROM sqlite_master").toString(), tables);
}

void TestDamagedLogbooks::everyFlippedByteOfTheDataPages() {
    // Every byte of the weapons' and the sessions' pages, flipped one at a time and read through
    // the data module as the window does: refused, read, or a DbError; the file never changes.
    const QString good = goodLogbook("modele.db");
    const QByteArray original = Fixtures::fileBytes(good);
    const int page = pageSize(good);
    const QString path = dir_->filePath("abime.db");
    // Counts the three allowed outcomes; any other exception or crash fails the test.
    int refused = 0, read = 0, failed = 0;
    for (const char* table : {"T_ARMES", "T_SESSIONS"}) {
        const qint64 base = qint64(rootPage(good, table) - 1) * page;
        // Stepping by 5 tests a fifth of each page's bytes. Because 5 and 8 share no factor, i % 8
        // takes every bit position in turn: byte 5 gets bit 5, byte 10 bit 2.
        for (int i = 0; i < page; i += 5) {
            QByteArray bytes = original;
            bytes[base + i] = char(bytes[base + i] ^ (1 << (i % 8)));
            Fixtures::writeFile(path, bytes);
            // A fresh Logbook and views for each flip, so no state read from one damaged file
            // carries into the next.
            Logbook dm;
            LogbookViews views(dm);
            if (!dm.open(path)) {
                ++refused;
            } else {
                try {
                    views.loadWeapons();
                    for (const WeaponsModel::Row& row : views.weapons().rows()) {
                        // The same calls the window makes when a weapon is selected, here with
                        // every period and the fixed day from initTestCase.
                        views.loadSessions(row.carrier.id, Periods::All, true, QDate(2025, 5, 31));
                        views.loadWeaponStatistics(row.carrier.id);
                        views.computeViewStatistics();
                        views.loadMaintenance(row.carrier.id, row.carrier.copperThreshold,
                                              row.carrier.carbonThreshold, row.carrier.moderatorThreshold);
                    }
                    ++read;
                } catch (const DbError&) {
                    ++failed;
                }
                dm.close();
            }
            // The file must stay byte-for-byte the damaged copy, whether it was refused, read or
            // failed.
            QVERIFY2(Fixtures::fileBytes(path) == bytes,
                     qPrintable(QStringLiteral("%1 + %2").arg(table).arg(i)));
        }
    }
    qInfo("flipped bytes: %d refused, %d read, %d read errors", refused, read, failed);
    // These loads go through the views, not the window, so no prompt may have been raised.
    QCOMPARE(seam_->messages, QStringList());
}

int main(int argc, char** argv) {
    // The application object is built before the test so widgets and the top-level handler exist
    // while the slots run.
    CarnetirApplication app(argc, argv);
    TestDamagedLogbooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_damagedlogbooks.moc"
