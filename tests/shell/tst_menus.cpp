// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus, pop-up menus and tool bar: what each shows and in which order, and
// which items each menu enables as it opens, in the states a user meets.
#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/Harness.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {
// Every menu of the main window, the menu bar's in their order, then the two pop-up menus.
const char* const kMenus[] = {"MenuFiles",        "MenuEdition",  "MenuArmes",     "MenuSession",
                              "MenuOptic",        "MenuEpreuves", "MenuMunitions", "MenuStands",
                              "MenuItem5",        "MenuOutils",   "MenuItem2",     "PopupMenuGridArme",
                              "PopupMenuSessions"};

// An item as the user reads it: its name, its caption (with the shortcut the caption shows after
// a tab) and, in brackets, a shortcut the item holds itself; a separator is "-".
QString describe(const QAction* item) {
    // Separators read "-" so that their positions are compared as well.
    if (item->isSeparator())
        return QStringLiteral("-");
    // The caption already carries any shortcut the menu shows after a tab.
    QString text = item->objectName() + QStringLiteral(": ") + item->text();
    // An item holding its own shortcut adds it in brackets, as in "MenuShowOptics: Afficher les
    // optiques [F5]".
    if (!item->shortcut().isEmpty())
        text += QStringLiteral(" [") + item->shortcut().toString() + QLatin1Char(']');
    return text;
}
} // namespace

// Checks the menus and the tool bar against literal expectations. Each test opens the main window
// on a fresh logbook that init creates and cleanup tears down.
class TestMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eachMenuShowsItsItemsInOrder_data();
    void eachMenuShowsItsItemsInOrder();
    void theToolBarKeepsItsButtonsInPlace();
    void eachMenuEnablesItsOwnItemsAsItOpens_data();
    void eachMenuEnablesItsOwnItemsAsItOpens();

private:
    // These four objects are created with new in init and deleted in cleanup for each test.
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* dm_ = nullptr;
    // Opened by each test through openMainWindow.
    MainWindow* form_ = nullptr;
    QString path_;
};

void TestMenus::initTestCase() {
    // Moves standard paths to test locations, so nothing lands in the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // The captions and tooltips compared below are the French ones.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The fixed date keeps sessions dated 1 May 2025 inside the current-year period.
    Clock::setToday(QDate(2025, 5, 31));
}

void TestMenus::init() {
    seam_ = new ScriptedSeam;
    dir_ = new QTemporaryDir;
    dm_ = new Logbook;
    // A new logbook file inside the temporary folder for each test.
    path_ = Fixtures::newLogbook(dir_->path());
}

void TestMenus::cleanup() {
    // The window is closed before the logbook and folder it uses are deleted; the seam goes last,
    // after its check.
    tearDownThenCheck(*seam_, [&] {
        closeMainWindow(form_);
        delete dm_;
        delete dir_;
    });
    delete seam_;
}

