// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and closing: the configuration, the last logbook, the error handler, one copy only.
#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "support/Fixtures.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"
#include "widgets/QtSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Exact texts of the error and quit boxes the seam must see.
const QString kOpenError = QStringLiteral("Erreur ouverture de la base de données");
const QString kConfirmQuit = QStringLiteral("Etes-vous sûr(e) de vouloir quitter Carnetir ?");

// An object whose event handler fails the way a read error does.
class Thrower : public QObject {
public:
    // Throws DbError for User events only; every other event goes to QObject as usual. This lets
    // the tests reach the application's top-level handler.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw DbError(QStringLiteral("no such table: T_ARMES"));
        return QObject::event(e);
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartUsesDefaultsAndWritesAllKeysAtExit();
    void removedDataFolderIsReplaced();
    void reopensLastLogbook();
    void missingLastLogbookIsSkippedSilently();
    void unreadableLastLogbookIsReportedAndForgotten();
    void closingAnsweredCancelKeepsRunning();
    void closingWithoutConfirmationWhenExitAppliOff();
    void settingsWrittenAtOnceWhenTheyChange();
    void topLevelHandlerShowsErrorAndGoesOn();
    void boxesAreWideEnoughForTheirTitle_data();
    void boxesAreWideEnoughForTheirTitle();
    void secondInstanceHandsOverToTheFirst();
    void aSecondStartWhileTypingLosesNothing();
    void aLogbookHeldByAnotherCopyIsRefusedPlainly();
    void settingsThatCannotBeWrittenAreSaidOnceAndAtExit();

private:
    // The application folder and configuration path the window is built with. Both lie inside the
    // per-test temporary folder.
    MainWindow::Environment env() const { return {appDir_, configFile_}; }
    void writeConfig(const QString& text) { Fixtures::writeFile(configFile_, text.toUtf8()); }
    QString configText() const { return QString::fromUtf8(Fixtures::fileBytes(configFile_)); }

    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    QString appDir_;
    QString configFile_;
};

void TestStartup::initTestCase() {
    // Test mode makes the standard locations point at test folders, so real user settings are
    // never touched.
    QStandardPaths::setTestModeEnabled(true);
}

void TestStartup::init() {
    seam_ = new ScriptedSeam;
    dir_ = new QTemporaryDir;
    appDir_ = dir_->filePath("app");
    QDir().mkpath(appDir_);
    // Only the parent folder is created, not the file, so a first start sees no configuration.
    configFile_ = dir_->filePath("config/Carnetir/Carnetir.cfg");
    QDir().mkpath(QFileInfo(configFile_).absolutePath());
}

void TestStartup::cleanup() {
    tearDownThenCheck(*seam_, [&] { delete dir_; });
    delete seam_;
}

void TestStartup::firstStartUsesDefaultsAndWritesAllKeysAtExit() {
    // Precondition: the defaults must come from no file at all.
    QVERIFY(!QFileInfo::exists(configFile_));
    Logbook dm;
    {
        MainWindow form(dm, env());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Carnetir"));
        QCOMPARE(form.settings().dataFolder, appDir_ + "/Datas");
        // The default data folder is created on disk, not just named.
        QVERIFY(QFileInfo(appDir_ + "/Datas").isDir());
        QCOMPARE(form.settings().scriptsDir, appDir_ + "/Scripts");
        QVERIFY(!form.settings().logbookOpen);
        QVERIFY(form.settings().sessionsAscending);
        QVERIFY(form.settings().askBeforeQuitting);
        QCOMPARE(form.settings().notesFontSize, 9);
        QVERIFY(form.isMaximized());
        // Asking before quitting is on by default, so the quit box must be answered yes for close
        // to succeed.
        seam_->expectConfirm(kConfirmQuit, true);
        QVERIFY(form.close());
    }
    // The exact file text, including the empty DBName and the key order.
    QCOMPARE(configText(), QStringLiteral("[Application]\nDBName=\nDirDatas=%1/Datas\nTriSesssionsAsc=1\n"
                                          "ExitAppli=1\nSizeNotes=9\n")
                               .arg(appDir_));
}

