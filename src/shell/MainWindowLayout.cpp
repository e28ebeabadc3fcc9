// The building of the main window: its actions, menus and context menus, the tool bar, the
// panels of the weapons and of the sessions, and the status bar.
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

namespace {

const QColor kDarkGrey(0x5C, 0x5C, 0x5C);

void setBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* panelLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* alertLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // 95 x 18, or wider when this desktop's bold font needs it.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFixedSize(qMax(95, QFontMetrics(bold).horizontalAdvance(text) + 8), 18);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: #FF0000; color: white; font-weight: bold; }"));
    // Each alert keeps its own place: a hidden one leaves its gap rather than letting the next slide in.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    return label;
}

// Grids are laid out in pixels for a 9-point font; a larger desktop font would cut their texts.
void useGridFont(QWidget* w) {
    QFont f = w->font();
    f.setPointSize(9);
    w->setFont(f);
}

// A small grid without title row: dotted lines, alternate row colour.
QTableView* infoGrid(QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    useGridFont(view);
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setGridStyle(Qt::DotLine);
    view->setAlternatingRowColors(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFixedHeight(4 * 20 + 2 * view->frameWidth());
    return view;
}

// Column widths of a small grid: the documented widths, widened where this desktop's font needs
// more room for the labels the grid holds.
void fitColumns(QTableView* view, const QList<int>& widths) {
    const QAbstractItemModel* model = view->model();
    int total = 2 * view->frameWidth();
    for (int c = 0; c < widths.size(); ++c) {
        int width = widths.at(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QVariant font = model->data(index, Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            width = qMax(width, metrics.horizontalAdvance(model->data(index).toString()) + 10);
        }
        view->setColumnWidth(c, width);
        total += width;
    }
    view->setFixedWidth(total);
}

QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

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
    setBackground(toolBarPanel_, palette().color(QPalette::Button));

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

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(toolBarPanel_);
    // Hidden, the band takes no room: the panels under it keep their places.
    reminderStrip_ = new ReminderStrip(central);
    connect(reminderStrip_, &ReminderStrip::registerRequested, this, &MainWindow::showRegister);
    outer->addWidget(reminderStrip_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);
    setCentralWidget(central);
    body->addWidget(buildWeaponsColumn(central));
    body->addWidget(buildSessionsSide(central), 1);
    buildStatusBar();

    logbook_.sessions().setControlSeal(Icons::get("sceau"));
    connect(&logbook_, &Logbook::weaponTitleChanged, this, &MainWindow::showWeaponTitle);
    connect(&logbook_, &Logbook::maintenanceAlertsChanged, this, &MainWindow::showMaintenanceAlerts);
    connect(&logbook_, &Logbook::sessionsViewCleared, this, [this] {
        sessionAmountEdit_->clear();
        totalAmountEdit_->clear();
    });
    showWeaponTitle();
}

QWidget* MainWindow::buildWeaponsColumn(QWidget* parent) {
    auto* leftPanel = new QWidget(parent);
    leftPanel->setObjectName(QStringLiteral("PanelLeft"));
    leftPanel->setFixedWidth(320);
    setBackground(leftPanel, kDarkGrey);
    auto* left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(5, 5, 5, 5);
    left->setSpacing(5);

    weaponsView_ = new QTableView(leftPanel);
    weaponsView_->setObjectName(QStringLiteral("GridArmes"));
    weaponsView_->setModel(&logbook_.weapons());
    useGridFont(weaponsView_);
    weaponsView_->verticalHeader()->hide();
    weaponsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    weaponsView_->verticalHeader()->setDefaultSectionSize(30);
    weaponsView_->horizontalHeader()->setStretchLastSection(true);
    weaponsView_->horizontalHeader()->setHighlightSections(false);
    weaponsView_->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #A0A0A0; font-weight: bold; padding: 3px; border: 0; }"));
    weaponsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    weaponsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    weaponsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    weaponsView_->setShowGrid(false);
    weaponsView_->setWordWrap(false);
    weaponsView_->setStyleSheet(QStringLiteral("QTableView { background: #C0C0C0; font-weight: bold; }"));
    weaponsView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(weaponsView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { weaponsPopup_->popup(weaponsView_->viewport()->mapToGlobal(pos)); });
    connect(weaponsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            showSessionsOfCurrentWeapon();
    });
    // A click on the weapon already current rebuilds its view too, so that a new sort order or a
    // catalog name changed meanwhile shows at once; a click on another row is already served by
    // the change of the current row.
    connect(weaponsView_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == weaponRowAtPress_)
            showSessionsOfCurrentWeapon();
    });
    connect(weaponsView_, &QAbstractItemView::doubleClicked, this, [this] { editWeapon(); });
    left->addWidget(weaponsView_, 1);

    auto* maintenancePanel = new QWidget(leftPanel);
    maintenancePanel->setObjectName(QStringLiteral("PanelEntretien"));
    maintenancePanel->setFixedHeight(160);
    auto* maintenanceLayout = new QVBoxLayout(maintenancePanel);
    maintenanceLayout->setContentsMargins(0, 0, 0, 0);
    maintenanceLayout->setSpacing(4);
    maintenanceLayout->addWidget(panelLabel(Text::Maintenance, maintenancePanel));
    logbook_.maintenance().setColumnStyle(1, true, QColor(0x80, 0x00, 0x00));
    maintenanceView_ = infoGrid(&logbook_.maintenance(), maintenancePanel);
    maintenanceView_->setObjectName(QStringLiteral("GridEntretien"));
    maintenanceLayout->addWidget(maintenanceView_);
    auto* alerts = new QHBoxLayout;
    alerts->setSpacing(5);
    copperAlert_ = alertLabel(Text::CopperAlert, maintenancePanel);
    copperAlert_->setObjectName(QStringLiteral("LabelMaxDecuivrant"));
    carbonAlert_ = alertLabel(Text::CarbonAlert, maintenancePanel);
    carbonAlert_->setObjectName(QStringLiteral("LabelMaxDecarbonant"));
    moderatorAlert_ = alertLabel(Text::ModeratorAlert, maintenancePanel);
    moderatorAlert_->setObjectName(QStringLiteral("LabelMaxMDS"));
    alerts->addWidget(copperAlert_);
    alerts->addWidget(carbonAlert_);
    alerts->addWidget(moderatorAlert_);
    alerts->addStretch(1);
    auto* alertRow = new QWidget(maintenancePanel);
    alertRow->setFixedHeight(18);
    alertRow->setLayout(alerts);
    alerts->setContentsMargins(0, 0, 0, 0);
    maintenanceLayout->addWidget(alertRow);
    maintenanceLayout->addStretch(1);
    left->addWidget(maintenancePanel);
    return leftPanel;
}

