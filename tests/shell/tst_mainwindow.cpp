// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its views, the enabling rules of its menus, shortcuts, column widths and hints.
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/LogbookFixture.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Fixtures::Arme;
using Fixtures::Session;

// Drives the main window against a fresh logbook for each test. Each test writes weapons and
// sessions into the logbook file through Fixtures, then calls start, because the window reads the
// logbook as it opens. Cleanup closes whatever window is left before the fixture is checked.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingShowsFirstWeaponWithItsView();
    void clickingWeaponsAndPeriodsRebuildsTheView();
    void aClickOnTheCurrentWeaponRebuildsItsView();
    void eachAlertKeepsItsOwnPlace();
    void enablingWithoutLogbook();
    void theSessionsAreaGuidesWhenItHasNothingToShow();
    void theDemoOpensAsACopyInTheDataFolder();
    void f11GivesTheCalculatorTheKeyboardAndWorksAgainOnceItCloses();
    void enablingWithLogbookWithoutWeapon();
    void calculatorItemFollowsCalcOpen();
    void everyShortcutIsWired_data();
    void everyShortcutIsWired();
    void columnWidthsFollowTheWindow_data();
    void columnWidthsFollowTheWindow();
    void dateSearchFindsFirstSessionOnView();
    void hintsShowTheirLongPart();
    void notepadOpensOnlyWithALogbook();
    void closingEmptiesBothViews();

private:
    void start(const QString& logbook);
    // Owns the seam, the temporary folder, the logbook and its path. The raw pointers below point
    // into it, and init sets them again for each new fixture.
    std::unique_ptr<LogbookFixture<ScriptedSeam>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    // Set by start. Some tests close and delete it by hand and reset it to nullptr before calling
    // start again, so that a second window opens on the same fixture.
    MainWindow* form_ = nullptr;
    QString path_;
};

// The French locale gives French captions and decimal commas such as "8,75". Fixing today at 31
// May 2025 makes "L'année en cours" cover 2025 only, so sessions dated 2024 or 2020 fall outside
// the default period.
void TestMainWindow::initTestCase() {
    useFrenchLocale();
    Clock::setToday(QDate(2025, 5, 31));
}

// A new fixture per test, so no logbook rows, configuration file or seam script carry over from
// one test to the next.
void TestMainWindow::init() {
    fixture_ = std::make_unique<LogbookFixture<ScriptedSeam>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    dm_ = &fixture_->logbook;
    path_ = fixture_->path;
}

// Closing the window is passed as the teardown step, so it runs before the fixture's final check.
void TestMainWindow::cleanup() {
    tearDownThenCheck(fixture_, [&] { closeMainWindow(form_); });
}

// An empty logbook path opens the window with no logbook. The temporary folder serves as the
// program folder, the configuration file sits inside it, and the window is sized 1182 by 627.
void TestMainWindow::start(const QString& logbook) {
    openMainWindow(form_, *dm_, dir_->path(), dir_->filePath("Carnetir.cfg"), logbook, QString(),
                   QSize(1182, 627));
}