void TestStartup::removedDataFolderIsReplaced() {
    // The named data folder was never created, so the window must fall back to the default folder
    // and write that back.
    writeConfig("[Application]\nDirDatas=" + dir_->filePath("supprime") + "\nExitAppli=0\n");
    Logbook dm;
    {
        MainWindow form(dm, env());
        QCOMPARE(form.settings().dataFolder, appDir_ + "/Datas");
    }
    QVERIFY(configText().contains("DirDatas=" + appDir_ + "/Datas\n"));
}

void TestStartup::reopensLastLogbook() {
    const QString logbook = Fixtures::newLogbook(dir_->path(), "Carnet de tir.db");
    writeConfig("[Application]\nDBName=" + logbook + "\n");
    Logbook dm;
    MainWindow form(dm, env());
    form.show();
    // Only the file name appears in the title, not the full path.
    QCOMPARE(form.windowTitle(), QStringLiteral("Carnetir [Carnet de tir.db]"));
    QVERIFY(form.settings().logbookOpen);
    QVERIFY(dm.isOpen());
    // No transaction stays open between commands once the logbook is loaded.
    QVERIFY(!dm.transaction().active()); // nothing held between commands
    seam_->expectConfirm(kConfirmQuit, true);
    QVERIFY(form.close());
    // Closing the window also closes the logbook.
    QVERIFY(!dm.isOpen());
}

void TestStartup::missingLastLogbookIsSkippedSilently() {
    const QString missing = dir_->filePath("disparu.db");
    writeConfig("[Application]\nDBName=" + missing + "\nExitAppli=0\n");
    Logbook dm;
    {
        MainWindow form(dm, env());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Carnetir"));
        QVERIFY(!form.settings().logbookOpen);
        QCOMPARE(form.settings().logbookPath, missing);
        QVERIFY(form.close());
    }
    // Trying the missing logbook must not create it.
    QVERIFY(!QFileInfo::exists(missing));
    // The missing path is kept, both in memory and in the file, not forgotten.
    QVERIFY(configText().contains("DBName=" + missing + "\n"));
}

void TestStartup::unreadableLastLogbookIsReportedAndForgotten() {
    const QString bad = dir_->filePath("pas une base.db");
    Fixtures::writeFile(bad, "ceci n'est pas une base de données");
    writeConfig("[Application]\nDBName=" + bad + "\nExitAppli=0\n");
    Logbook dm;
    MainWindow form(dm, env());
    // Queued after construction and before show, because the failed open is reported when the
    // window is shown.
    seam_->expectError(kOpenError);
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Carnetir"));
    QVERIFY(!form.settings().logbookOpen);
    QCOMPARE(form.settings().logbookPath, QString());
    // The forgotten path is written to the file at once, while the window is still open.
    QVERIFY(configText().contains("DBName=\n"));
    // The unreadable file is left exactly as it was.
    QCOMPARE(Fixtures::fileBytes(bad), QByteArray("ceci n'est pas une base de données"));
}

void TestStartup::closingAnsweredCancelKeepsRunning() {
    const QString logbook = Fixtures::newLogbook(dir_->path());
    writeConfig("[Application]\nDBName=" + logbook + "\nExitAppli=1\n");
    Logbook dm;
    MainWindow form(dm, env());
    form.show();
    seam_->expectConfirm(kConfirmQuit, false);
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(form.settings().logbookOpen);
    QVERIFY(dm.isOpen());
    // The logbook stays usable after a refused close. A fresh logbook from Fixtures already has
    // rows in T_EPREUVES.
    dm.query().setSql("SELECT COUNT(*) AS N FROM T_EPREUVES");
    dm.query().open();
    QVERIFY(dm.query().fieldInt("N") > 0);
    dm.query().close();
    seam_->expectConfirm(kConfirmQuit, true);
    QVERIFY(form.close());
}

