// The main window's actions with their shortcuts, its menus and context menus, and its tool bar.
#include "MainWindow.h"
#include "shell/SessionsGuide.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "register/ReminderStrip.h"
#include "shell/MainWindowText.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Text = MainWindowText;

void MainWindow::buildActions() {
    struct ActionDef {
        QAction** action;
        const char* name;
        QString caption;
        QString hint;
        QKeySequence shortcut;
        const char* icon;
        void (MainWindow::*handler)();
    };
    const ActionDef definitions[] = {
        {&openLogbookAction_, "ActionOpenDatabase", "Ouvrir une base de données",
         "Ouvrir une base de données existante", QKeySequence(Qt::CTRL | Qt::Key_O), "base-ouvrir",
         &MainWindow::openLogbook},
        {&newLogbookAction_, "ActionNewDataBase", "Nouvelle base de données",
         "Créer une nouvelle base de données", QKeySequence(), "base-nouvelle", &MainWindow::newLogbook},
        {&saveLogbookCopyAction_, "ActionSaveDataBase", "Sauvegarder la base de données",
         "Sauvegarder la base de données", QKeySequence(Qt::CTRL | Qt::Key_S), "base-sauvegarder",
         &MainWindow::saveLogbookCopy},
        {&compactLogbookAction_, "ActionCompactDataBase", "Compacter la base de données",
         "Compacter la base de données", QKeySequence(), "base-compacter", &MainWindow::compactLogbook},
        {&exportViewAction_, "ActionExportView", "Exporter la vue…",
         "Exporter les sessions affichées en CSV ou en PDF", QKeySequence(Qt::CTRL | Qt::Key_E), "exporter",
         &MainWindow::exportView},
        {&aboutAction_, "ActionAbout", "A propos de...", "A propos de...", QKeySequence(), "a-propos",
         &MainWindow::showAbout},
        {&calculatorAction_, "ActionShowCalc", "Afficher la calculatrice", "Afficher la calculatrice",
         QKeySequence(Qt::Key_F11), "calculatrice", &MainWindow::showCalculator},
        {&addWeaponAction_, "ActionAddArme", "Ajouter une arme", "Ajouter une arme",
         QKeySequence(Qt::CTRL | Qt::Key_F2), "arme-ajouter", &MainWindow::addWeapon},
        {&editWeaponAction_, "ActionEditArme", "Modifier une arme", "Modifier l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F3), "arme-modifier", &MainWindow::editWeapon},
        {&deleteWeaponAction_, "ActionDellArme", "Supprimer une arme", "Supprimer l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F4), "arme-supprimer", &MainWindow::deleteWeapon},
        {&opticsAction_, "ActionShowOptic", "Afficher les optiques", "Afficher les optiques", QKeySequence(),
         "optiques", &MainWindow::showOpticsCatalog},
        {&eventsAction_, "ActionShowEpreuves", "Afficher les épreuves de tir sportif",
         "Afficher les épreuves de tir sportif", QKeySequence(Qt::Key_F6), "epreuves",
         &MainWindow::showEventsCatalog},
        {&ammunitionAction_, "ActionShowMunitions", "Afficher les munitions", "Afficher les munitions",
         QKeySequence(Qt::Key_F7), "munitions", &MainWindow::showAmmunitionCatalog},
        {&rangesAction_, "ActionShowStands", "Afficher les stands de tir",
         "Afficher les stands et lieu de tir", QKeySequence(Qt::Key_F8), "stands",
         &MainWindow::showRangesCatalog},
        {&addSessionAction_, "ActionAddSession", "Ajouter une session de tir", "Ajouter une session de tir",
         QKeySequence(Qt::Key_F2), "session-ajouter", &MainWindow::addSession},
        {&editSessionAction_, "ActionEditSession", "Modifier une session de tir",
         "Modifier une session de tir", QKeySequence(Qt::Key_F3), "session-modifier",
         &MainWindow::editSession},
        {&deleteSessionAction_, "ActionDellSession", "Supprimer une session de tir",
         "Supprimer une session de tir", QKeySequence(Qt::Key_F4), "session-supprimer",
         &MainWindow::deleteSession},
        {&manualAction_, "ActionHelp", "Ouvrir la documentation", "Ouvrir la documentation du programme",
         QKeySequence(Qt::Key_F1), "aide", &MainWindow::showManual},
        {&optionsAction_, "ActionShowOptions", "Options du programme", "Modifier les options du programme",
         QKeySequence(Qt::Key_F10), "options", &MainWindow::showOptions},
        {&notepadAction_, "ActionShowNotes", "Afficher le bloc-Notes", "Afficher le bloc-Notes",
         QKeySequence(Qt::Key_F9), "bloc-notes", &MainWindow::showNotepad},
        {&replaceValueAction_, "ActionReplaceValue", "Remplacer une valeur dans la sélection",
         "Remplacer une valeur dans la sélection", QKeySequence(Qt::CTRL | Qt::Key_R), "remplacer",
         &MainWindow::replaceValue},
        {&registerAction_, "ActionShowCarnet", "Carnet de tir",
         "Séances contrôlées, fiche du tireur et autorisations", QKeySequence(Qt::Key_F12), "carnet-de-tir",
         &MainWindow::showRegister},
        {&chartsAction_, "ActionShowGraphiques", "Afficher les graphiques",
         "Afficher les graphiques de la pratique", QKeySequence(Qt::CTRL | Qt::Key_G), "graphiques",
         &MainWindow::showCharts},
    };
    for (const ActionDef& s : definitions) {
        auto* action = new QAction(s.caption, this);
        action->setObjectName(QLatin1String(s.name));
        action->setStatusTip(s.hint);
        action->setToolTip(s.hint);
        action->setIcon(Icons::get(s.icon));
        action->setShortcut(s.shortcut);
        // Shortcuts stay live whatever the menus show: the commands check the logbook themselves.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, s.handler);
        addAction(action);
        *s.action = action;
    }
}

namespace {
// A menu item shows its action's caption, hint and shortcut, but is an item of its own, so
// disabling it leaves the action (and its shortcut) alive.
QAction* menuItem(QMenu* menu, const char* name, QAction* action) {
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    auto* item = menu->addAction(action->icon(), text);
    item->setObjectName(QLatin1String(name));
    item->setStatusTip(action->statusTip());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}
} // namespace

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    const auto topMenu = [&](const char* name, const QString& caption, void (MainWindow::*onOpen)()) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->setToolTipsVisible(false);
        if (onOpen)
            connect(menu, &QMenu::aboutToShow, this, onOpen);
        return menu;
    };

    fileMenu_ = topMenu("MenuFiles", QStringLiteral("&Fichiers"), &MainWindow::updateFileMenu);
    newLogbookItem_ = menuItem(fileMenu_, "MenuNewDataBase", newLogbookAction_);
    openLogbookItem_ = menuItem(fileMenu_, "MenuOpenDataBase", openLogbookAction_);
    fileMenu_->addSeparator();
    saveLogbookCopyItem_ = menuItem(fileMenu_, "MenuSaveDataBase", saveLogbookCopyAction_);
    exportViewItem_ = menuItem(fileMenu_, "MenuExportView", exportViewAction_);
    fileMenu_->addSeparator();
    compactLogbookItem_ = menuItem(fileMenu_, "MenuCompactDataBase", compactLogbookAction_);

    editMenu_ = topMenu("MenuEdition", QStringLiteral("&Edition"), &MainWindow::updateEditMenu);
    replaceValueItem_ = menuItem(editMenu_, "MenuReplaceValue", replaceValueAction_);

    weaponsMenu_ = topMenu("MenuArmes", QStringLiteral("&Armes"), &MainWindow::updateWeaponsMenu);
    addWeaponItem_ = menuItem(weaponsMenu_, "MenuAddArme", addWeaponAction_);
    editWeaponItem_ = menuItem(weaponsMenu_, "MenuEditArme", editWeaponAction_);
    deleteWeaponItem_ = menuItem(weaponsMenu_, "MenuIDelArme", deleteWeaponAction_);

    sessionsMenu_ = topMenu("MenuSession", QStringLiteral("&Sessions"), &MainWindow::updateSessionsMenu);
    addSessionItem_ = menuItem(sessionsMenu_, "MenuAddSession", addSessionAction_);
    editSessionItem_ = menuItem(sessionsMenu_, "MenuEditSession", editSessionAction_);
    sessionsMenu_->addSeparator();
    deleteSessionItem_ = menuItem(sessionsMenu_, "MenuDellSession", deleteSessionAction_);

    opticsMenu_ = topMenu("MenuOptic", QStringLiteral("&Optiques"), &MainWindow::updateOpticsMenu);
    opticsItem_ = menuItem(opticsMenu_, "MenuShowOptics", opticsAction_);
    // F5 belongs to this menu item alone: it works while the item is enabled.
    opticsItem_->setText(opticsAction_->text());
    opticsItem_->setShortcut(QKeySequence(Qt::Key_F5));
    opticsItem_->setShortcutContext(Qt::WindowShortcut);
    addAction(opticsItem_);

    eventsMenu_ = topMenu("MenuEpreuves", QStringLiteral("E&preuves"), &MainWindow::updateEventsMenu);
    eventsItem_ = menuItem(eventsMenu_, "MenuShowEpreuve", eventsAction_);
    ammunitionMenu_ =
        topMenu("MenuMunitions", QStringLiteral("&Munitions"), &MainWindow::updateAmmunitionMenu);
    ammunitionItem_ = menuItem(ammunitionMenu_, "MenuShowMunitions", ammunitionAction_);
    rangesMenu_ = topMenu("MenuStands", QStringLiteral("Stands de &tirs"), &MainWindow::updateRangesMenu);
    rangesItem_ = menuItem(rangesMenu_, "MenuShowStands", rangesAction_);
    notepadMenu_ = topMenu("MenuItem5", QStringLiteral("Bloc-&Notes"), nullptr);
    notepadItem_ = menuItem(notepadMenu_, "MenuItem7", notepadAction_);

    toolsMenu_ = topMenu("MenuOutils", QStringLiteral("O&utils"), &MainWindow::updateToolsMenu);
    // The calculator item is the action itself: the rule disables both, shortcut included.
    toolsMenu_->addAction(calculatorAction_);
    registerItem_ = menuItem(toolsMenu_, "MenuCarnet", registerAction_);
    chartsItem_ = menuItem(toolsMenu_, "MenuGraphiques", chartsAction_);
    toolsMenu_->addSeparator();
    optionsItem_ = menuItem(toolsMenu_, "MenuItem4", optionsAction_);

    helpMenu_ = topMenu("MenuItem2", QStringLiteral("?"), nullptr);
    manualItem_ = menuItem(helpMenu_, "MenuItem1", manualAction_);
    aboutItem_ = menuItem(helpMenu_, "MenuAbout", aboutAction_);

    weaponsPopup_ = new QMenu(this);
    weaponsPopup_->setObjectName(QStringLiteral("PopupMenuGridArme"));
    connect(weaponsPopup_, &QMenu::aboutToShow, this, &MainWindow::updateWeaponsPopup);
    popupAddWeaponItem_ = menuItem(weaponsPopup_, "MenuItem6", addWeaponAction_);
    popupEditWeaponItem_ = menuItem(weaponsPopup_, "PopupMenuEditArme", editWeaponAction_);
    weaponsPopup_->addSeparator();
    popupDeleteWeaponItem_ = menuItem(weaponsPopup_, "PopupMenuDellArme", deleteWeaponAction_);

    sessionsPopup_ = new QMenu(this);
    sessionsPopup_->setObjectName(QStringLiteral("PopupMenuSessions"));
    connect(sessionsPopup_, &QMenu::aboutToShow, this, &MainWindow::updateSessionsPopup);
    popupAddSessionItem_ = menuItem(sessionsPopup_, "PopupMenuAddSession", addSessionAction_);
    popupEditSessionItem_ = menuItem(sessionsPopup_, "PopupMenuEditSession", editSessionAction_);
    sessionsPopup_->addSeparator();
    popupDeleteSessionItem_ = menuItem(sessionsPopup_, "PopupMenuDellSession", deleteSessionAction_);
    sessionsPopup_->addSeparator();
    popupReplaceValueItem_ = menuItem(sessionsPopup_, "PopupMenuReplacevalue", replaceValueAction_);
}