void TestMainWindow::openingShowsFirstWeaponWithItsView() {
    // Going by eachAlertKeepsItsOwnPlace, the three numbers after the letter are the copper,
    // carbon and moderator thresholds; the last value is the title colour.
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 42", "A", 50, 1000, 1000, 0x0000FF});
    Fixtures::addArme(path_, {"TIKKA", "T3x", "B"});
    // Ammunition priced at 0.35 per shot; the amounts checked below are shots times this price.
    const int mu =
        Fixtures::insert(path_, "T_MUNITIONS",
                         {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}, {"F_prixunitaire", "0.35"}});
    Session s{sako, QDate(2025, 3, 1), 25};
    s.munition = mu;
    s.resultat = "Bon groupement";
    Fixtures::addSession(path_, s);
    s.date = QDate(2025, 4, 1);
    s.tirs = 40;
    Fixtures::addSession(path_, s);
    start(path_);

    QCOMPARE(form_->windowTitle(), QStringLiteral("Carnetir [carnet.db]"));
    QCOMPARE(form_->currentWeaponRow(), 1);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QStringLiteral("SAKO - TRG 42"));
    // The colour stored as 0x0000FF comes back as red (255, 0, 0), so its low byte is read as red.
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(form_->views().sessions().rowCount(), 2);
    // Rows are counted from 1, and row 1 is the March session, so by default sessions run by
    // ascending date and the first one is selected.
    QCOMPARE(form_->currentSessionRow(), 1);
    // The selected session has 25 shots at 0,35, which gives 8,75. The total adds the April
    // session's 40 × 0,35 = 14,00, giving 22,75.
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMontant")->text(), QStringLiteral("8,75"));
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMontantTotal")->text(), QStringLiteral("22,75"));
    QCOMPARE(Ui::find<QPlainTextEdit>(form_, "MemoResultats")->toPlainText(),
             QStringLiteral("Bon groupement"));
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMeteo")->text(),
             QStringLiteral("Météo  | Température  | Vent "));
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel1")->text(), QStringLiteral(" Nombre de sessions 2"));
    // The weapon's shots over both sessions: 25 + 40 = 65.
    QCOMPARE(form_->views().statistics().cell(0, 3), QStringLiteral("65"));
    // Maintenance counts 40 shots, under the copper threshold of 50, so the copper alert stays
    // hidden.
    QCOMPARE(form_->views().maintenance().cell(0, 1), QStringLiteral("40"));
    QVERIFY(!Ui::find<QLabel>(form_, "LabelMaxDecuivrant")->isHidden() ==
            false); // 40 shots, threshold 50: no alert
    QVERIFY(Ui::find<QLabel>(form_, "LabelMaxDecuivrant")->isHidden());
    QVERIFY(!Ui::find<QLabel>(form_, "LabelMaxDecarbonant")->isVisibleTo(form_));

    // Clicking the second session shows its details.
    form_->setCurrentSessionRow(2);
    // Once the row is set, the details are refreshed by this explicit call.
    form_->showCurrentSessionDetails();
    // The second session: 40 shots × 0,35 = 14,00.
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMontant")->text(), QStringLiteral("14,00"));
}

void TestMainWindow::clickingWeaponsAndPeriodsRebuildsTheView() {
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 42", "A", 10, 1000, 1000});
    const int tikka = Fixtures::addArme(path_, {"TIKKA", "T3x", "A"});
    Fixtures::addSession(path_, {sako, QDate(2025, 5, 1), 20});
    Fixtures::addSession(path_, {sako, QDate(2025, 5, 2), 30});
    Fixtures::addSession(path_, {tikka, QDate(2024, 5, 1), 7});
    start(path_);
    QVERIFY(
        !Ui::find<QLabel>(form_, "LabelMaxDecuivrant")->isHidden()); // 30 since the first date, threshold 10

    // A click on the second weapon (the user's selection goes through the same handler).
    Ui::find<QTableView>(form_, "GridArmes")->setCurrentIndex(form_->views().weapons().index(1, 0));
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QStringLiteral("TIKKA - T3x"));
    QCOMPARE(form_->views().sessions().rowCount(), 0); // 2024 is outside "L'année en cours"
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel1")->text(), QStringLiteral(" Nombre de sessions 0"));
    QCOMPARE(form_->views().statistics().cell(2, 1), QStringLiteral("1"));
    // With no session on view, no row is selected and the amount field is left empty.
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMontant")->text(), QString());
    // The alert follows the current weapon, so it clears on switching away from SAKO.
    QVERIFY(Ui::find<QLabel>(form_, "LabelMaxDecuivrant")->isHidden());

    Ui::find<QComboBox>(form_, "ComboBoxAffiche")->setCurrentIndex(Periods::All);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it by hand to run the window's period handler.
    Q_EMIT Ui::find<QComboBox>(form_, "ComboBoxAffiche")->activated(Periods::All);
    // With the whole history chosen, TIKKA's 2024 session is on view.
    QCOMPARE(form_->views().sessions().rowCount(), 1);
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel1")->text(), QStringLiteral(" Nombre de sessions 1"));
}

