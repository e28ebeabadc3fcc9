// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, the About window and the manual.
#include "data/Logbook.h"
#include "data/Settings.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/OptionsDialog.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {
const QString kNoDataBase = QStringLiteral("Aucune base de données ouverte");
const QString kChooseFolder = QStringLiteral("Sélectionner le dossier des Base de données");
const QString kManualMissing = QStringLiteral("Fichier de la documentation introuvable");
// Exact texts the tests compare against. The comparisons are verbatim, so any change of wording in
// the program must be made here too.
const QString kManual = QStringLiteral("Carnetir-Documentation.pdf");
} // namespace

// Each test gets a fresh seam, temporary folder and logbook from init, and cleanup releases them
// all. The main window exists only in tests that call start.
class TestOptionsAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cancelKeepsEverySetting();
    void confirmedOptionsReachTheConfigurationFileAtOnce_data();
    void confirmedOptionsReachTheConfigurationFileAtOnce();
    void goToOpensOnlyTheOpenLogbooksFolder();
    void changeButtonHasAStatusHintButNoToolTip();

    void aboutShowsItsFirstPageAtEveryOpening();
    void aboutClosesWithEscapeAndFermer_data();
    void aboutClosesWithEscapeAndFermer();
    void aboutPicturesOpenTheirAddresses_data();
    void aboutPicturesOpenTheirAddresses();

    void helpLooksForTheManualBesideTheExecutableOnly_data();
    void helpLooksForTheManualBesideTheExecutableOnly();
    void manualListsEveryShortcutOfTheMainWindow();

private:
    // Builds the main window on dm_ with the temporary folder and its configuration file. The last
    // argument seeds a notes font size of 11, which cancelKeepsEverySetting expects to find
    // unchanged.
    void start(const QString& logbook = QString());
    // Reads the configuration file back into a fresh AppSettings, so a test checks what is on disk
    // rather than what the window holds in memory.
    AppSettings storedSettings() const;
    QString config() const { return dir_->filePath("Carnetir.cfg"); }

    // Answers the dialogs and message boxes the program shows, in the order the tests queue them,
    // and records the last folder and address it was asked about.
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    // Filled by start through openMainWindow; stays null in tests that only build an AboutDialog.
    MainWindow* form_ = nullptr;
    // Saved once, because some tests move the current folder and cleanup must put it back.
    QString workingDir_;
};

void TestOptionsAbout::initTestCase() {
    // Captions and messages are compared in French, so the locale must be set before any window is
    // built.
    useFrenchLocale();
    workingDir_ = QDir::currentPath();
}

void TestOptionsAbout::init() {
    seam_ = new ScriptedSeam;
    dir_ = new QTemporaryDir;
    dm_ = new Logbook;
}

void TestOptionsAbout::cleanup() {
    // The current folder is restored first, and the window is closed before the logbook and folder
    // it was built on are deleted.
    tearDownThenCheck(*seam_, [&] {
        QDir::setCurrent(workingDir_);
        closeMainWindow(form_);
        delete dm_;
        delete dir_;
    });
    // The seam goes last, after the teardown that still reports to it.
    delete seam_;
}

void TestOptionsAbout::start(const QString& logbook) {
    openMainWindow(form_, *dm_, dir_->path(), config(), logbook, QStringLiteral("SizeNotes=11\n"));
}

AppSettings TestOptionsAbout::storedSettings() const {
    AppSettings stored;
    stored.configFile = config();
    Config::read(stored);
    return stored;
}

// ---- Options ---------------------------------------------------------------------------------