void TestStartup::closingWithoutConfirmationWhenExitAppliOff() {
    writeConfig("[Application]\nExitAppli=0\n");
    Logbook dm;
    MainWindow form(dm, env());
    form.show();
    // The seam has nothing queued, so any box shown here would be unexpected.
    QVERIFY(form.close()); // no box queued: none may be shown
}

void TestStartup::settingsWrittenAtOnceWhenTheyChange() {
    Logbook dm;
    MainWindow form(dm, env());
    form.settings().notesFontSize = 13;
    // saveSettings reports success and writes at once, without waiting for exit.
    QVERIFY(form.saveSettings());
    QVERIFY(configText().contains("SizeNotes=13\n"));
}

void TestStartup::topLevelHandlerShowsErrorAndGoesOn() {
    Thrower thrower;
    QEvent event(QEvent::User);
    seam_->expectError("no such table: T_ARMES");
    // Called directly: the handler shows the error and returns false instead of letting the
    // exception escape.
    QVERIFY(!QCoreApplication::instance()->notify(&thrower, &event));
    // Posted events too, through the event loop.
    seam_->expectError("no such table: T_ARMES");
    // The posted event is thrown while processEvents dispatches it, and the same handler must
    // catch it.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
}

void TestStartup::boxesAreWideEnoughForTheirTitle_data() {
    QTest::addColumn<std::function<void(QtSeam&)>>("show");
    // Every kind of box, each with the one-letter text "x".
    QTest::newRow("error") << std::function<void(QtSeam&)>([](QtSeam& boxes) { boxes.error("x"); });
    QTest::newRow("warning") << std::function<void(QtSeam&)>([](QtSeam& boxes) { boxes.warning("x"); });
    QTest::newRow("information") << std::function<void(QtSeam&)>(
        [](QtSeam& boxes) { boxes.information("x"); });
    QTest::newRow("confirmation") << std::function<void(QtSeam&)>([](QtSeam& boxes) { boxes.confirm("x"); });
    QTest::newRow("plain") << std::function<void(QtSeam&)>([](QtSeam& boxes) { boxes.plain("x"); });
}

void TestStartup::boxesAreWideEnoughForTheirTitle() {
    QFETCH(std::function<void(QtSeam&)>, show);
    // The real box, with a one-letter text: the title alone must set its width.
    QtSeam boxes;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    QString title;
    int width = 0;
    // The box blocks inside show, so this zero-delay timer fires in the box's own event loop. It
    // reads the title and width, then closes the box with done(0).
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no modal box is up, title stays empty and the check after show fails.
        if (!box)
            return;
        title = box->windowTitle();
        width = box->width();
        box->done(0);
    });
    show(boxes);
    QVERIFY(!title.isEmpty());
    // For example, a title 200 pixels wide in bold needs a box at least 300 pixels wide.
    QVERIFY2(width >= QFontMetrics(titleFont).horizontalAdvance(title) + 100, qPrintable(title));
}