void TestMainWindow::aClickOnTheCurrentWeaponRebuildsItsView() {
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 42", "A"});
    Fixtures::addArme(path_, {"TIKKA", "T3x", "B"});
    Session s{sako, QDate(2025, 5, 1), 20};
    // The range is its own row, referenced by id from both sessions, so renaming it reaches the
    // sessions view only when the view is rebuilt.
    s.stand = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'Stand A'"}});
    Fixtures::addSession(path_, s);
    s.date = QDate(2025, 5, 2);
    s.tirs = 30;
    Fixtures::addSession(path_, s);
    start(path_);
    // Both helpers read model rows from 0, in the order the view currently shows.
    auto shots = [&](int row) {
        return form_->views().sessions().index(row, SessionsModel::Shots).data().toString();
    };
    auto range = [&](int row) {
        return form_->views().sessions().index(row, SessionsModel::Range).data().toString();
    };
    QCOMPARE(shots(0), QStringLiteral("20"));

    // Meanwhile the sort order changes and another program renames the range.
    form_->settings().sessionsAscending = false;
    Fixtures::scalar(path_, "UPDATE T_STANDS SET F_name = 'Stand B'");

    auto* weapons = Ui::find<QTableView>(form_, "GridArmes");
    // A real mouse click on the weapon that is already current. Setting the same current index
    // would change nothing, so only the click handler can rebuild the view here.
    const QRect firstRow = weapons->visualRect(form_->views().weapons().index(0, 0));
    QTest::mouseClick(weapons->viewport(), Qt::LeftButton, {}, firstRow.center());
    QCOMPARE(form_->currentWeaponRow(), 1);
    // With descending order, the 2 May session of 30 shots comes first, and the range name is read
    // afresh from the logbook.
    QCOMPARE(shots(0), QStringLiteral("30"));
    QCOMPARE(range(0), QStringLiteral("Stand B"));
}

void TestMainWindow::eachAlertKeepsItsOwnPlace() {
    // Carbon and moderator past their thresholds, copper not.
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 42", "A", 1000, 10, 10});
    Session s{sako, QDate(2025, 5, 1), 20};
    s.mds = true;
    Fixtures::addSession(path_, s);
    s.date = QDate(2025, 5, 2);
    Fixtures::addSession(path_, s);
    start(path_);
    auto* copper = Ui::find<QLabel>(form_, "LabelMaxDecuivrant");
    auto* carbon = Ui::find<QLabel>(form_, "LabelMaxDecarbonant");
    auto* moderator = Ui::find<QLabel>(form_, "LabelMaxMDS");
    QVERIFY(copper->isHidden());
    QVERIFY(carbon->isVisible() && moderator->isVisible());
    // The hidden copper label still holds its place at x 0. The carbon label sits one copper width
    // plus a 5 px gap to its right, and the moderator label another 5 px after the carbon one.
    QCOMPARE(copper->x(), 0);
    QCOMPARE(carbon->x(), copper->width() + 5);
    QCOMPARE(moderator->x(), carbon->x() + carbon->width() + 5);
}