void TestOptionsAbout::cancelKeepsEverySetting() {
    start();
    // Snapshot of memory and file, so the test can show that Cancel leaves both exactly as they
    // were.
    const AppSettings before = form_->settings();
    const QByteArray fileBefore = Fixtures::fileBytes(config());
    const QString chosen = dir_->filePath("Autre");
    bool shownInField = false;
    seam_->expectDialog([&](QDialog& d) {
        auto& options = static_cast<OptionsDialog&>(d);
        Ui::find<QPushButton>(options, "ButtonDirData")->click();
        // Proves the browsed folder really reached the field, so Cancel discards a change that was
        // actually made.
        shownInField = Ui::find<QLineEdit>(options, "EditDirDatas")->text() == chosen;
        Ui::find<QCheckBox>(options, "CheckBoxTriSesssionsAsc")->setChecked(false);
        Ui::find<QSpinBox>(options, "SpinEditSizeNotes")->setValue(13);
        Ui::find<QCheckBox>(options, "CheckExitAppli")->setChecked(true);
        Ui::find<QPushButton>(options, "ButtonCancel")->click();
        // After the Cancel click, the dialog's own result is handed back as if exec had returned
        // it.
        return d.result();
    });
    // Queued after the dialog script because the folder picker opens from inside the options
    // dialog.
    seam_->expectDirectory(chosen, kChooseFolder);
    Ui::find<QAction>(form_, "ActionShowOptions")->trigger();

    QVERIFY(shownInField);
    // The folder dialog starts where the field points.
    QCOMPARE(seam_->lastDirectoryFolder, before.dataFolder);
    QCOMPARE(form_->settings().dataFolder, before.dataFolder);
    QCOMPARE(form_->settings().sessionsAscending, before.sessionsAscending);
    // 11 is the value seeded by start, not the 13 set in the dialog.
    QCOMPARE(form_->settings().notesFontSize, 11);
    QCOMPARE(form_->settings().askBeforeQuitting, false);
    // Byte for byte: Cancel must not rewrite the file, not even with the same values.
    QCOMPARE(Fixtures::fileBytes(config()), fileBefore);
}

void TestOptionsAbout::confirmedOptionsReachTheConfigurationFileAtOnce_data() {
    QTest::addColumn<QString>("typedSize");
    QTest::addColumn<int>("storedSize");
    // In-range sizes are stored as typed. Both out-of-range rows, 20 and 8, must end as 9.
    QTest::newRow("smallest") << "9" << 9;
    QTest::newRow("largest") << "14" << 14;
    QTest::newRow("above the range") << "20" << 9;
    QTest::newRow("below the range") << "8" << 9;
}

void TestOptionsAbout::confirmedOptionsReachTheConfigurationFileAtOnce() {
    QFETCH(QString, typedSize);
    QFETCH(int, storedSize);
    start();
    const QString chosen = dir_->filePath("Carnets");
    // Created so the chosen folder exists on disk when the dialog is confirmed.
    QDir().mkpath(chosen);
    seam_->expectDialog([&](QDialog& d) {
        auto& options = static_cast<OptionsDialog&>(d);
        Ui::find<QPushButton>(options, "ButtonDirData")->click();
        Ui::find<QCheckBox>(options, "CheckBoxTriSesssionsAsc")->setChecked(false);
        Ui::find<QCheckBox>(options, "CheckExitAppli")->setChecked(true);
        // Typed over the whole field, as a user would.
        Ui::find<QSpinBox>(options, "SpinEditSizeNotes")->setFocus();
        // Selecting everything first makes the typed digits replace the current value instead of
        // being added to it.
        Ui::find<QSpinBox>(options, "SpinEditSizeNotes")->selectAll();
        QTest::keyClicks(Ui::find<QSpinBox>(options, "SpinEditSizeNotes"), typedSize);
        // Return ends the editing and confirms the dialog, so the size goes through the spin box's
        // own checks before it is stored.
        QTest::keyClick(Ui::find<QSpinBox>(options, "SpinEditSizeNotes"), Qt::Key_Return);
        return d.result();
    });
    // No message is given this time, unlike the cancel test.
    seam_->expectDirectory(chosen);
    Ui::find<QAction>(form_, "ActionShowOptions")->trigger();

    QCOMPARE(form_->settings().dataFolder, chosen);
    QCOMPARE(form_->settings().sessionsAscending, false);
    QCOMPARE(form_->settings().notesFontSize, storedSize);
    QCOMPARE(form_->settings().askBeforeQuitting, true);
    // Written before the program ends: a crash later loses nothing.
    const AppSettings stored = storedSettings();
    QCOMPARE(stored.dataFolder, chosen);
    QCOMPARE(stored.sessionsAscending, false);
    QCOMPARE(stored.notesFontSize, storedSize);
    QCOMPARE(stored.askBeforeQuitting, true);
}

