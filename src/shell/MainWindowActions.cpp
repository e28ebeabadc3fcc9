// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands, one row each in the table of actions below, and what is built from
// it: the actions with their shortcuts, the menus, the grids' pop-up menus, the tool bar, and the
// enabling of the items as their menu opens.
#include "MainWindow.h"

#include "data/Formats.h"
#include "data/Periods.h"
#include "shell/MainWindowText.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <iterator>
#include <utility>

namespace Text = MainWindowText;

namespace {

// The menus that rows place items in: the menu bar's in its order, then the grids' pop-up menus.
enum class Menu {
    None = -1,
    Files,
    Edit,
    Weapons,
    Sessions,
    Optics,
    Events,
    Ammunition,
    Ranges,
    Notepad,
    Tools,
    Help,
    WeaponsPopup,
    SessionsPopup,
    ToolsRga // a submenu of Tools
};

struct MenuRow {
    const char* name; // object name
    QString title;    // empty for a pop-up menu
    // A submenu: the menu that holds it, placed there with its first item; its icon and tip.
    Menu parent = Menu::None;
    const char* icon = nullptr;
    QString tip = QString();
};
// In the order of the enumeration above.
const MenuRow kMenus[] = {
    {"MenuFiles", QStringLiteral("&Fichiers")},
    {"MenuEdition", QStringLiteral("&Edition")},
    {"MenuArmes", QStringLiteral("&Armes")},
    {"MenuSession", QStringLiteral("&Sessions")},
    {"MenuOptic", QStringLiteral("&Optiques")},
    {"MenuEpreuves", QStringLiteral("E&preuves")},
    {"MenuMunitions", QStringLiteral("&Munitions")},
    {"MenuStands", QStringLiteral("Stands de &tirs")},
    {"MenuItem5", QStringLiteral("Bloc-&Notes")},
    {"MenuOutils", QStringLiteral("O&utils")},
    {"MenuItem2", QStringLiteral("?")},
    {"PopupMenuGridArme", QString()},
    {"PopupMenuSessions", QString()},
    {"MenuRga", QStringLiteral("Référentiel des armes (RGA)"), Menu::Tools, "referentiel",
     QStringLiteral("Le Référentiel général des armes, gardé hors ligne")},
};

// What an item needs to be enabled when its menu opens. Only the items are switched: the actions
// keep their shortcuts live, and the commands check the logbook and the rows themselves.
enum Need : unsigned {
    Always = 0,
    LogbookOpen = 1u << 0,     // a logbook is open
    WeaponSelected = 1u << 1,  // the weapons grid has a current row
    SessionSelected = 1u << 2, // the sessions grid has a current row
    CalculatorClosed = 1u << 3 // the calculator is not open
};
enum Separator : bool { Joined = false, SeparatorBefore = true };
enum Bevel : bool { NoBevel = false, BevelBefore = true };

// An action's item in a menu or a pop-up menu.
struct MenuPlace {
    Menu menu = Menu::None;
    const char* item = nullptr; // object name of the item; none: the action itself is the item
    unsigned needs = Always;
    Separator separator = Joined;
    // A shortcut the item holds itself: it works only while the item is enabled.
    QKeySequence shortcut = QKeySequence();
};

// An action's button on the tool bar. It has a tip of its own and calls the handler directly.
struct ToolPlace {
    const char* button = nullptr; // object name; none: not on the tool bar
    int x = 0;
    QString tip = QString();
    Bevel bevel = NoBevel; // a bevel 8 pixels to its left parts it from the buttons before
};

// One command of the main window. Menus, pop-up menus and the tool bar list their items in the
// order of the rows.
struct ActionRow {
    const char* name; // the action's object name
    QString caption;
    QString hint; // status tip and tool tip
    QKeySequence shortcut;
    const char* icon;
    void (MainWindow::*handler)();
    MenuPlace menu;
    MenuPlace popup = MenuPlace();
    ToolPlace tool = ToolPlace();
};

const ActionRow kActions[] = {
    {"ActionNewDataBase",
     "Nouvelle base de données",
     "Créer une nouvelle base de données",
     QKeySequence(),
     "base-nouvelle",
     &MainWindow::newLogbook,
     {Menu::Files, "MenuNewDataBase"}},
    {"ActionOpenDatabase",
     "Ouvrir une base de données",
     "Ouvrir une base de données existante",
     QKeySequence(Qt::CTRL | Qt::Key_O),
     "base-ouvrir",
     &MainWindow::openLogbook,
     {Menu::Files, "MenuOpenDataBase"}},
    {"ActionSaveDataBase",
     "Sauvegarder la base de données",
     "Sauvegarder la base de données",
     QKeySequence(Qt::CTRL | Qt::Key_S),
     "base-sauvegarder",
     &MainWindow::saveLogbookCopy,
     {Menu::Files, "MenuSaveDataBase", LogbookOpen, SeparatorBefore}},
    {"ActionExportView",
     "Exporter la vue…",
     "Exporter les sessions affichées en CSV ou en PDF",
     QKeySequence(Qt::CTRL | Qt::Key_E),
     "exporter",
     &MainWindow::exportView,
     {Menu::Files, "MenuExportView", LogbookOpen | WeaponSelected}},
    {"ActionImportSessions",
     "Importer des séances…",
     "Importer des séances d'un fichier CSV",
     QKeySequence(),
     "importer",
     &MainWindow::importSessions,
     {Menu::Files, "MenuImportSessions", LogbookOpen}},
    {"ActionMergeLogbook",
     "Fusionner un autre carnet…",
     "Ajouter à la base ce qu'une autre base de données contient de plus",
     QKeySequence(),
     "fusionner",
     &MainWindow::mergeLogbook,
     {Menu::Files, "MenuMergeLogbook", LogbookOpen}},
    {"ActionCompactDataBase",
     "Compacter la base de données",
     "Compacter la base de données",
     QKeySequence(),
     "base-compacter",
     &MainWindow::compactLogbook,
     {Menu::Files, "MenuCompactDataBase", LogbookOpen, SeparatorBefore}},

    {"ActionAddArme",
     "Ajouter une arme",
     "Ajouter une arme",
     QKeySequence(Qt::CTRL | Qt::Key_F2),
     "arme-ajouter",
     &MainWindow::addWeapon,
     {Menu::Weapons, "MenuAddArme", LogbookOpen},
     {Menu::WeaponsPopup, "MenuItem6"},
     {"SpeedButtonAddArme", 8, "Ajouter une arme"}},
    {"ActionEditArme",
     "Modifier une arme",
     "Modifier l'arme sélectionnée",
     QKeySequence(Qt::CTRL | Qt::Key_F3),
     "arme-modifier",
     &MainWindow::editWeapon,
     {Menu::Weapons, "MenuEditArme", LogbookOpen | WeaponSelected},
     {Menu::WeaponsPopup, "PopupMenuEditArme", WeaponSelected},
     {"SpeedButtonEditArme", 60, "Modifier une arme"}},
    {"ActionDellArme",
     "Supprimer une arme",
     "Supprimer l'arme sélectionnée",
     QKeySequence(Qt::CTRL | Qt::Key_F4),
     "arme-supprimer",
     &MainWindow::deleteWeapon,
     {Menu::Weapons, "MenuIDelArme", LogbookOpen | WeaponSelected},
     {Menu::WeaponsPopup, "PopupMenuDellArme", WeaponSelected, SeparatorBefore},
     {"SpeedButtonDellArme", 110, "Supprimer une arme"}},
    {"ActionFicheArme",
     "Fiche de l'arme",
     "Classement, numéro de série, râtelier numérique, valeur et documents de l'arme sélectionnée",
     QKeySequence(Qt::CTRL | Qt::Key_I),
     "fiche-arme",
     &MainWindow::showWeaponFile,
     {Menu::Weapons, "MenuFicheArme", LogbookOpen | WeaponSelected, SeparatorBefore},
     {Menu::WeaponsPopup, "PopupMenuFicheArme", WeaponSelected, SeparatorBefore}},

    {"ActionShowOptic",
     "Afficher les optiques",
     "Afficher les optiques",
     QKeySequence(),
     "optiques",
     &MainWindow::showOpticsCatalog,
     {Menu::Optics, "MenuShowOptics", LogbookOpen, Joined, QKeySequence(Qt::Key_F5)},
     MenuPlace(),
     {"SpeedButtonShowOptics", 172, "Affiche les optiques de visées", BevelBefore}},
    {"ActionShowEpreuves",
     "Afficher les épreuves de tir sportif",
     "Afficher les épreuves de tir sportif",
     QKeySequence(Qt::Key_F6),
     "epreuves",
     &MainWindow::showEventsCatalog,
     {Menu::Events, "MenuShowEpreuve", LogbookOpen},
     MenuPlace(),
     {"SpeedButtonShowEpreuves", 224, "Afficher les épreuves de tir"}},
    {"ActionShowMunitions",
     "Afficher les munitions",
     "Afficher les munitions",
     QKeySequence(Qt::Key_F7),
     "munitions",
     &MainWindow::showAmmunitionCatalog,
     {Menu::Ammunition, "MenuShowMunitions", LogbookOpen},
     MenuPlace(),
     {"SpeedButtonShowMunitions", 276, "Afficher les munitions"}},
    {"ActionShowStands",
     "Afficher les stands de tir",
     "Afficher les stands et lieu de tir",
     QKeySequence(Qt::Key_F8),
     "stands",
     &MainWindow::showRangesCatalog,
     {Menu::Ranges, "MenuShowStands", LogbookOpen},
     MenuPlace(),
     {"SpeedButtonShowStands", 328, "Afficher les stands de tir"}},
    {"ActionShowNotes",
     "Afficher le bloc-Notes",
     "Afficher le bloc-Notes",
     QKeySequence(Qt::Key_F9),
     "bloc-notes",
     &MainWindow::showNotepad,
     {Menu::Notepad, "MenuItem7"},
     MenuPlace(),
     {"SpeedButtonShowBlocNotes", 380, "Afficher le Bloc-Notes"}},

    {"ActionAddSession",
     "Ajouter une session de tir",
     "Ajouter une session de tir",
     QKeySequence(Qt::Key_F2),
     "session-ajouter",
     &MainWindow::addSession,
     {Menu::Sessions, "MenuAddSession", LogbookOpen},
     {Menu::SessionsPopup, "PopupMenuAddSession"},
     {"SpeedButtonAddSession", 440, " Ajouter une session de tir", BevelBefore}},
    {"ActionEditSession",
     "Modifier une session de tir",
     "Modifier une session de tir",
     QKeySequence(Qt::Key_F3),
     "session-modifier",
     &MainWindow::editSession,
     {Menu::Sessions, "MenuEditSession", LogbookOpen | SessionSelected},
     {Menu::SessionsPopup, "PopupMenuEditSession", SessionSelected},
     {"SpeedButtonEditSession", 492, " Modifier une session de tir"}},
    {"ActionDellSession",
     "Supprimer une session de tir",
     "Supprimer une session de tir",
     QKeySequence(Qt::Key_F4),
     "session-supprimer",
     &MainWindow::deleteSession,
     {Menu::Sessions, "MenuDellSession", LogbookOpen | SessionSelected, SeparatorBefore},
     {Menu::SessionsPopup, "PopupMenuDellSession", SessionSelected, SeparatorBefore},
     {"SpeedButtonDellSession", 544, "Supprimer une session de tir"}},
    {"ActionReplaceValue",
     "Remplacer une valeur dans la sélection",
     "Remplacer une valeur dans la sélection",
     QKeySequence(Qt::CTRL | Qt::Key_R),
     "remplacer",
     &MainWindow::replaceValue,
     {Menu::Edit, "MenuReplaceValue", LogbookOpen},
     {Menu::SessionsPopup, "PopupMenuReplacevalue", SessionSelected, SeparatorBefore}},

    // The calculator's item is the action itself: its rule disables the shortcut too.
    {"ActionShowCalc",
     "Afficher la calculatrice",
     "Afficher la calculatrice",
     QKeySequence(Qt::Key_F11),
     "calculatrice",
     &MainWindow::showCalculator,
     {Menu::Tools, nullptr, CalculatorClosed}},
    {"ActionShowCarnet",
     "Carnet de tir",
     "Séances contrôlées, fiche du tireur et autorisations",
     QKeySequence(Qt::Key_F12),
     "carnet-de-tir",
     &MainWindow::showRegister,
     {Menu::Tools, "MenuCarnet", LogbookOpen}},
    {"ActionShowGraphiques",
     "Afficher les graphiques",
     "Afficher les graphiques de la pratique",
     QKeySequence(Qt::CTRL | Qt::Key_G),
     "graphiques",
     &MainWindow::showCharts,
     {Menu::Tools, "MenuGraphiques", LogbookOpen}},
    {"ActionImportRga",
     "Importer…",
     "Importer l'export CSV du Référentiel général des armes (RGA)",
     QKeySequence(),
     "referentiel",
     &MainWindow::importRga,
     {Menu::ToolsRga, "MenuImportRga"}},
    {"ActionShowRatelier",
     "Râtelier",
     "Les armes détenues par catégorie, l'état du râtelier et l'inventaire pour l'assureur",
     QKeySequence(),
     "ratelier",
     &MainWindow::showRack,
     {Menu::Tools, "MenuRatelier", LogbookOpen}},
    {"ActionShowOptions",
     "Options du programme",
     "Modifier les options du programme",
     QKeySequence(Qt::Key_F10),
     "options",
     &MainWindow::showOptions,
     {Menu::Tools, "MenuItem4", Always, SeparatorBefore}},

    {"ActionHelp",
     "Ouvrir la documentation",
     "Ouvrir la documentation du programme",
     QKeySequence(Qt::Key_F1),
     "aide",
     &MainWindow::showManual,
     {Menu::Help, "MenuItem1"}},
    {"ActionAbout",
     "A propos de...",
     "A propos de...",
     QKeySequence(),
     "a-propos",
     &MainWindow::showAbout,
     {Menu::Help, "MenuAbout"}},

    {"ActionShowStock",
     "Munitions en stock",
     "Stock, achats et comptages des munitions",
     QKeySequence(Qt::CTRL | Qt::Key_M),
     "munitions",
     &MainWindow::showStock,
     {Menu::Ammunition, "MenuStockMunitions", LogbookOpen}},
};

// A menu item shows its action's caption, hint and shortcut, but is an item of its own, so
// disabling it leaves the action (and its shortcut) alive.
QAction* addItem(QMenu* menu, const MenuPlace& place, QAction* action) {
    if (place.separator == SeparatorBefore)
        menu->addSeparator();
    if (!place.item) {
        menu->addAction(action);
        return action;
    }
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    auto* item = menu->addAction(action->icon(), text);
    item->setObjectName(QLatin1String(place.item));
    item->setStatusTip(action->statusTip());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

} // namespace

void MainWindow::buildActions() {
    for (const ActionRow& row : kActions) {
        auto* action = new QAction(row.caption, this);
        action->setObjectName(QLatin1String(row.name));
        action->setStatusTip(row.hint);
        action->setToolTip(row.hint);
        action->setIcon(Icons::get(row.icon));
        action->setShortcut(row.shortcut);
        // Shortcuts stay live whatever the menus show: the commands check the logbook themselves.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, row.handler);
        addAction(action);
        placedActions_.push_back({action, nullptr, nullptr});
    }
}

void MainWindow::buildMenus() {
    for (const MenuRow& row : kMenus) {
        QMenu* menu = row.title.isEmpty()        ? new QMenu(this)
                      : row.parent != Menu::None ? new QMenu(row.title, this)
                                                 : menuBar()->addMenu(row.title);
        if (row.parent != Menu::None) {
            menu->menuAction()->setObjectName(QLatin1String(row.name));
            menu->menuAction()->setIcon(Icons::get(row.icon));
            menu->menuAction()->setStatusTip(row.tip);
        }
        menu->setObjectName(QLatin1String(row.name));
        if (!row.title.isEmpty())
            menu->setToolTipsVisible(false);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateActionStates(menu); });
        menus_.push_back(menu);
    }
    weaponsPopup_ = menus_[size_t(Menu::WeaponsPopup)];
    sessionsPopup_ = menus_[size_t(Menu::SessionsPopup)];

    for (size_t i = 0; i < std::size(kActions); ++i) {
        const ActionRow& row = kActions[i];
        PlacedAction& placed = placedActions_[i];
        // A submenu takes its place in its menu with its first item.
        if (row.menu.menu != Menu::None && kMenus[size_t(row.menu.menu)].parent != Menu::None) {
            QMenu* submenu = menus_[size_t(row.menu.menu)];
            QMenu* holder = menus_[size_t(kMenus[size_t(row.menu.menu)].parent)];
            if (!holder->actions().contains(submenu->menuAction()))
                holder->addMenu(submenu);
        }
        if (row.menu.menu != Menu::None)
            placed.menuItem = addItem(menus_[size_t(row.menu.menu)], row.menu, placed.action);
        if (row.popup.menu != Menu::None)
            placed.popupItem = addItem(menus_[size_t(row.popup.menu)], row.popup, placed.action);
        if (!row.menu.shortcut.isEmpty()) {
            placed.menuItem->setShortcut(row.menu.shortcut);
            placed.menuItem->setShortcutContext(Qt::WindowShortcut);
            addAction(placed.menuItem);
        }
    }
}