void TestMainWindow::theSessionsAreaGuidesWhenItHasNothingToShow() {
    // Both helpers look the widgets up again on each call, since the window is closed and reopened
    // partway through.
    auto title = [&] { return Ui::find<QLabel>(form_, "LabelGuideTitle")->text(); };
    auto shown = [&](const char* name) { return Ui::find<QWidget>(form_, name)->isVisible(); };

    // No logbook: what to do first, without the demo when none is installed beside the program.
    start(QString());
    QVERIFY(shown("SessionsGuide"));
    QCOMPARE(title(), QStringLiteral("Aucune base de données ouverte"));
    QVERIFY(shown("ButtonGuideNew") && shown("ButtonGuideOpen"));
    QCOMPARE(Ui::find<QPushButton>(form_, "ButtonGuideNew")->text(),
             QStringLiteral("Créer une nouvelle base de données…"));
    QCOMPARE(Ui::find<QPushButton>(form_, "ButtonGuideOpen")->text(),
             QStringLiteral("Ouvrir une base de données…"));
    QVERIFY(!shown("ButtonGuideDemo"));
    // At first start the first button has the focus, and Enter runs it.
    auto* first = Ui::find<QPushButton>(form_, "ButtonGuideNew");
    QCOMPARE(form_->focusWidget(), first);
    // One error box is scripted on the seam; done() then confirms that every scripted step was
    // used.
    seam_->expectError(); // no logbook template beside the test: the new logbook's command says so
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(seam_->done());
    // The button runs the open command.
    seam_->expectOpenFile(path_);
    Ui::find<QPushButton>(form_, "ButtonGuideOpen")->click();
    QVERIFY(seam_->done());

    // An empty logbook: how to add the first weapon.
    QVERIFY(shown("SessionsGuide"));
    QCOMPARE(title(), QStringLiteral("Cette base de données ne contient encore aucune arme"));
    QVERIFY(Ui::find<QLabel>(form_, "LabelGuideHelp")->text().contains("Ctrl+F2"));
    QVERIFY(!shown("ButtonGuideNew"));
    // Closed so the window can be reopened after weapons and sessions are written, since it reads
    // them as it opens.
    closeMainWindow(form_);

    // A weapon without a session in the period, then with the whole history chosen.
    const int sako = Fixtures::addArme(path_, {"SAKO", "TRG 42", "A"});
    // 2020 lies outside the current-year period set by the fixed date.
    Fixtures::addSession(path_, {sako, QDate(2020, 5, 1), 20});
    start(path_);
    QCOMPARE(title(), QStringLiteral("Aucune session de cette arme sur la période choisie"));
    // The help now points at F2, the add-session shortcut.
    QVERIFY(Ui::find<QLabel>(form_, "LabelGuideHelp")->text().contains(QStringLiteral("F2")));
    auto* periods = Ui::find<QComboBox>(form_, "ComboBoxAffiche");
    periods->setCurrentIndex(Periods::All);
    Q_EMIT periods->activated(Periods::All);
    QCOMPARE(form_->views().sessions().rowCount(), 1);
    QVERIFY(!shown("SessionsGuide"));
}

void TestMainWindow::theDemoOpensAsACopyInTheDataFolder() {
    // The demo is placed at Datas/Demo.db under the folder given to the window as program folder,
    // which is what makes the demo button appear.
    QDir(dir_->path()).mkpath("Datas");
    const QString demo = dir_->filePath("Datas/Demo.db");
    // The weapon is written before the copy, so the demo holds one weapon and no session.
    Fixtures::addArme(path_, {"DEMO", "MODELE", "A"});
    QVERIFY(QFile::copy(path_, demo));
    auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Keeps the installed demo's bytes to prove at the end that only a copy was opened.
    const QByteArray before = bytes(demo);
    start(QString());
    QVERIFY(Ui::find<QWidget>(form_, "ButtonGuideDemo")->isVisible());
    QCOMPARE(Ui::find<QPushButton>(form_, "ButtonGuideDemo")->text(),
             QStringLiteral("Ouvrir la base de démonstration"));
    Ui::find<QPushButton>(form_, "ButtonGuideDemo")->click();

    // The copy goes into the settings' data folder as Démonstration.db and becomes the open
    // logbook.
    const QString copy = QDir(form_->settings().dataFolder).filePath(QStringLiteral("Démonstration.db"));
    QCOMPARE(form_->settings().logbookPath, copy);
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QStringLiteral("DEMO - MODELE"));
    // The demo's weapon has no session, so the guide asks for one in the chosen period.
    QCOMPARE(Ui::find<QLabel>(form_, "LabelGuideTitle")->text(),
             QStringLiteral("Aucune session de cette arme sur la période choisie"));
    closeMainWindow(form_);
    QCOMPARE(bytes(demo), before); // the installed demo is never written
}