void TestOptionsAbout::goToOpensOnlyTheOpenLogbooksFolder() {
    // No logbook: the field says so and "Aller à" does nothing, even when a file of that very
    // name lies in the working folder.
    QDir::setCurrent(dir_->path());
    // A file named exactly like the placeholder text, in the current folder. If the button took
    // the field text as a path, it would find something to open.
    Fixtures::writeFile(dir_->filePath(kNoDataBase), "x");
    start();
    QString shown;
    seam_->expectDialog([&](QDialog& d) {
        auto& options = static_cast<OptionsDialog&>(d);
        shown = Ui::find<QLineEdit>(options, "EditDataBaseName")->text();
        Ui::find<QPushButton>(options, "ButtonGoDirDB")->click();
        // The script rejects without clicking anything; the seam returns this value as the
        // dialog's result.
        return int(QDialog::Rejected);
    });
    Ui::find<QAction>(form_, "ActionShowOptions")->trigger();
    QCOMPARE(shown, kNoDataBase);
    // An empty lastUrl proves that no address was opened at all.
    QVERIFY(seam_->lastUrl.isEmpty());
    delete form_;
    // Cleared before start builds a second window into the same member.
    form_ = nullptr;

    // With a logbook open: its path, and its folder opened as a local file address.
    QTemporaryDir logbooks;
    const QString path = Fixtures::newLogbook(logbooks.path(), "Mon carnet.db");
    start(path);
    seam_->expectDialog([&](QDialog& d) {
        auto& options = static_cast<OptionsDialog&>(d);
        shown = Ui::find<QLineEdit>(options, "EditDataBaseName")->text();
        Ui::find<QPushButton>(options, "ButtonGoDirDB")->click();
        return int(QDialog::Rejected);
    });
    seam_->expectUrl();
    Ui::find<QAction>(form_, "ActionShowOptions")->trigger();
    QCOMPARE(shown, path);
    // The folder holding the logbook is opened, not the logbook file itself.
    QCOMPARE(seam_->lastUrl, QUrl::fromLocalFile(logbooks.path()));
}

void TestOptionsAbout::changeButtonHasAStatusHintButNoToolTip() {
    start();
    QString status;
    // A non-empty marker, so a final empty string proves that QToolTip::text really was read and
    // was empty.
    QString toolTip = QStringLiteral("not asked");
    seam_->expectDialog([&](QDialog& d) {
        auto& options = static_cast<OptionsDialog&>(d);
        // Simulates the pointer entering the button; the status panel of the main window is read
        // right after.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Ui::find<QPushButton>(options, "ButtonDirData"), &enter);
        status = Ui::find<QLabel>(form_, "StatusPanel0")->text();
        // A tooltip request at a point inside the button, with the matching global position, as a
        // real hover would send it.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5),
                        Ui::find<QPushButton>(options, "ButtonDirData")->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Ui::find<QPushButton>(options, "ButtonDirData"), &help);
        toolTip = QToolTip::text();
        return int(QDialog::Rejected);
    });
    Ui::find<QAction>(form_, "ActionShowOptions")->trigger();
    QCOMPARE(status, QStringLiteral("Parcourir à la recherche d'un dossier"));
    QCOMPARE(toolTip, QString());
}