void MainWindow::updateActionStates(const QMenu* menu) {
    const auto meets = [this](unsigned needs) {
        return (!(needs & LogbookOpen) || settings_.logbookOpen) &&
               (!(needs & WeaponSelected) || currentWeaponRow() > 0) &&
               (!(needs & SessionSelected) || currentSessionRow() > 0) &&
               (!(needs & CalculatorClosed) || !settings_.calculatorOpen);
    };
    // Only the items of the menu that opens: another menu's item keeps its state until its own
    // menu opens, and so does the shortcut that item holds.
    for (size_t i = 0; i < std::size(kActions); ++i) {
        const ActionRow& row = kActions[i];
        for (const auto& [place, item] : {std::pair(&row.menu, placedActions_[i].menuItem),
                                          std::pair(&row.popup, placedActions_[i].popupItem)})
            if (place->menu != Menu::None && menus_[size_t(place->menu)] == menu)
                item->setEnabled(meets(place->needs));
    }
}

void MainWindow::buildToolBar() {
    toolBarPanel_ = new QWidget(this);
    toolBarPanel_->setObjectName(QStringLiteral("PanelTooBar"));
    toolBarPanel_->setFixedHeight(54);
    QPalette buttonColoured = toolBarPanel_->palette();
    buttonColoured.setColor(QPalette::Window, palette().color(QPalette::Button));
    toolBarPanel_->setPalette(buttonColoured);
    toolBarPanel_->setAutoFillBackground(true);

    QList<int> bevels;
    for (const ActionRow& row : kActions) {
        if (!row.tool.button)
            continue;
        auto* button = new QToolButton(toolBarPanel_);
        button->setObjectName(QLatin1String(row.tool.button));
        button->setGeometry(row.tool.x, 3, 48, 48);
        button->setAutoRaise(true);
        button->setIcon(Icons::get(row.icon));
        button->setIconSize(QSize(40, 40));
        button->setToolTip(row.tool.tip);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, row.handler);
        if (row.tool.bevel == BevelBefore)
            bevels << row.tool.x - 8;
    }
    for (int x : bevels) {
        auto* bevel = new QFrame(toolBarPanel_);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(x, 2, 2, 50);
    }

    periodLabel_ = new QLabel(Text::PeriodLabel, toolBarPanel_);
    periodLabel_->setObjectName(QStringLiteral("LabelAffiche"));
    periodLabel_->adjustSize();
    periodCombo_ = new QComboBox(toolBarPanel_);
    periodCombo_->setObjectName(QStringLiteral("ComboBoxAffiche"));
    periodCombo_->addItems(Periods::items());
    periodCombo_->setCurrentIndex(Periods::InitialIndex);
    periodCombo_->setFixedWidth(174);
    periodCombo_->setCursor(Qt::PointingHandCursor);
    periodCombo_->setGeometry(0, 3, 174, 23);
    connect(periodCombo_, qOverload<int>(&QComboBox::activated), this,
            [this] { showSessionsOfCurrentWeapon(); });

    searchDateLabel_ = new QLabel(Text::SearchLabel, toolBarPanel_);
    searchDateLabel_->setObjectName(QStringLiteral("LabelSearchSession"));
    searchDateLabel_->adjustSize();
    searchDateEdit_ = new QDateEdit(Clock::today(), toolBarPanel_);
    searchDateEdit_->setObjectName(QStringLiteral("DateEditSearch"));
    searchDateEdit_->setCalendarPopup(true);
    searchDateEdit_->setDisplayFormat(Formats::locale().dateFormat(QLocale::ShortFormat));
    searchDateEdit_->setFixedWidth(120);
    searchDateEdit_->setGeometry(0, 28, 120, 23);
    connect(searchDateEdit_, &QDateEdit::dateChanged, this, [this] { findSessionOfSearchDate(); });
}