QWidget* MainWindow::buildSessionsSide(QWidget* parent) {
    auto* rightPanel = new QWidget(parent);
    rightPanel->setObjectName(QStringLiteral("PanelRight"));
    setBackground(rightPanel, kDarkGrey);
    auto* right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(5, 5, 5, 5);
    right->setSpacing(5);

    weaponTitle_ = new QLabel(rightPanel);
    weaponTitle_->setObjectName(QStringLiteral("PanelTitleArme"));
    weaponTitle_->setFixedHeight(40);
    weaponTitle_->setAlignment(Qt::AlignCenter);
    weaponTitle_->setAutoFillBackground(true);
    QFont titleFont = weaponTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSize(16);
    weaponTitle_->setFont(titleFont);
    right->addWidget(weaponTitle_);

    sessionsView_ = new QTableView(rightPanel);
    sessionsView_->setObjectName(QStringLiteral("GridSessions"));
    // The seal of a controlled session sits before its date: small, so the date keeps its room.
    sessionsView_->setIconSize(QSize(14, 14));
    sessionsView_->setModel(&logbook_.sessions());
    useGridFont(sessionsView_);
    sessionsView_->verticalHeader()->hide();
    sessionsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sessionsView_->verticalHeader()->setDefaultSectionSize(25);
    sessionsView_->horizontalHeader()->setHighlightSections(false);
    sessionsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sessionsView_->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #A0A0A0; font-weight: bold; padding: 2px; border: 0; "
        "border-right: 1px solid #808080; }"));
    sessionsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sessionsView_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sessionsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sessionsView_->setWordWrap(false);
    sessionsView_->setStyleSheet(
        QStringLiteral("QTableView { background: #757575; gridline-color: #9A9A9A; } "
                       "QTableView::item:selected { background: #2F5F8F; color: white; }"));
    sessionsView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sessionsView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        sessionsPopup_->popup(sessionsView_->viewport()->mapToGlobal(pos));
    });
    connect(sessionsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            showCurrentSessionDetails();
    });
    connect(sessionsView_, &QAbstractItemView::doubleClicked, this, [this] { editSession(); });
    sessionsView_->viewport()->installEventFilter(this);
    right->addWidget(sessionsView_, 1);

    // When the view has nothing to show, its middle says what to do; nothing else moves.
    sessionsGuide_ = new SessionsGuide(sessionsView_->viewport());
    auto* guideLayout = new QVBoxLayout(sessionsView_->viewport());
    guideLayout->addWidget(sessionsGuide_, 0, Qt::AlignCenter);
    connect(sessionsGuide_, &SessionsGuide::newLogbookRequested, this, &MainWindow::newLogbook);
    connect(sessionsGuide_, &SessionsGuide::openLogbookRequested, this, &MainWindow::openLogbook);
    connect(sessionsGuide_, &SessionsGuide::demoLogbookRequested, this, &MainWindow::openDemoLogbook);
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&logbook_.weapons()),
                                      static_cast<QAbstractItemModel*>(&logbook_.sessions())}) {
        connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::updateSessionsGuide);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MainWindow::updateSessionsGuide);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MainWindow::updateSessionsGuide);
    }

    auto* detailsPanel = new QWidget(rightPanel);
    detailsPanel->setObjectName(QStringLiteral("PanelInfos"));
    detailsPanel->setFixedHeight(160);
    auto* detailsLayout = new QGridLayout(detailsPanel);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setHorizontalSpacing(10);
    detailsLayout->setVerticalSpacing(3);
    logbook_.statistics().setColumnStyle(1, true, QColor(0x00, 0x00, 0x80));
    logbook_.statistics().setColumnStyle(3, true, QColor(Qt::black));
    statisticsView_ = infoGrid(&logbook_.statistics(), detailsPanel);
    statisticsView_->setObjectName(QStringLiteral("GridStats"));
    detailsLayout->addWidget(panelLabel(Text::Statistics, detailsPanel), 0, 0);
    detailsLayout->addWidget(statisticsView_, 1, 0, 4, 1, Qt::AlignTop);

    opticEdit_ = readOnlyEdit(detailsPanel);
    opticEdit_->setObjectName(QStringLiteral("EditOptique"));
    weatherEdit_ = readOnlyEdit(detailsPanel);
    weatherEdit_->setObjectName(QStringLiteral("EditMeteo"));
    resultsEdit_ = new QPlainTextEdit(detailsPanel);
    resultsEdit_->setReadOnly(true);
    resultsEdit_->setObjectName(QStringLiteral("MemoResultats"));
    // One column, so each line gets the whole width left beside the statistics.
    auto* sessionDetails = new QVBoxLayout;
    sessionDetails->setSpacing(1);
    sessionDetails->addWidget(panelLabel(Text::Optic, detailsPanel));
    sessionDetails->addWidget(opticEdit_);
    sessionDetails->addWidget(panelLabel(Text::Weather, detailsPanel));
    sessionDetails->addWidget(weatherEdit_);
    sessionDetails->addWidget(panelLabel(Text::Results, detailsPanel));
    sessionDetails->addWidget(resultsEdit_, 1);
    detailsLayout->addLayout(sessionDetails, 0, 1, 5, 1);

    sessionAmountEdit_ = readOnlyEdit(detailsPanel);
    sessionAmountEdit_->setObjectName(QStringLiteral("EditMontant"));
    sessionAmountEdit_->setFixedWidth(110);
    sessionAmountEdit_->setAlignment(Qt::AlignRight);
    totalAmountEdit_ = readOnlyEdit(detailsPanel);
    totalAmountEdit_->setObjectName(QStringLiteral("EditMontantTotal"));
    totalAmountEdit_->setFixedWidth(110);
    totalAmountEdit_->setAlignment(Qt::AlignRight);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(panelLabel(Text::SessionAmount, detailsPanel));
    amounts->addWidget(sessionAmountEdit_);
    amounts->addSpacing(20);
    amounts->addWidget(panelLabel(Text::TotalAmount, detailsPanel));
    amounts->addWidget(totalAmountEdit_);
    amounts->addStretch(1);
    detailsLayout->addLayout(amounts, 5, 0, 1, 2);
    detailsLayout->setRowStretch(4, 1);
    detailsLayout->setColumnStretch(1, 1);
    right->addWidget(detailsPanel);
    return rightPanel;
}

void MainWindow::buildStatusBar() {
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("StatusPanel0"));
    hintLabel_->setFixedWidth(400);
    sessionCountLabel_ = new QLabel(this);
    sessionCountLabel_->setObjectName(QStringLiteral("StatusPanel1"));
    statusBar()->addWidget(hintLabel_);
    statusBar()->addWidget(sessionCountLabel_, 1);
}

void MainWindow::fitInfoGrids() {
    fitColumns(maintenanceView_, {200, 92});
    fitColumns(statisticsView_, {205, 105, 205, 105});
}