// ---- About -----------------------------------------------------------------------------------

void TestOptionsAbout::aboutShowsItsFirstPageAtEveryOpening() {
    // Built directly without the seam; the folder argument is where the dialog looks for its
    // files.
    AboutDialog about(dir_->path());
    about.show();
    QCOMPARE(Ui::find<QTabWidget>(about, "PageControl")->currentWidget(), Ui::find<QWidget>(about, "Tab1"));
    Ui::find<QTabWidget>(about, "PageControl")->setCurrentWidget(Ui::find<QWidget>(about, "Tab2"));
    // Hiding and showing again reproduces a second opening of the same dialog object.
    about.hide();
    about.show();
    QCOMPARE(Ui::find<QTabWidget>(about, "PageControl")->currentWidget(), Ui::find<QWidget>(about, "Tab1"));
    // The first page's picture must actually be loaded, not just present as an empty label.
    QVERIFY(!Ui::find<QLabel>(about, "Image1")->pixmap().isNull());
}

void TestOptionsAbout::aboutClosesWithEscapeAndFermer_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("&Fermer") << false;
}

void TestOptionsAbout::aboutClosesWithEscapeAndFermer() {
    QFETCH(bool, escape);
    start();
    int page = -1;
    bool closed = false;
    seam_->expectDialog([&](QDialog& d) {
        auto& about = static_cast<AboutDialog&>(d);
        // Read before switching pages, so it records the page shown when the main window opens the
        // dialog.
        page = Ui::find<QTabWidget>(about, "PageControl")->currentIndex();
        Ui::find<QTabWidget>(about, "PageControl")->setCurrentWidget(Ui::find<QWidget>(about, "Tab2"));
        if (escape)
            QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, Qt::Key_Escape);
        else
            QTest::mouseClick(Ui::find<QPushButton>(about, "ButtonCancel"), Qt::LeftButton);
        // Checked inside the script, while the dialog object still exists.
        closed = !about.isVisible();
        return about.result();
    });
    Ui::find<QAction>(form_, "ActionAbout")->trigger();
    QCOMPARE(page, 0);
    QVERIFY(closed);
}

void TestOptionsAbout::aboutPicturesOpenTheirAddresses_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<bool>("manualThere");
    QTest::addColumn<QString>("opened"); // "manual": the manual's path; empty: nothing opened

    // The two library pictures always open their own sites. The third picture opens the home page
    // if one is set, else the manual, else shows the missing-manual message.
    QTest::newRow("Qt") << "ImageToolkit"
                        << "" << true << "https://www.qt.io";
    QTest::newRow("SQLite") << "ImageSqlite"
                            << "" << true << "https://www.sqlite.org";
    QTest::newRow("home page") << "ImageMirobelle"
                               << "https://carnetir.example.org/" << true << "https://carnetir.example.org/";
    QTest::newRow("no home page: the manual") << "ImageMirobelle"
                                              << "" << true << "manual";
    QTest::newRow("no home page, no manual") << "ImageMirobelle"
                                             << "" << false << "";
}

void TestOptionsAbout::aboutPicturesOpenTheirAddresses() {
    QFETCH(QString, picture);
    QFETCH(QString, homePage);
    QFETCH(bool, manualThere);
    QFETCH(QString, opened);
    const QString manual = dir_->filePath(kManual);
    // The manual is written only for the rows that expect it to be found.
    if (manualThere)
        Fixtures::writeFile(manual, "%PDF-1.4\n");

    AboutDialog about(dir_->path());
    about.setHomePage(homePage);
    about.show();
    Ui::find<QTabWidget>(about, "PageControl")->setCurrentWidget(Ui::find<QWidget>(about, "Tab2"));
    auto* button = about.findChild<QToolButton*>(picture);
    QVERIFY(button);
    // Every picture must show a hint and a pointing hand, so it looks clickable.
    QVERIFY(!button->toolTip().isEmpty());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The expectation must be queued before the click, because the click triggers the box or the
    // address at once.
    if (opened.isEmpty())
        seam_->expectPlain(kManualMissing);
    else
        seam_->expectUrl();
    QTest::mouseClick(button, Qt::LeftButton);
    if (opened == QLatin1String("manual"))
        QCOMPARE(seam_->lastUrl, QUrl::fromLocalFile(manual));
    else if (!opened.isEmpty())
        QCOMPARE(seam_->lastUrl, QUrl(opened));
}