void TestMainWindow::enablingWithoutLogbook() {
    start(QString());
    QVERIFY(!form_->settings().logbookOpen);
    // Items are enabled or disabled when their menu emits aboutToShow, so each menu is opened this
    // way before its items are read.
    Q_EMIT Ui::find<QMenu>(form_, "MenuArmes")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "MenuAddArme")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuEditArme")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuIDelArme")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "MenuFiles")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "MenuSaveDataBase")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuCompactDataBase")->isEnabled());
    // Creating a logbook needs none to be open, so this item stays enabled.
    QVERIFY(Ui::find<QAction>(form_, "MenuNewDataBase")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "MenuOptic")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "MenuShowOptics")->isEnabled());
    QVERIFY(Ui::find<QAction>(form_, "MenuItem7")->isEnabled()); // the notepad item is never disabled
    // Shortcuts and tool-bar buttons stay live but do nothing: no box, no dialog.
    QVERIFY(Ui::find<QAction>(form_, "ActionAddArme")->isEnabled());
    QTest::keyClick(form_, Qt::Key_F2, Qt::ControlModifier);
    Ui::find<QToolButton>(form_, "SpeedButtonAddArme")->click();
    Ui::find<QAction>(form_, "ActionShowNotes")->trigger();
    Ui::find<QAction>(form_, "ActionSaveDataBase")->trigger();
    Ui::find<QAction>(form_, "ActionCompactDataBase")->trigger();
}

void TestMainWindow::enablingWithLogbookWithoutWeapon() {
    start(path_);
    QVERIFY(form_->settings().logbookOpen);
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QString());
    Q_EMIT Ui::find<QMenu>(form_, "MenuArmes")->aboutToShow();
    QVERIFY(Ui::find<QAction>(form_, "MenuAddArme")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuEditArme")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuIDelArme")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "PopupMenuGridArme")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "PopupMenuEditArme")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "PopupMenuDellArme")->isEnabled());
    // MenuItem6 is the weapons pop-up's add item, which needs only an open logbook.
    QVERIFY(Ui::find<QAction>(form_, "MenuItem6")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "PopupMenuSessions")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "PopupMenuEditSession")->isEnabled());
    // Replacing a value needs a selected session, and there is none here.
    QVERIFY(!Ui::find<QAction>(form_, "PopupMenuReplacevalue")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "MenuSession")->aboutToShow();
    QVERIFY(Ui::find<QAction>(form_, "MenuAddSession")->isEnabled());
    QVERIFY(!Ui::find<QAction>(form_, "MenuDellSession")->isEnabled());

    // With a weapon and a session, the same items come back.
    form_->close();
    delete form_;
    form_ = nullptr;
    // A weapon with default fields and one session on 1 May 2025, inside the current year, so that
    // session is on view and selected when the window opens.
    const int id = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {id, QDate(2025, 5, 1)});
    start(path_);
    Q_EMIT Ui::find<QMenu>(form_, "PopupMenuSessions")->aboutToShow();
    QVERIFY(Ui::find<QAction>(form_, "PopupMenuEditSession")->isEnabled());
    QVERIFY(Ui::find<QAction>(form_, "PopupMenuReplacevalue")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "MenuArmes")->aboutToShow();
    QVERIFY(Ui::find<QAction>(form_, "MenuEditArme")->isEnabled());
}