void TestStartup::secondInstanceHandsOverToTheFirst() {
    // The process id in the key keeps test runs started at the same time from meeting each other.
    const QString key = QStringLiteral("carnetir-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    QVERIFY(first.start());
    QSignalSpy spy(&first, &SingleInstance::otherInstance);
    SingleInstance second(key);
    // The second copy refuses to start, and the first one must signal it.
    QVERIFY(!second.start());
    // The signal may already have arrived; otherwise wait up to three seconds for it.
    QVERIFY(spy.count() == 1 || spy.wait(3000));

    Logbook dm;
    MainWindow form(dm, env());
    seam_->expectInformation("Carnetir est déjà en cours d'exécution !");
    // Called directly here; the next test uses the real signal instead.
    form.anotherInstanceStarted();
    QTRY_VERIFY(seam_->done()); // the box comes once the signal is handled
}

void TestStartup::aSecondStartWhileTypingLosesNothing() {
    // The box of the first copy is answered late: meanwhile the second copy's socket goes.
    const QString logbook = Fixtures::newLogbook(dir_->path());
    // Adds a weapon with default fields to the logbook.
    Fixtures::addArme(logbook, {});
    writeConfig("[Application]\nDBName=" + logbook + "\nExitAppli=0\n");
    const QString key = QStringLiteral("carnetir-test-late-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    QVERIFY(first.start());
    Logbook dm;
    MainWindow form(dm, env());
    // Wired as the program wires it, so the notice reaches the window while the editor is open.
    connect(&first, &SingleInstance::otherInstance, &form, &MainWindow::anotherInstanceStarted);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bool stillTyped = false;
    // addWeapon opens its editor modally, and this script acts inside it. If the make field is
    // missing, the script rejects and stillTyped stays false.
    seam_->expectDialog([&](QDialog& editor) {
        auto* make = editor.findChild<QLineEdit*>(QStringLiteral("LabeledEditMarqueEdit"));
        if (!make)
            return int(QDialog::Rejected);
        make->setText(QStringLiteral("TAPÉ AVANT"));
        // Queued inside the editor because the notice arrives while it is open. Once shown, it
        // waits one and a half seconds before it is answered.
        seam_->expectInformation("Carnetir est déjà en cours d'exécution !").then([] { QTest::qWait(1500); });
        SingleInstance second(key);
        // If the second copy does start, no hand-over took place and the test fails through
        // stillTyped.
        if (second.start())
            return int(QDialog::Rejected);
        QTest::qWait(3000); // the first copy hears of it, says so, and the user answers late
        // The text typed before the interruption must still be in the field.
        stillTyped = make->text() == QStringLiteral("TAPÉ AVANT");
        return int(QDialog::Rejected);
    });
    form.addWeapon();
    QVERIFY(stillTyped);
    QVERIFY(seam_->done());
    QVERIFY(form.isVisible());
}

void TestStartup::aLogbookHeldByAnotherCopyIsRefusedPlainly() {
    const QString logbook = Fixtures::newLogbook(dir_->path());
    Logbook other; // another copy of the program, with this logbook open
    // A second Logbook holding the file plays the other copy of the program.
    QVERIFY(other.open(logbook));
    writeConfig("[Application]\nDBName=" + logbook + "\nExitAppli=0\n");
    Logbook dm;
    MainWindow form(dm, env());
    // The path is shown with the platform's own separators.
    seam_->expectError("Cette base de données est déjà ouverte par une autre instance de Carnetir : " +
                       QDir::toNativeSeparators(logbook));
    form.show();
    QVERIFY(seam_->done());
    // The refusal leaves the logbook closed and the title without a file name.
    QVERIFY(!dm.isOpen());
    QVERIFY(!form.settings().logbookOpen);
    QCOMPARE(form.windowTitle(), QStringLiteral("Carnetir"));
}

void TestStartup::settingsThatCannotBeWrittenAreSaidOnceAndAtExit() {
    // Writing the file fails because a folder stands at its path.
    QVERIFY(QDir().mkpath(configFile_)); // a folder stands where the file should be
    const QString shown = QDir::toNativeSeparators(configFile_);
    Logbook dm;
    {
        MainWindow form(dm, env());
        seam_->expectWarning(
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier %1.\r\n"
                           "Les modifications seront perdues à la fermeture de Carnetir.")
                .arg(shown));
        form.settings().notesFontSize = 12;
        // The first failure warns with a two-line message saying changes will be lost at exit.
        QVERIFY(!form.saveSettings());
        form.settings().notesFontSize = 13;
        // A second failure in the same run is silent.
        QVERIFY(!form.saveSettings()); // not said again
        QVERIFY(seam_->done());
        // A shorter warning is expected when the window is destroyed at the closing brace.
        seam_->expectWarning(
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier %1.").arg(shown));
    }
    QVERIFY(seam_->done());
    // The folder in the file's place is left untouched.
    QVERIFY(QFileInfo(configFile_).isDir());
}

int main(int argc, char** argv) {
    // An application object of the program's own type is needed, because the handler test calls
    // the instance's notify; so QTEST_MAIN is not used.
    CarnetirApplication app(argc, argv);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