// ---- The manual ------------------------------------------------------------------------------

void TestOptionsAbout::helpLooksForTheManualBesideTheExecutableOnly_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<bool>("opened");
    QTest::newRow("beside the executable") << "file" << true;
    QTest::newRow("link to a manual") << "link" << true;
    QTest::newRow("missing") << "none" << false;
    QTest::newRow("only in the working folder") << "working" << false;
    QTest::newRow("broken link") << "broken" << false;
    QTest::newRow("a folder of that name") << "folder" << false;
}

void TestOptionsAbout::helpLooksForTheManualBesideTheExecutableOnly() {
    QFETCH(QString, arrangement);
    QFETCH(bool, opened);
    // Holds targets outside the folder where the manual is looked for.
    QTemporaryDir elsewhere;
    const QString manual = dir_->filePath(kManual);
    const QString other = elsewhere.filePath(kManual);
    if (arrangement == "file") {
        Fixtures::writeFile(manual, "%PDF-1.4\n");
    } else if (arrangement == "link") {
        Fixtures::writeFile(other, "%PDF-1.4\n");
        // A link named like the manual, pointing to a real file elsewhere. The link is followed.
        QVERIFY(QFile::link(other, manual));
    } else if (arrangement == "working") {
        Fixtures::writeFile(other, "%PDF-1.4\n");
        // The manual exists only in the current folder, which must not be searched.
        QDir::setCurrent(elsewhere.path());
    } else if (arrangement == "broken") {
        // A link to a file that was never created.
        QVERIFY(QFile::link(other, manual));
    } else if (arrangement == "folder") {
        // A folder with the manual's name must not count as the manual. The "none" row creates
        // nothing at all.
        QVERIFY(QDir().mkpath(manual));
    }
    start();
    if (opened)
        seam_->expectUrl();
    else
        seam_->expectPlain(kManualMissing);
    // F1 on the main window asks for the manual.
    QTest::keyClick(form_, Qt::Key_F1);
    if (opened)
        QCOMPARE(seam_->lastUrl, QUrl::fromLocalFile(manual));
}

void TestOptionsAbout::manualListsEveryShortcutOfTheMainWindow() {
    // CARNETIR_SOURCE_DIR comes from the build, so the manual's source in the source tree is read,
    // not any built copy.
    QFile source(QStringLiteral(CARNETIR_SOURCE_DIR "/docs/manuel.md"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(source.readAll());
    start();
    QList<QAction*> actions;
    // Only actions named "Action…" that have a shortcut are collected.
    for (QAction* action : form_->findChildren<QAction*>())
        if (action->objectName().startsWith(QLatin1String("Action")) && !action->shortcut().isEmpty())
            actions << action;
    // Added by hand because its name lacks the "Action" prefix.
    actions << Ui::find<QAction>(form_, "MenuShowOptics"); // F5 belongs to the menu item
    // A floor of 15 keeps the filter from passing by matching almost nothing.
    QVERIFY(actions.size() >= 15);
    for (const QAction* action : actions) {
        // A row of the shortcuts table: the keys, then the command's caption.
        const QString row = QStringLiteral("| **%1** | %2")
                                .arg(action->shortcut().toString(QKeySequence::PortableText), action->text());
        QVERIFY2(manual.contains(row), qPrintable(row));
    }
}

QTEST_MAIN(TestOptionsAbout)
#include "tst_optionsabout.moc"