void TestMenus::eachMenuShowsItsItemsInOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // Each expected line is name, colon, caption, with a tab before any shortcut the caption
    // shows.
    QTest::newRow("files") << "MenuFiles"
                           << "&Fichiers"
                           << QStringList{"MenuNewDataBase: Nouvelle base de données",
                                          "MenuOpenDataBase: Ouvrir une base de données\tCtrl+O",
                                          "-",
                                          "MenuSaveDataBase: Sauvegarder la base de données\tCtrl+S",
                                          "MenuExportView: Exporter la vue…\tCtrl+E",
                                          "MenuImportSessions: Importer des séances…",
                                          "MenuMergeLogbook: Fusionner un autre carnet…",
                                          "-",
                                          "MenuCompactDataBase: Compacter la base de données"};
    QTest::newRow("edit") << "MenuEdition"
                          << "&Edition"
                          << QStringList{"MenuReplaceValue: Remplacer une valeur dans la sélection\tCtrl+R"};
    QTest::newRow("weapons") << "MenuArmes"
                             << "&Armes"
                             << QStringList{"MenuAddArme: Ajouter une arme\tCtrl+F2",
                                            "MenuEditArme: Modifier une arme\tCtrl+F3",
                                            "MenuIDelArme: Supprimer une arme\tCtrl+F4", "-",
                                            "MenuFicheArme: Fiche de l'arme\tCtrl+I"};
    QTest::newRow("sessions") << "MenuSession"
                              << "&Sessions"
                              << QStringList{"MenuAddSession: Ajouter une session de tir\tF2",
                                             "MenuEditSession: Modifier une session de tir\tF3", "-",
                                             "MenuDellSession: Supprimer une session de tir\tF4"};
    // The optics item holds F5 itself, so the shortcut appears in brackets rather than after a
    // tab.
    QTest::newRow("optics") << "MenuOptic"
                            << "&Optiques" << QStringList{"MenuShowOptics: Afficher les optiques [F5]"};
    QTest::newRow("events") << "MenuEpreuves"
                            << "E&preuves"
                            << QStringList{"MenuShowEpreuve: Afficher les épreuves de tir sportif\tF6"};
    QTest::newRow("ammunition") << "MenuMunitions"
                                << "&Munitions"
                                << QStringList{"MenuShowMunitions: Afficher les munitions\tF7",
                                               "MenuStockMunitions: Munitions en stock\tCtrl+M"};
    QTest::newRow("ranges") << "MenuStands"
                            << "Stands de &tirs"
                            << QStringList{"MenuShowStands: Afficher les stands de tir\tF8"};
    QTest::newRow("notepad") << "MenuItem5"
                             << "Bloc-&Notes" << QStringList{"MenuItem7: Afficher le bloc-Notes\tF9"};
    QTest::newRow("tools") << "MenuOutils"
                           << "O&utils"
                           << QStringList{"ActionShowCalc: Afficher la calculatrice [F11]",
                                          "MenuCarnet: Carnet de tir\tF12",
                                          "MenuGraphiques: Afficher les graphiques\tCtrl+G",
                                          "MenuRga: Référentiel des armes (RGA)",
                                          "MenuRatelier: Râtelier",
                                          "-",
                                          "MenuItem4: Options du programme\tF10"};
    QTest::newRow("help") << "MenuItem2"
                          << "?"
                          << QStringList{"MenuItem1: Ouvrir la documentation\tF1",
                                         "MenuAbout: A propos de..."};
    // Pop-up menus have an empty title, which is how the placement check below recognises them.
    QTest::newRow("weapons pop-up") << "PopupMenuGridArme"
                                    << ""
                                    << QStringList{"MenuItem6: Ajouter une arme\tCtrl+F2",
                                                   "PopupMenuEditArme: Modifier une arme\tCtrl+F3",
                                                   "-",
                                                   "PopupMenuDellArme: Supprimer une arme\tCtrl+F4",
                                                   "-",
                                                   "PopupMenuFicheArme: Fiche de l'arme\tCtrl+I"};
    QTest::newRow("sessions pop-up")
        << "PopupMenuSessions"
        << ""
        << QStringList{"PopupMenuAddSession: Ajouter une session de tir\tF2",
                       "PopupMenuEditSession: Modifier une session de tir\tF3",
                       "-",
                       "PopupMenuDellSession: Supprimer une session de tir\tF4",
                       "-",
                       "PopupMenuReplacevalue: Remplacer une valeur dans la sélection\tCtrl+R"};
}