void TestMainWindow::calculatorItemFollowsCalcOpen() {
    start(QString());
    // F11 opens the calculator, at most once.
    QTest::keyClick(form_, Qt::Key_F11);
    QVERIFY(form_->settings().calculatorOpen);
    QCOMPARE(form_->findChildren<QWidget*>("FormCalc").size(), 1);
    // Triggering the action while the calculator is open adds no second window.
    Ui::find<QAction>(form_, "ActionShowCalc")->trigger();
    QCOMPARE(form_->findChildren<QWidget*>("FormCalc").size(), 1);
    // Closing the calculator clears the flag.
    form_->findChild<QWidget*>("FormCalc")->close();
    QVERIFY(!form_->settings().calculatorOpen);

    // The flag is set by hand with no calculator open, which isolates the menu's rule from the
    // close handling.
    form_->settings().calculatorOpen = true;
    Q_EMIT Ui::find<QMenu>(form_, "MenuOutils")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "ActionShowCalc")->isEnabled());
    // Only reopening the menu after the calculator closed brings it back.
    form_->settings().calculatorOpen = false;
    // The item's state is worked out only as the menu opens, so clearing the flag alone leaves it
    // disabled.
    QVERIFY(!Ui::find<QAction>(form_, "ActionShowCalc")->isEnabled());
    Q_EMIT Ui::find<QMenu>(form_, "MenuOutils")->aboutToShow();
    QVERIFY(Ui::find<QAction>(form_, "ActionShowCalc")->isEnabled());
}

// One row per object name, with the key sequence it must hold. The optics row names its menu item,
// because that item holds F5 itself.
void TestMainWindow::everyShortcutIsWired_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("open") << "ActionOpenDatabase" << QKeySequence("Ctrl+O");
    QTest::newRow("save") << "ActionSaveDataBase" << QKeySequence("Ctrl+S");
    QTest::newRow("calc") << "ActionShowCalc" << QKeySequence("F11");
    QTest::newRow("add weapon") << "ActionAddArme" << QKeySequence("Ctrl+F2");
    QTest::newRow("edit weapon") << "ActionEditArme" << QKeySequence("Ctrl+F3");
    QTest::newRow("delete weapon") << "ActionDellArme" << QKeySequence("Ctrl+F4");
    QTest::newRow("events") << "ActionShowEpreuves" << QKeySequence("F6");
    QTest::newRow("ammunition") << "ActionShowMunitions" << QKeySequence("F7");
    QTest::newRow("ranges") << "ActionShowStands" << QKeySequence("F8");
    QTest::newRow("add session") << "ActionAddSession" << QKeySequence("F2");
    QTest::newRow("edit session") << "ActionEditSession" << QKeySequence("F3");
    QTest::newRow("delete session") << "ActionDellSession" << QKeySequence("F4");
    QTest::newRow("help") << "ActionHelp" << QKeySequence("F1");
    QTest::newRow("options") << "ActionShowOptions" << QKeySequence("F10");
    QTest::newRow("notes") << "ActionShowNotes" << QKeySequence("F9");
    QTest::newRow("replace") << "ActionReplaceValue" << QKeySequence("Ctrl+R");
    QTest::newRow("optics, on its menu item") << "MenuShowOptics" << QKeySequence("F5");
}

void TestMainWindow::everyShortcutIsWired() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    start(QString());
    auto* a = form_->findChild<QAction*>(action);
    QVERIFY(a);
    QCOMPARE(a->shortcut(), keys);
    // Being in the window's own actions ties the shortcut to the window, so it does not depend on
    // a menu.
    QVERIFY(form_->actions().contains(a));
}

void TestMainWindow::columnWidthsFollowTheWindow_data() {
    // The widths the window is given in turn; the columns are checked at the last one.
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("documented width") << QList<int>{1182};
    QTest::newRow("widened afterwards") << QList<int>{1182, 1500};
}