void MainWindow::buildToolBar() {
    toolBarPanel_ = new QWidget(this);
    toolBarPanel_->setObjectName(QStringLiteral("PanelTooBar"));
    toolBarPanel_->setFixedHeight(54);
    QPalette buttonColoured = toolBarPanel_->palette();
    buttonColoured.setColor(QPalette::Window, palette().color(QPalette::Button));
    toolBarPanel_->setPalette(buttonColoured);
    toolBarPanel_->setAutoFillBackground(true);

    struct Button {
        QToolButton** button;
        const char* name;
        int x;
        QString hint;
        const char* icon;
        void (MainWindow::*handler)();
    };
    const Button buttons[] = {
        {&addWeaponButton_, "SpeedButtonAddArme", 8, "Ajouter une arme", "arme-ajouter",
         &MainWindow::addWeapon},
        {&editWeaponButton_, "SpeedButtonEditArme", 60, "Modifier une arme", "arme-modifier",
         &MainWindow::editWeapon},
        {&deleteWeaponButton_, "SpeedButtonDellArme", 110, "Supprimer une arme", "arme-supprimer",
         &MainWindow::deleteWeapon},
        {&opticsButton_, "SpeedButtonShowOptics", 172, "Affiche les optiques de visées", "optiques",
         &MainWindow::showOpticsCatalog},
        {&eventsButton_, "SpeedButtonShowEpreuves", 224, "Afficher les épreuves de tir", "epreuves",
         &MainWindow::showEventsCatalog},
        {&ammunitionButton_, "SpeedButtonShowMunitions", 276, "Afficher les munitions", "munitions",
         &MainWindow::showAmmunitionCatalog},
        {&rangesButton_, "SpeedButtonShowStands", 328, "Afficher les stands de tir", "stands",
         &MainWindow::showRangesCatalog},
        {&notepadButton_, "SpeedButtonShowBlocNotes", 380, "Afficher le Bloc-Notes", "bloc-notes",
         &MainWindow::showNotepad},
        {&addSessionButton_, "SpeedButtonAddSession", 440, " Ajouter une session de tir", "session-ajouter",
         &MainWindow::addSession},
        {&editSessionButton_, "SpeedButtonEditSession", 492, " Modifier une session de tir",
         "session-modifier", &MainWindow::editSession},
        {&deleteSessionButton_, "SpeedButtonDellSession", 544, "Supprimer une session de tir",
         "session-supprimer", &MainWindow::deleteSession},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(toolBarPanel_);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.x, 3, 48, 48);
        button->setAutoRaise(true);
        button->setIcon(Icons::get(b.icon));
        button->setIconSize(QSize(40, 40));
        button->setToolTip(b.hint);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, b.handler);
        *b.button = button;
    }
    for (int x : {164, 432}) {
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