void TestMenus::eachMenuShowsItsItemsInOrder() {
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    // Opened with no logbook; the items are listed regardless of whether they are enabled.
    openMainWindow(form_, *dm_, dir_->path(), dir_->filePath("Carnetir.cfg"), QString());
    const QMenu* shown = Ui::find<QMenu>(form_, qPrintable(menu));
    QCOMPARE(shown->title(), title);
    QStringList seen;
    for (const QAction* item : shown->actions()) {
        seen << describe(item);
        if (!item->isSeparator()) {
            // Every item except a separator needs an icon and a status tip; a failure prints the
            // item's name.
            QVERIFY2(!item->icon().isNull(), qPrintable(item->objectName()));
            QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->objectName()));
        }
    }
    QCOMPARE(seen, items);
    // A top menu sits in the menu bar at its place; a pop-up menu in no menu bar.
    const QList<QAction*> bar = form_->menuBar()->actions();
    // The menu's index in kMenus. The top menus come first there, in bar order, so for them this
    // index is also their place in the menu bar.
    const int place = int(std::find(std::begin(kMenus), std::end(kMenus), menu) - std::begin(kMenus));
    if (title.isEmpty())
        QVERIFY(!bar.contains(shown->menuAction()));
    else
        QCOMPARE(bar.indexOf(shown->menuAction()), place);
}

void TestMenus::theToolBarKeepsItsButtonsInPlace() {
    openMainWindow(form_, *dm_, dir_->path(), dir_->filePath("Carnetir.cfg"), QString());
    const QWidget* bar = Ui::find<QWidget>(form_, "PanelTooBar");
    const struct {
        const char* name;
        int x;
        const char* tip;
    } expected[] = {
        {"SpeedButtonAddArme", 8, "Ajouter une arme"},
        {"SpeedButtonEditArme", 60, "Modifier une arme"},
        {"SpeedButtonDellArme", 110, "Supprimer une arme"},
        {"SpeedButtonShowOptics", 172, "Affiche les optiques de visées"},
        {"SpeedButtonShowEpreuves", 224, "Afficher les épreuves de tir"},
        {"SpeedButtonShowMunitions", 276, "Afficher les munitions"},
        {"SpeedButtonShowStands", 328, "Afficher les stands de tir"},
        {"SpeedButtonShowBlocNotes", 380, "Afficher le Bloc-Notes"},
        {"SpeedButtonAddSession", 440, " Ajouter une session de tir"},
        {"SpeedButtonEditSession", 492, " Modifier une session de tir"},
        {"SpeedButtonDellSession", 544, "Supprimer une session de tir"},
    };
    // Direct children only, in child order, so expected lists the buttons in bar order.
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), int(std::size(expected)));
    for (int i = 0; i < buttons.size(); ++i) {
        const QToolButton* button = buttons.at(i);
        QCOMPARE(button->objectName(), QLatin1String(expected[i].name));
        // Each button is 48 × 48 at y 3 and sits at its listed x.
        QCOMPARE(button->geometry(), QRect(expected[i].x, 3, 48, 48));
        QCOMPARE(button->toolTip(), QString::fromUtf8(expected[i].tip));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(40, 40));
    }
    // The two bevels part the weapons, the catalogs and the sessions.
    QList<int> bevels;
    for (const QFrame* frame : bar->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (frame->frameShape() == QFrame::VLine)
            bevels << frame->x();
    // The bevels fall between the last weapon button and the optics button, and between the
    // notepad button and the first session button.
    QCOMPARE(bevels, (QList<int>{164, 432}));
}