void TestMainWindow::columnWidthsFollowTheWindow() {
    QFETCH(QList<int>, widths);
    start(path_);
    // A maximized or full-screen window would not take the resize, so its state is reset first.
    form_->setWindowState(Qt::WindowNoState);
    for (int width : widths) {
        form_->resize(width, 627);
        // Lets the resize events run so columns and controls are laid out for each width before
        // they are read.
        QCoreApplication::processEvents();
    }
    QTableView* grid = Ui::find<QTableView>(form_, "GridSessions");
    // The documented widths, widened only where this desktop's font needs it.
    const QList<int> documented{75, 0, 0, 0, 80, 60, 90, 90, 108};
    int fixedTotal = 0;
    for (int c : {0, 4, 5, 6, 7, 8}) {
        QVERIFY(grid->columnWidth(c) >= documented.at(c));
        // Each fixed column must match the width the window itself reports for that column.
        QCOMPARE(grid->columnWidth(c), form_->sessionColumnWidth(c));
        fixedTotal += grid->columnWidth(c);
    }
    // The flexible columns share equally what is left after the fixed ones and 2 px. At the
    // documented widths the fixed total is 75 + 80 + 60 + 90 + 90 + 108 = 503, so a 1100 px
    // viewport gives (1100 − 503 − 2) / 3 = 198, rounded down.
    const int flexible = (grid->viewport()->width() - fixedTotal - 2) / 3;
    QVERIFY(flexible > 100);
    for (int c : {1, 2, 3})
        QCOMPARE(grid->columnWidth(c), flexible);
    // At every width tried, the period combo keeps 15 px to the window's right edge, the date
    // search keeps 13 px, and the label ends 5 px before the combo.
    QCOMPARE(Ui::find<QComboBox>(form_, "ComboBoxAffiche")->x(),
             form_->width() - Ui::find<QComboBox>(form_, "ComboBoxAffiche")->width() - 15);
    QCOMPARE(Ui::find<QDateEdit>(form_, "DateEditSearch")->x(),
             form_->width() - Ui::find<QDateEdit>(form_, "DateEditSearch")->width() - 13);
    QCOMPARE(Ui::find<QLabel>(form_, "LabelAffiche")->x() + Ui::find<QLabel>(form_, "LabelAffiche")->width() +
                 5,
             Ui::find<QComboBox>(form_, "ComboBoxAffiche")->x());
}

void TestMainWindow::dateSearchFindsFirstSessionOnView() {
    const int id = Fixtures::addArme(path_, {});
    // Two ranges, B written before A, for the two 2 April sessions below.
    const int b = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'B'"}});
    const int a = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'A'"}});
    Session s{id, QDate(2025, 3, 1), 10};
    Fixtures::addSession(path_, s);
    s.date = QDate(2025, 4, 2);
    s.stand = b;
    s.tirs = 20;
    Fixtures::addSession(path_, s);
    s.stand = a;
    s.tirs = 30;
    Fixtures::addSession(path_, s);
    Fixtures::addSession(path_, {id, QDate(2024, 4, 2), 40}); // outside the period on view
    start(path_);
    QCOMPARE(form_->views().sessions().rowCount(), 3);

    // Setting the date runs the search at once. The first session on view with that date is model
    // row 1, the range A session, which the window counts as row 2.
    Ui::find<QDateEdit>(form_, "DateEditSearch")->setDate(QDate(2025, 4, 2));
    QCOMPARE(form_->currentSessionRow(), 2);
    QCOMPARE(form_->views().sessions().text(1, SessionsModel::Range), QStringLiteral("A"));
    // No ammunition is set on these sessions, so the amount is 0,00.
    QCOMPARE(Ui::find<QLineEdit>(form_, "EditMontant")->text(), QStringLiteral("0,00"));

    form_->setCurrentSessionRow(1);
    Ui::find<QDateEdit>(form_, "DateEditSearch")->setDate(QDate(2024, 4, 2));
    QCOMPARE(form_->currentSessionRow(), 1); // not on view: nothing happens
}