void TestMenus::eachMenuEnablesItsOwnItemsAsItOpens_data() {
    // Each row gives the number of weapons to create, the sessions per weapon, whether a logbook
    // is open, the calculator flag, and every name expected disabled once all the menus have
    // opened.
    QTest::addColumn<int>("weapons");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<bool>("logbook");
    QTest::addColumn<bool>("calculatorOpen");
    QTest::addColumn<QStringList>("disabled");
    // Items needing no logbook, such as new, open, the notepad item and the calculator, do not
    // appear in this list.
    QTest::newRow("no logbook")
        << 0 << 0 << false << false
        << QStringList{
               "MenuSaveDataBase",     "MenuExportView",       "MenuImportSessions",    "MenuMergeLogbook",
               "MenuCompactDataBase",  "MenuReplaceValue",     "MenuAddArme",           "MenuEditArme",
               "MenuIDelArme",         "MenuAddSession",       "MenuEditSession",       "MenuDellSession",
               "MenuShowOptics",       "MenuShowEpreuve",      "MenuShowMunitions",     "MenuShowStands",
               "MenuCarnet",           "MenuGraphiques",       "PopupMenuEditArme",     "PopupMenuDellArme",
               "PopupMenuEditSession", "PopupMenuDellSession", "PopupMenuReplacevalue", "MenuStockMunitions",
               "MenuFicheArme",        "PopupMenuFicheArme",   "MenuRatelier"};
    // An open logbook brings back the file commands and catalogs. What stays disabled needs a
    // weapon or a selected session, plus the view export.
    QTest::newRow("logbook without weapons")
        << 0 << 0 << true << false
        << QStringList{"MenuExportView",        "MenuEditArme",         "MenuIDelArme",
                       "MenuEditSession",       "MenuDellSession",      "PopupMenuEditArme",
                       "PopupMenuDellArme",     "PopupMenuEditSession", "PopupMenuDellSession",
                       "PopupMenuReplacevalue", "MenuFicheArme",        "PopupMenuFicheArme"};
    // With a weapon but no session, only the items that act on a selected session stay disabled.
    QTest::newRow("weapon without session")
        << 1 << 0 << true << false
        << QStringList{"MenuEditSession", "MenuDellSession", "PopupMenuEditSession", "PopupMenuDellSession",
                       "PopupMenuReplacevalue"};
    QTest::newRow("weapon with a session selected") << 1 << 1 << true << false << QStringList{};
    // Only the calculator item is disabled, because calculatorOpen is read when the tools menu
    // opens.
    QTest::newRow("calculator open") << 1 << 1 << true << true << QStringList{"ActionShowCalc"};
}

// Each menu switches its own items as it opens and nothing else: an item of a menu not yet opened
// keeps its state, and so does the F5 of the optics item. Every other shortcut stays live.
void TestMenus::eachMenuEnablesItsOwnItemsAsItOpens() {
    QFETCH(int, weapons);
    QFETCH(int, sessions);
    QFETCH(bool, logbook);
    QFETCH(bool, calculatorOpen);
    QFETCH(QStringList, disabled);
    // Each weapon gets the given number of sessions, dated 1 May 2025 and so inside the current
    // year.
    for (int w = 0; w < weapons; ++w) {
        const int id = Fixtures::addArme(path_, {});
        for (int s = 0; s < sessions; ++s)
            Fixtures::addSession(path_, {id, QDate(2025, 5, 1)});
    }
    openMainWindow(form_, *dm_, dir_->path(), dir_->filePath("Carnetir.cfg"), logbook ? path_ : QString());
    QCOMPARE(form_->settings().logbookOpen, logbook);
    // Rows count from 1, with 0 for none, so with at most one weapon and one session the current
    // rows equal the counts.
    QCOMPARE(form_->currentWeaponRow(), weapons);
    QCOMPARE(form_->currentSessionRow(), sessions);
    // Set after opening, so that only the tools menu's rule can react to it.
    form_->settings().calculatorOpen = calculatorOpen;

    QStringList seen;
    // Before each menu opens, all its items must still be enabled. This shows that opening the
    // earlier menus left them alone; then the menu's own rule runs and its disabled items are
    // collected.
    for (const char* name : kMenus) {
        auto* menu = Ui::find<QMenu>(form_, name);
        for (const QAction* item : menu->actions())
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName() + " before " + name + " opened"));
        Q_EMIT menu->aboutToShow();
        for (const QAction* item : menu->actions())
            if (!item->isEnabled())
                seen << item->objectName();
    }
    // The actions themselves, which hold the shortcuts.
    for (const QAction* action : form_->actions())
        if (!action->isEnabled() && !seen.contains(action->objectName()))
            seen << action->objectName();
    // Both lists are sorted, so the comparison ignores the order in which the menus were opened.
    seen.sort();
    disabled.sort();
    QCOMPARE(seen, disabled);
}

int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestMenus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menus.moc"