void TestMainWindow::hintsShowTheirLongPart() {
    start(QString());
    // Only the text after the bar reaches status panel 0; here the part before the bar is empty.
    form_->showHint(QStringLiteral("|Parcourir à la recherche d'un dossier"));
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel0")->text(),
             QStringLiteral("Parcourir à la recherche d'un dossier"));
    // An Enter event on a tool button puts its tooltip into the status panel; the leading space
    // belongs to that button's tooltip.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Ui::find<QToolButton>(form_, "SpeedButtonAddSession"), &enter);
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel0")->text(), QStringLiteral(" Ajouter une session de tir"));
    // Any window of the program: a widget of another top-level window.
    QWidget other;
    auto* button = new QToolButton(&other);
    button->setToolTip(QStringLiteral("Ajouter une note"));
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(Ui::find<QLabel>(form_, "StatusPanel0")->text(), QStringLiteral("Ajouter une note"));
}

void TestMainWindow::notepadOpensOnlyWithALogbook() {
    start(QString());
    Ui::find<QAction>(form_, "ActionShowNotes")->trigger(); // no logbook: nothing opens
    form_->close();
    delete form_;
    form_ = nullptr;
    start(path_);
    QString caption;
    // The seam answers the next dialog by recording its title and rejecting it.
    seam_->expectDialog([&](QDialog& d) {
        caption = d.windowTitle();
        return QDialog::Rejected;
    });
    // With a logbook open, F9 opens the notepad dialog.
    QTest::keyClick(form_, Qt::Key_F9);
    QCOMPARE(caption, QStringLiteral("Bloc-Notes"));
}

void TestMainWindow::closingEmptiesBothViews() {
    const int id = Fixtures::addArme(path_, {});
    Fixtures::addSession(path_, {id, QDate(2025, 5, 1)});
    start(path_);
    QCOMPARE(form_->views().sessions().rowCount(), 1);
    // close returns true when the window accepts closing; the window object survives, so its views
    // and title can still be read.
    QVERIFY(form_->close());
    QCOMPARE(form_->views().weapons().rowCount(), 0);
    QCOMPARE(form_->views().sessions().rowCount(), 0);
    QCOMPARE(Ui::find<QLabel>(form_, "PanelTitleArme")->text(), QString());
    // Closing the window also closes the logbook it was given.
    QVERIFY(!dm_->isOpen());
}

void TestMainWindow::f11GivesTheCalculatorTheKeyboardAndWorksAgainOnceItCloses() {
    start(path_);
    // The test platform warns that raise is unsupported when the calculator is brought forward;
    // declaring the message expected keeps it from failing the test.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::keyClick(form_, Qt::Key_F11);
    // The QPointer turns null once the calculator is destroyed, which is checked after it closes.
    QPointer<QWidget> calculator = form_->findChild<QWidget*>(QStringLiteral("FormCalc"));
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowActive(calculator)); // keys typed at once reach it

    // Opening "Outils" while it is open disables the command, by the menu's rule...
    Q_EMIT Ui::find<QMenu>(form_, "MenuOutils")->aboutToShow();
    QVERIFY(!Ui::find<QAction>(form_, "ActionShowCalc")->isEnabled());
    // ...and closing the calculator enables it again, without the menu being opened.
    calculator->close();
    // Runs pending deferred deletions so the closed calculator is destroyed now, not at the next
    // pass of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(calculator.isNull());
    // The action is enabled again by the calculator's close itself, without any menu emitting
    // aboutToShow.
    QVERIFY(Ui::find<QAction>(form_, "ActionShowCalc")->isEnabled());
    // The main window is made active again so the second F11 reaches it.
    QApplication::setActiveWindow(form_);
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::keyClick(form_, Qt::Key_F11);
    // A new calculator opens, so closing the first one left nothing that blocks a second.
    QVERIFY(form_->findChild<QWidget*>(QStringLiteral("FormCalc")));
}

int main(int argc, char** argv) {
    // The program's own application class, so the window runs under the same application object as
    // the program.
    CarnetirApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
