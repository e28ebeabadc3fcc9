#include "MainWindow.h"

#include "data/Logbook.h"
#include "data/FormHelpers.h"
#include "data/Formats.h"
#include "data/Periods.h"
#include "data/Prompt.h"
#include "calculator/CalculatorWindow.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/RangesCatalog.h"
#include "notepad/NotepadWindow.h"
#include "records/SessionRecord.h"
#include "records/SessionEditor.h"
#include "records/WeaponEditor.h"
#include "records/ReplaceValueDialog.h"
#include "records/WeaponRecord.h"
#include "widgets/DateEdit.h"
#include "shell/Documentation.h"
#include "shell/AboutDialog.h"
#include "shell/OptionsDialog.h"
#include "widgets/Icons.h"
#include "widgets/Seam.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Texts {
const QString Caption = QStringLiteral("Carnetir");
const QString OpenError = QStringLiteral("Erreur ouverture de la base de données");
const QString ConfirmQuit = QStringLiteral("Etes-vous sûr(e) de vouloir quitter Carnetir ?");
const QString AlreadyRunning = QStringLiteral("Carnetir est déjà en cours d'exécution !");
const QString SessionCount = QStringLiteral(" Nombre de sessions %1");
const QString SearchFailed = QStringLiteral("La recherche a échouée !");

const QString FileFilter = QStringLiteral("Fichiers db(*.db), (*.db)");
const QString FileSuffix = QStringLiteral("db");
const QString TemplateName = QStringLiteral("DataBaseScript.db");
const QString NewTitle = QStringLiteral("Créer une nouvelle base de données");
const QString OpenTitle = QStringLiteral("Ouvrir une base de données");
const QString SaveTitle = QStringLiteral("Enregistrer la base de données sous...");
const QString TemplateMissing = QStringLiteral("Le fichier \"DataBaseScript.db\" n'a pas été trouvé dans le dossier des "
                                               "Scripts.\nUne réinstallation du programme pourra réparer ce fichier.");
const QString NewExists = QStringLiteral("La base de données \" %1 \" existe déjà,\nveuillez changer de nom pour la "
                                         "nouvelle base de données.");
const QString TemplateCopyFailed =
    QStringLiteral("Erreur de copie du fichier \"DataBaseScript.db\" vers sa nouvelle destination");
const QString SameFile = QStringLiteral("Le nom et l'emplacement choisi est celui de la base de données ouverte !");
const QString SaveExists =
    QStringLiteral("La base de données \" %1 \" existe déjà !\nRemplacer la base de données existante ?");
const QString SaveDone = QStringLiteral("La sauvegarde de la base de données est terminée.");
const QString SaveFailed = QStringLiteral("Impossible de sauvegarder la base de données.");
const QString ReconnectFailed = QStringLiteral("Impossible de reconnecter la base de données.");
const QString CompactDone = QStringLiteral("La base de données a été compacté avec succès !");
const QString CompactFailed = QStringLiteral("Une erreur s'est produite lors du compactage de la base de données !");
} // namespace Texts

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

MainWindow::Environment MainWindow::Environment::current() {
    return {QCoreApplication::applicationDirPath(), Config::defaultConfigFile()};
}

MainWindow::MainWindow(Logbook& dataModule, const Environment& environment, QWidget* parent)
    : QMainWindow(parent), logbook_(dataModule) {
    setObjectName(QStringLiteral("MainForm"));
    resize(1182, 627);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    buildActions();
    buildMenus();
    buildToolBar();
    buildPanels();
    initialize(environment);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    finish();
}

// ---------------------------------------------------------------------------------------------
// Building the window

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
        {&ActionOpenDatabase, "ActionOpenDatabase", "Ouvrir une base de données", "Ouvrir une base de données existante",
         QKeySequence(Qt::CTRL | Qt::Key_O), "base-ouvrir", &MainWindow::openLogbook},
        {&ActionNewDataBase, "ActionNewDataBase", "Nouvelle base de données", "Créer une nouvelle base de données",
         QKeySequence(), "base-nouvelle", &MainWindow::newLogbook},
        {&ActionSaveDataBase, "ActionSaveDataBase", "Sauvegarder la base de données", "Sauvegarder la base de données",
         QKeySequence(Qt::CTRL | Qt::Key_S), "base-sauvegarder", &MainWindow::saveLogbookCopy},
        {&ActionCompactDataBase, "ActionCompactDataBase", "Compacter la base de données",
         "Compacter la base de données", QKeySequence(), "base-compacter", &MainWindow::compactLogbook},
        {&ActionAbout, "ActionAbout", "A propos de...", "A propos de...", QKeySequence(), "a-propos",
         &MainWindow::showAbout},
        {&ActionShowCalc, "ActionShowCalc", "Afficher la calculatrice", "Afficher la calculatrice",
         QKeySequence(Qt::Key_F11), "calculatrice", &MainWindow::showCalculator},
        {&ActionAddArme, "ActionAddArme", "Ajouter une arme", "Ajouter une arme", QKeySequence(Qt::CTRL | Qt::Key_F2),
         "arme-ajouter", &MainWindow::addWeapon},
        {&ActionEditArme, "ActionEditArme", "Modifier une arme", "Modifier l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F3), "arme-modifier", &MainWindow::editWeapon},
        {&ActionDellArme, "ActionDellArme", "Supprimer une arme", "Supprimer l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F4), "arme-supprimer", &MainWindow::deleteWeapon},
        {&ActionShowOptic, "ActionShowOptic", "Afficher les optiques", "Afficher les optiques", QKeySequence(),
         "optiques", &MainWindow::showOpticsCatalog},
        {&ActionShowEpreuves, "ActionShowEpreuves", "Afficher les épreuves de tir sportif",
         "Afficher les épreuves de tir sportif", QKeySequence(Qt::Key_F6), "epreuves",
         &MainWindow::showEventsCatalog},
        {&ActionShowMunitions, "ActionShowMunitions", "Afficher les munitions", "Afficher les munitions",
         QKeySequence(Qt::Key_F7), "munitions", &MainWindow::showAmmunitionCatalog},
        {&ActionShowStands, "ActionShowStands", "Afficher les stands de tir", "Afficher les stands et lieu de tir",
         QKeySequence(Qt::Key_F8), "stands", &MainWindow::showRangesCatalog},
        {&ActionAddSession, "ActionAddSession", "Ajouter une session de tir", "Ajouter une session de tir",
         QKeySequence(Qt::Key_F2), "session-ajouter", &MainWindow::addSession},
        {&ActionEditSession, "ActionEditSession", "Modifier une session de tir", "Modifier une session de tir",
         QKeySequence(Qt::Key_F3), "session-modifier", &MainWindow::editSession},
        {&ActionDellSession, "ActionDellSession", "Supprimer une session de tir", "Supprimer une session de tir",
         QKeySequence(Qt::Key_F4), "session-supprimer", &MainWindow::deleteSession},
        {&ActionHelp, "ActionHelp", "Ouvrir la documentation", "Ouvrir la documentation du programme",
         QKeySequence(Qt::Key_F1), "aide", &MainWindow::showManual},
        {&ActionShowOptions, "ActionShowOptions", "Options du programme", "Modifier les options du programme",
         QKeySequence(Qt::Key_F10), "options", &MainWindow::showOptions},
        {&ActionShowNotes, "ActionShowNotes", "Afficher le bloc-Notes", "Afficher le bloc-Notes",
         QKeySequence(Qt::Key_F9), "bloc-notes", &MainWindow::showNotepad},
        {&ActionReplaceValue, "ActionReplaceValue", "Remplacer une valeur dans la sélection",
         "Remplacer une valeur dans la sélection", QKeySequence(Qt::CTRL | Qt::Key_R), "remplacer",
         &MainWindow::replaceValue},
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

    MenuFiles = topMenu("MenuFiles", QStringLiteral("&Fichiers"), &MainWindow::updateFileMenu);
    MenuNewDataBase = menuItem(MenuFiles, "MenuNewDataBase", ActionNewDataBase);
    MenuOpenDataBase = menuItem(MenuFiles, "MenuOpenDataBase", ActionOpenDatabase);
    MenuFiles->addSeparator();
    MenuSaveDataBase = menuItem(MenuFiles, "MenuSaveDataBase", ActionSaveDataBase);
    MenuFiles->addSeparator();
    MenuCompactDataBase = menuItem(MenuFiles, "MenuCompactDataBase", ActionCompactDataBase);

    MenuEdition = topMenu("MenuEdition", QStringLiteral("&Edition"), &MainWindow::updateEditMenu);
    MenuReplaceValue = menuItem(MenuEdition, "MenuReplaceValue", ActionReplaceValue);

    MenuArmes = topMenu("MenuArmes", QStringLiteral("&Armes"), &MainWindow::updateWeaponsMenu);
    MenuAddArme = menuItem(MenuArmes, "MenuAddArme", ActionAddArme);
    MenuEditArme = menuItem(MenuArmes, "MenuEditArme", ActionEditArme);
    MenuIDelArme = menuItem(MenuArmes, "MenuIDelArme", ActionDellArme);

    MenuSession = topMenu("MenuSession", QStringLiteral("&Sessions"), &MainWindow::updateSessionsMenu);
    MenuAddSession = menuItem(MenuSession, "MenuAddSession", ActionAddSession);
    MenuEditSession = menuItem(MenuSession, "MenuEditSession", ActionEditSession);
    MenuSession->addSeparator();
    MenuDellSession = menuItem(MenuSession, "MenuDellSession", ActionDellSession);

    MenuOptic = topMenu("MenuOptic", QStringLiteral("&Optiques"), &MainWindow::updateOpticsMenu);
    MenuShowOptics = menuItem(MenuOptic, "MenuShowOptics", ActionShowOptic);
    // F5 belongs to this menu item alone: it works while the item is enabled.
    MenuShowOptics->setText(ActionShowOptic->text());
    MenuShowOptics->setShortcut(QKeySequence(Qt::Key_F5));
    MenuShowOptics->setShortcutContext(Qt::WindowShortcut);
    addAction(MenuShowOptics);

    MenuEpreuves = topMenu("MenuEpreuves", QStringLiteral("E&preuves"), &MainWindow::updateEventsMenu);
    MenuShowEpreuve = menuItem(MenuEpreuves, "MenuShowEpreuve", ActionShowEpreuves);
    MenuMunitions = topMenu("MenuMunitions", QStringLiteral("&Munitions"), &MainWindow::updateAmmunitionMenu);
    MenuShowMunitions = menuItem(MenuMunitions, "MenuShowMunitions", ActionShowMunitions);
    MenuStands = topMenu("MenuStands", QStringLiteral("Stands de &tirs"), &MainWindow::updateRangesMenu);
    MenuShowStands = menuItem(MenuStands, "MenuShowStands", ActionShowStands);
    MenuItem5 = topMenu("MenuItem5", QStringLiteral("Bloc-&Notes"), nullptr);
    MenuItem7 = menuItem(MenuItem5, "MenuItem7", ActionShowNotes);

    MenuOutils = topMenu("MenuOutils", QStringLiteral("O&utils"), &MainWindow::updateToolsMenu);
    // The calculator item is the action itself: the rule disables both, shortcut included.
    MenuOutils->addAction(ActionShowCalc);
    MenuItem3 = ActionShowCalc;
    MenuOutils->addSeparator();
    MenuItem4 = menuItem(MenuOutils, "MenuItem4", ActionShowOptions);

    MenuItem2 = topMenu("MenuItem2", QStringLiteral("?"), nullptr);
    MenuItem1 = menuItem(MenuItem2, "MenuItem1", ActionHelp);
    MenuAbout = menuItem(MenuItem2, "MenuAbout", ActionAbout);

    PopupMenuGridArme = new QMenu(this);
    PopupMenuGridArme->setObjectName(QStringLiteral("PopupMenuGridArme"));
    connect(PopupMenuGridArme, &QMenu::aboutToShow, this, &MainWindow::updateWeaponsPopup);
    MenuItem6 = menuItem(PopupMenuGridArme, "MenuItem6", ActionAddArme);
    PopupMenuEditArme = menuItem(PopupMenuGridArme, "PopupMenuEditArme", ActionEditArme);
    PopupMenuGridArme->addSeparator();
    PopupMenuDellArme = menuItem(PopupMenuGridArme, "PopupMenuDellArme", ActionDellArme);

    PopupMenuSessions = new QMenu(this);
    PopupMenuSessions->setObjectName(QStringLiteral("PopupMenuSessions"));
    connect(PopupMenuSessions, &QMenu::aboutToShow, this, &MainWindow::updateSessionsPopup);
    PopupMenuAddSession = menuItem(PopupMenuSessions, "PopupMenuAddSession", ActionAddSession);
    PopupMenuEditSession = menuItem(PopupMenuSessions, "PopupMenuEditSession", ActionEditSession);
    PopupMenuSessions->addSeparator();
    PopupMenuDellSession = menuItem(PopupMenuSessions, "PopupMenuDellSession", ActionDellSession);
    PopupMenuSessions->addSeparator();
    PopupMenuReplacevalue = menuItem(PopupMenuSessions, "PopupMenuReplacevalue", ActionReplaceValue);
}

void MainWindow::buildToolBar() {
    PanelTooBar = new QWidget(this);
    PanelTooBar->setObjectName(QStringLiteral("PanelTooBar"));
    PanelTooBar->setFixedHeight(54);
    setBackground(PanelTooBar, palette().color(QPalette::Button));

    struct Button {
        QToolButton** button;
        const char* name;
        int x;
        QString hint;
        const char* icon;
        void (MainWindow::*handler)();
    };
    const Button buttons[] = {
        {&SpeedButtonAddArme, "SpeedButtonAddArme", 8, "Ajouter une arme", "arme-ajouter", &MainWindow::addWeapon},
        {&SpeedButtonEditArme, "SpeedButtonEditArme", 60, "Modifier une arme", "arme-modifier",
         &MainWindow::editWeapon},
        {&SpeedButtonDellArme, "SpeedButtonDellArme", 110, "Supprimer une arme", "arme-supprimer",
         &MainWindow::deleteWeapon},
        {&SpeedButtonShowOptics, "SpeedButtonShowOptics", 172, "Affiche les optiques de visées", "optiques",
         &MainWindow::showOpticsCatalog},
        {&SpeedButtonShowEpreuves, "SpeedButtonShowEpreuves", 224, "Afficher les épreuves de tir", "epreuves",
         &MainWindow::showEventsCatalog},
        {&SpeedButtonShowMunitions, "SpeedButtonShowMunitions", 276, "Afficher les munitions", "munitions",
         &MainWindow::showAmmunitionCatalog},
        {&SpeedButtonShowStands, "SpeedButtonShowStands", 328, "Afficher les stands de tir", "stands",
         &MainWindow::showRangesCatalog},
        {&SpeedButtonShowBlocNotes, "SpeedButtonShowBlocNotes", 380, "Afficher le Bloc-Notes", "bloc-notes",
         &MainWindow::showNotepad},
        {&SpeedButtonAddSession, "SpeedButtonAddSession", 440, " Ajouter une session de tir", "session-ajouter",
         &MainWindow::addSession},
        {&SpeedButtonEditSession, "SpeedButtonEditSession", 492, " Modifier une session de tir", "session-modifier",
         &MainWindow::editSession},
        {&SpeedButtonDellSession, "SpeedButtonDellSession", 544, "Supprimer une session de tir", "session-supprimer",
         &MainWindow::deleteSession},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(PanelTooBar);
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
        auto* bevel = new QFrame(PanelTooBar);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(x, 2, 2, 50);
    }

    LabelAffiche = new QLabel(QStringLiteral("Afficher les sessions"), PanelTooBar);
    LabelAffiche->setObjectName(QStringLiteral("LabelAffiche"));
    LabelAffiche->adjustSize();
    ComboBoxAffiche = new QComboBox(PanelTooBar);
    ComboBoxAffiche->setObjectName(QStringLiteral("ComboBoxAffiche"));
    ComboBoxAffiche->addItems(Periods::items());
    ComboBoxAffiche->setCurrentIndex(Periods::InitialIndex);
    ComboBoxAffiche->setFixedWidth(174);
    ComboBoxAffiche->setCursor(Qt::PointingHandCursor);
    ComboBoxAffiche->setGeometry(0, 3, 174, 23);
    connect(ComboBoxAffiche, qOverload<int>(&QComboBox::activated), this, [this] { showSessionsOfCurrentWeapon(); });

    LabelSearchSession = new QLabel(QStringLiteral("Rechercher une session"), PanelTooBar);
    LabelSearchSession->setObjectName(QStringLiteral("LabelSearchSession"));
    LabelSearchSession->adjustSize();
    DateEditSearch = new QDateEdit(Clock::today(), PanelTooBar);
    DateEditSearch->setObjectName(QStringLiteral("DateEditSearch"));
    DateEditSearch->setCalendarPopup(true);
    DateEditSearch->setDisplayFormat(Formats::locale().dateFormat(QLocale::ShortFormat));
    DateEditSearch->setFixedWidth(120);
    DateEditSearch->setGeometry(0, 28, 120, 23);
    connect(DateEditSearch, &QDateEdit::dateChanged, this, [this] { findSessionOfSearchDate(); });
}

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(PanelTooBar);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    // Left column: weapons and maintenance.
    auto* panelLeft = new QWidget(central);
    panelLeft->setObjectName(QStringLiteral("PanelLeft"));
    panelLeft->setFixedWidth(320);
    setBackground(panelLeft, kDarkGrey);
    auto* left = new QVBoxLayout(panelLeft);
    left->setContentsMargins(5, 5, 5, 5);
    left->setSpacing(5);

    GridArmes = new QTableView(panelLeft);
    GridArmes->setObjectName(QStringLiteral("GridArmes"));
    GridArmes->setModel(&logbook_.weapons());
    useGridFont(GridArmes);
    GridArmes->verticalHeader()->hide();
    GridArmes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridArmes->verticalHeader()->setDefaultSectionSize(30);
    GridArmes->horizontalHeader()->setStretchLastSection(true);
    GridArmes->horizontalHeader()->setHighlightSections(false);
    GridArmes->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #A0A0A0; font-weight: bold; padding: 3px; border: 0; }"));
    GridArmes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridArmes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridArmes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridArmes->setShowGrid(false);
    GridArmes->setWordWrap(false);
    GridArmes->setStyleSheet(QStringLiteral("QTableView { background: #C0C0C0; font-weight: bold; }"));
    GridArmes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridArmes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuGridArme->popup(GridArmes->viewport()->mapToGlobal(pos)); });
    connect(GridArmes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            showSessionsOfCurrentWeapon();
    });
    connect(GridArmes, &QAbstractItemView::doubleClicked, this, [this] { editWeapon(); });
    left->addWidget(GridArmes, 1);

    auto* panelEntretien = new QWidget(panelLeft);
    panelEntretien->setObjectName(QStringLiteral("PanelEntretien"));
    panelEntretien->setFixedHeight(160);
    auto* entretien = new QVBoxLayout(panelEntretien);
    entretien->setContentsMargins(0, 0, 0, 0);
    entretien->setSpacing(4);
    entretien->addWidget(panelLabel(QStringLiteral("Entretien"), panelEntretien));
    logbook_.maintenance().setColumnStyle(1, true, QColor(0x80, 0x00, 0x00));
    GridEntretien = infoGrid(&logbook_.maintenance(), panelEntretien);
    GridEntretien->setObjectName(QStringLiteral("GridEntretien"));
    entretien->addWidget(GridEntretien);
    auto* alerts = new QHBoxLayout;
    alerts->setSpacing(5);
    LabelMaxDecuivrant = alertLabel(QStringLiteral("Décuivrant"), panelEntretien);
    LabelMaxDecuivrant->setObjectName(QStringLiteral("LabelMaxDecuivrant"));
    LabelMaxDecarbonant = alertLabel(QStringLiteral("Décarbonant"), panelEntretien);
    LabelMaxDecarbonant->setObjectName(QStringLiteral("LabelMaxDecarbonant"));
    LabelMaxMDS = alertLabel(QStringLiteral("Nettoyage MDS"), panelEntretien);
    LabelMaxMDS->setObjectName(QStringLiteral("LabelMaxMDS"));
    alerts->addWidget(LabelMaxDecuivrant);
    alerts->addWidget(LabelMaxDecarbonant);
    alerts->addWidget(LabelMaxMDS);
    alerts->addStretch(1);
    auto* alertRow = new QWidget(panelEntretien);
    alertRow->setFixedHeight(18);
    alertRow->setLayout(alerts);
    alerts->setContentsMargins(0, 0, 0, 0);
    entretien->addWidget(alertRow);
    entretien->addStretch(1);
    left->addWidget(panelEntretien);
    body->addWidget(panelLeft);

    // Right side: the sessions of the selected weapon.
    auto* panelRight = new QWidget(central);
    panelRight->setObjectName(QStringLiteral("PanelRight"));
    setBackground(panelRight, kDarkGrey);
    auto* right = new QVBoxLayout(panelRight);
    right->setContentsMargins(5, 5, 5, 5);
    right->setSpacing(5);

    PanelTitleArme = new QLabel(panelRight);
    PanelTitleArme->setObjectName(QStringLiteral("PanelTitleArme"));
    PanelTitleArme->setFixedHeight(40);
    PanelTitleArme->setAlignment(Qt::AlignCenter);
    PanelTitleArme->setAutoFillBackground(true);
    QFont titleFont = PanelTitleArme->font();
    titleFont.setBold(true);
    titleFont.setPointSize(16);
    PanelTitleArme->setFont(titleFont);
    right->addWidget(PanelTitleArme);

    GridSessions = new QTableView(panelRight);
    GridSessions->setObjectName(QStringLiteral("GridSessions"));
    GridSessions->setModel(&logbook_.sessions());
    useGridFont(GridSessions);
    GridSessions->verticalHeader()->hide();
    GridSessions->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridSessions->verticalHeader()->setDefaultSectionSize(25);
    GridSessions->horizontalHeader()->setHighlightSections(false);
    GridSessions->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridSessions->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #A0A0A0; font-weight: bold; padding: 2px; border: 0; "
                       "border-right: 1px solid #808080; }"));
    GridSessions->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSessions->setSelectionMode(QAbstractItemView::ContiguousSelection);
    GridSessions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSessions->setWordWrap(false);
    GridSessions->setStyleSheet(QStringLiteral("QTableView { background: #757575; gridline-color: #9A9A9A; } "
                                               "QTableView::item:selected { background: #2F5F8F; color: white; }"));
    GridSessions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridSessions, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuSessions->popup(GridSessions->viewport()->mapToGlobal(pos)); });
    connect(GridSessions->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            showCurrentSessionDetails();
    });
    connect(GridSessions, &QAbstractItemView::doubleClicked, this, [this] { editSession(); });
    GridSessions->viewport()->installEventFilter(this);
    right->addWidget(GridSessions, 1);

    auto* panelInfos = new QWidget(panelRight);
    panelInfos->setObjectName(QStringLiteral("PanelInfos"));
    panelInfos->setFixedHeight(160);
    auto* infos = new QGridLayout(panelInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setHorizontalSpacing(10);
    infos->setVerticalSpacing(3);
    logbook_.statistics().setColumnStyle(1, true, QColor(0x00, 0x00, 0x80));
    logbook_.statistics().setColumnStyle(3, true, QColor(Qt::black));
    GridStats = infoGrid(&logbook_.statistics(), panelInfos);
    GridStats->setObjectName(QStringLiteral("GridStats"));
    infos->addWidget(panelLabel(QStringLiteral("Statistiques"), panelInfos), 0, 0);
    infos->addWidget(GridStats, 1, 0, 4, 1, Qt::AlignTop);

    EditOptique = readOnlyEdit(panelInfos);
    EditOptique->setObjectName(QStringLiteral("EditOptique"));
    EditMeteo = readOnlyEdit(panelInfos);
    EditMeteo->setObjectName(QStringLiteral("EditMeteo"));
    MemoResultats = new QPlainTextEdit(panelInfos);
    MemoResultats->setReadOnly(true);
    MemoResultats->setObjectName(QStringLiteral("MemoResultats"));
    // One column, so each line gets the whole width left beside the statistics.
    auto* details = new QVBoxLayout;
    details->setSpacing(1);
    details->addWidget(panelLabel(QStringLiteral("Optique de visée"), panelInfos));
    details->addWidget(EditOptique);
    details->addWidget(panelLabel(QStringLiteral("Météo"), panelInfos));
    details->addWidget(EditMeteo);
    details->addWidget(panelLabel(QStringLiteral("Résultat"), panelInfos));
    details->addWidget(MemoResultats, 1);
    infos->addLayout(details, 0, 1, 5, 1);

    EditMontant = readOnlyEdit(panelInfos);
    EditMontant->setObjectName(QStringLiteral("EditMontant"));
    EditMontant->setFixedWidth(110);
    EditMontant->setAlignment(Qt::AlignRight);
    EditMontantTotal = readOnlyEdit(panelInfos);
    EditMontantTotal->setObjectName(QStringLiteral("EditMontantTotal"));
    EditMontantTotal->setFixedWidth(110);
    EditMontantTotal->setAlignment(Qt::AlignRight);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(panelLabel(QStringLiteral("Montant de la session en munitions"), panelInfos));
    amounts->addWidget(EditMontant);
    amounts->addSpacing(20);
    amounts->addWidget(panelLabel(QStringLiteral("Montant total en munitions de la vue"), panelInfos));
    amounts->addWidget(EditMontantTotal);
    amounts->addStretch(1);
    infos->addLayout(amounts, 5, 0, 1, 2);
    infos->setRowStretch(4, 1);
    infos->setColumnStretch(1, 1);
    right->addWidget(panelInfos);
    body->addWidget(panelRight, 1);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(400);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);

    connect(&logbook_, &Logbook::weaponTitleChanged, this, &MainWindow::showTitle);
    connect(&logbook_, &Logbook::maintenanceAlertsChanged, this, &MainWindow::showAlerts);
    connect(&logbook_, &Logbook::sessionsViewCleared, this, [this] {
        EditMontant->clear();
        EditMontantTotal->clear();
    });
    showTitle();
}

// ---------------------------------------------------------------------------------------------
// Life of the window

void MainWindow::initialize(const Environment& environment) {
    appDir_ = environment.appDir;
    // Hints of every window of the program show in the status bar.
    qApp->installEventFilter(this);

    settings_.notesFontSize = 9;
    settings_.sessionsAscending = true;
    settings_.configFile = environment.configFile;
    settings_.scriptsDir = QDir(environment.appDir).filePath(QStringLiteral("Scripts"));
    Config::read(settings_);
    settings_.calculatorOpen = false;
    settings_.logbookOpen = false;
    setWindowTitle(Texts::Caption);
    settings_.dataFolder = Config::resolveDataFolder(settings_.dataFolder, environment.appDir);
    logbook_.clearWeapons();
    logbook_.clearSessions();
    // The labels are in place: size the two small grids around them.
    fitColumns(GridEntretien, {200, 92});
    fitColumns(GridStats, {205, 105, 205, 105});
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        prepareShow();
    }
}

void MainWindow::prepareShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    GridArmes->setColumnWidth(0, GridArmes->viewport()->width());
    arrangeColumnsAndToolBar();
    if (settings_.logbookPath.isEmpty() || !QFileInfo(settings_.logbookPath).isFile())
        return; // nothing to reopen; logbookPath is kept and written back unchanged
    updateCaption();
    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        logbookOpened();
    } else {
        settings_.logbookOpen = false;
        settings_.logbookPath.clear();
        updateCaption();
        saveSettings();
        prompt().error(Texts::OpenError);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::confirmClose() {
    if (settings_.askBeforeQuitting && !prompt().confirm(Texts::ConfirmQuit))
        return false;
    logbook_.close();
    settings_.logbookOpen = false;
    logbookClosed();
    return true;
}

void MainWindow::finish() {
    saveSettings();
}

bool MainWindow::saveSettings() {
    return Config::write(settings_);
}

void MainWindow::updateCaption() {
    if (settings_.logbookPath.isEmpty())
        setWindowTitle(Texts::Caption);
    else
        setWindowTitle(Texts::Caption + QStringLiteral(" [") + QFileInfo(settings_.logbookPath).fileName() + QLatin1Char(']'));
}

void MainWindow::logbookOpened() {
    logbook_.loadWeapons();
    if (logbook_.weapons().rowCount() > 0) {
        setCurrentWeaponRow(1);
        showSessionsOfCurrentWeapon();
    }
}

void MainWindow::logbookClosed() {
    logbook_.clearWeapons();
    logbook_.clearSessions();
    clearSessionDetails();
}

void MainWindow::anotherInstanceStarted() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    prompt().information(Texts::AlreadyRunning);
}

// ---------------------------------------------------------------------------------------------
// Views

int MainWindow::currentWeaponRow() const {
    const QModelIndex current = GridArmes->currentIndex();
    return current.isValid() ? WeaponsModel::gridRow(current.row()) : 0;
}

int MainWindow::currentSessionRow() const {
    const QModelIndex current = GridSessions->currentIndex();
    return current.isValid() ? SessionsModel::gridRow(current.row()) : 0;
}

namespace {
void setCurrentRow(QTableView* view, int modelRow) {
    if (modelRow < 0 || modelRow >= view->model()->rowCount()) {
        view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = view->model()->index(modelRow, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}
} // namespace

void MainWindow::setCurrentWeaponRow(int gridRow) {
    settingRow_ = true;
    setCurrentRow(GridArmes, WeaponsModel::modelRow(gridRow));
    settingRow_ = false;
}

void MainWindow::setCurrentSessionRow(int gridRow) {
    settingRow_ = true;
    setCurrentRow(GridSessions, SessionsModel::modelRow(gridRow));
    settingRow_ = false;
}

void MainWindow::showSessionsOfCurrentWeapon() {
    if (!settings_.logbookOpen)
        return;
    const int row = currentWeaponRow();
    const WeaponRef* arm = logbook_.weapons().carrier(WeaponsModel::modelRow(row));
    if (arm && arm->id > 0) {
        const WeaponRef carrier = *arm; // the loaders below do not touch the weapons list, but be safe
        logbook_.setWeaponTitle(logbook_.weapons().rows()[size_t(WeaponsModel::modelRow(row))].Arme, carrier.color);
        logbook_.loadSessions(carrier.id, ComboBoxAffiche->currentIndex(), settings_.sessionsAscending,
                                     Clock::today());
        // The first session becomes current, so its details show at once.
        setCurrentSessionRow(logbook_.sessions().rowCount() > 0 ? 1 : 0);
        logbook_.loadWeaponStatistics(carrier.id);
        logbook_.computeViewStatistics();
        logbook_.loadMaintenance(carrier.id, carrier.copperThreshold, carrier.carbonThreshold,
                                  carrier.moderatorThreshold);
        showCurrentSessionDetails();
    }
    StatusPanel1->setText(Texts::SessionCount.arg(logbook_.sessions().rowCount()));
}

void MainWindow::clearSessionDetails() {
    EditOptique->clear();
    MemoResultats->clear();
    EditMeteo->clear();
    EditMontant->clear();
    EditMontantTotal->clear();
}

void MainWindow::showCurrentSessionDetails() {
    if (!settings_.logbookOpen)
        return;
    clearSessionDetails();
    const int modelRow = SessionsModel::modelRow(currentSessionRow());
    const SessionsModel::Row* row = logbook_.sessions().row(modelRow);
    if (!row || row->carrier.id <= 0)
        return;
    EditOptique->setText(row->carrier.optic);
    MemoResultats->setPlainText(row->carrier.results);
    EditMeteo->setText(row->carrier.weatherLine());
    // Show the beginning of a text longer than its field.
    EditOptique->setCursorPosition(0);
    EditMeteo->setCursorPosition(0);
    EditMontant->setText(Formats::fixed(logbook_.sessions().amount(modelRow), 2));
    EditMontantTotal->setText(Formats::fixed(logbook_.sessions().totalAmount(), 2));
}

void MainWindow::findSessionOfSearchDate() {
    if (!settings_.logbookOpen || logbook_.sessions().rowCount() == 0)
        return;
    const QDate wanted = DateEditSearch->date();
    if (!wanted.isValid()) {
        prompt().plain(Texts::SearchFailed);
        return;
    }
    const int found = logbook_.sessions().findDate(wanted);
    if (found < 0)
        return;
    setCurrentSessionRow(SessionsModel::gridRow(found));
    showCurrentSessionDetails();
}

void MainWindow::showTitle() {
    PanelTitleArme->setText(logbook_.weaponTitle().caption);
    const QColor background = intToColor(logbook_.weaponTitle().color);
    QPalette p = PanelTitleArme->palette();
    p.setColor(QPalette::Window, background);
    // Dark text on light colours, light text on dark ones, so the name always reads.
    p.setColor(QPalette::WindowText, background.lightness() > 140 ? Qt::black : Qt::white);
    PanelTitleArme->setPalette(p);
}

void MainWindow::showAlerts() {
    LabelMaxDecuivrant->setVisible(logbook_.maintenanceAlerts().copper);
    LabelMaxDecarbonant->setVisible(logbook_.maintenanceAlerts().carbon);
    LabelMaxMDS->setVisible(logbook_.maintenanceAlerts().moderator);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangeColumnsAndToolBar();
}

int MainWindow::sessionColumnWidth(int column) const {
    static constexpr int documented[SessionsModel::ColumnCount] = {75, 0, 0, 0, 80, 60, 90, 90, 108};
    if (column < 0 || column >= SessionsModel::ColumnCount || documented[column] == 0)
        return 0;
    // The widths fit a 9-point Windows font; a wider desktop font must not cut the date or the
    // titles, so a column is never narrower than its title and a date need.
    QFont bold = GridSessions->font();
    bold.setBold(true);
    int needed = QFontMetrics(bold).horizontalAdvance(SessionsModel::titles().at(column)) + 12;
    if (column == SessionsModel::Date)
        needed = qMax(needed, GridSessions->fontMetrics().horizontalAdvance(Formats::shortDate(QDate(2000, 12, 28))) + 10);
    return qMax(documented[column], needed);
}

void MainWindow::arrangeColumnsAndToolBar() {
    int fixedTotal = 0;
    for (int c = 0; c < SessionsModel::ColumnCount; ++c) {
        const int w = sessionColumnWidth(c);
        if (w > 0) {
            GridSessions->setColumnWidth(c, w);
            fixedTotal += w;
        }
    }
    // With the documented widths this is (client width - 505) / 3. A window too narrow for the
    // fixed columns leaves the other three at nothing, not negative.
    const int flexible = qMax(0, (GridSessions->viewport()->width() - fixedTotal - 2) / 3);
    for (int c = 1; c <= 3; ++c)
        GridSessions->setColumnWidth(c, flexible);

    const int w = width();
    ComboBoxAffiche->move(w - ComboBoxAffiche->width() - 15, ComboBoxAffiche->y());
    LabelAffiche->move(ComboBoxAffiche->x() - LabelAffiche->width() - 5,
                       ComboBoxAffiche->y() + (ComboBoxAffiche->height() - LabelAffiche->height()) / 2);
    DateEditSearch->move(w - DateEditSearch->width() - 13, DateEditSearch->y());
    LabelSearchSession->move(DateEditSearch->x() - LabelSearchSession->width() - 5,
                             DateEditSearch->y() + (DateEditSearch->height() - LabelSearchSession->height()) / 2);
    GridArmes->setColumnWidth(0, GridArmes->viewport()->width());
}

// ---------------------------------------------------------------------------------------------
// Hints

void MainWindow::showHint(const QString& hint) {
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    StatusPanel0->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // The hint of the control under the pointer, or of the nearest parent that has one.
            QString hint;
            for (QWidget* w = widget; w && hint.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
                hint = w->toolTip();
            showHint(hint);
        }
        break;
    case QEvent::StatusTip:
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return watched == this; // our own status bar shows nothing else
    case QEvent::Resize:
        if (watched == GridSessions->viewport())
            arrangeColumnsAndToolBar();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Enabling rules

void MainWindow::updateFileMenu() {
    MenuSaveDataBase->setEnabled(settings_.logbookOpen);
    MenuCompactDataBase->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateEditMenu() {
    MenuReplaceValue->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateWeaponsMenu() {
    MenuAddArme->setEnabled(settings_.logbookOpen);
    const bool selected = settings_.logbookOpen && currentWeaponRow() > 0;
    MenuEditArme->setEnabled(selected);
    MenuIDelArme->setEnabled(selected);
}

void MainWindow::updateSessionsMenu() {
    MenuAddSession->setEnabled(settings_.logbookOpen);
    const bool selected = settings_.logbookOpen && currentSessionRow() > 0;
    MenuEditSession->setEnabled(selected);
    MenuDellSession->setEnabled(selected);
}

void MainWindow::updateOpticsMenu() {
    MenuShowOptics->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateEventsMenu() {
    MenuShowEpreuve->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateAmmunitionMenu() {
    MenuShowMunitions->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateRangesMenu() {
    MenuShowStands->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateToolsMenu() {
    ActionShowCalc->setEnabled(!settings_.calculatorOpen);
}

void MainWindow::updateWeaponsPopup() {
    const bool selected = currentWeaponRow() > 0;
    PopupMenuEditArme->setEnabled(selected);
    PopupMenuDellArme->setEnabled(selected);
}

void MainWindow::updateSessionsPopup() {
    const bool selected = currentSessionRow() > 0;
    PopupMenuEditSession->setEnabled(selected);
    PopupMenuDellSession->setEnabled(selected);
    PopupMenuReplacevalue->setEnabled(selected);
}

// ---------------------------------------------------------------------------------------------
// Commands whose windows are built elsewhere. Each one that touches the logbook checks it first.

Seam::FileRequest MainWindow::fileRequest(const QString& title, const QString& proposedName) const {
    return {title, settings_.dataFolder, Texts::FileFilter, Texts::FileSuffix, proposedName};
}

bool MainWindow::openAndShow() {
    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        updateCaption();
        saveSettings();
        logbook_.clearSessions();
        clearSessionDetails();
        logbook_.loadWeapons();
        if (logbook_.weapons().rowCount() > 0) {
            setCurrentWeaponRow(1);
            showSessionsOfCurrentWeapon();
        } else {
            StatusPanel1->setText(Texts::SessionCount.arg(0));
        }
        return true;
    }
    settings_.logbookOpen = false;
    settings_.logbookPath.clear();
    updateCaption();
    saveSettings();
    prompt().error(Texts::OpenError);
    return false;
}

void MainWindow::closeLogbookAndViews() {
    logbook_.close();
    settings_.logbookOpen = false;
    logbook_.clearWeapons();
    logbook_.clearSessions();
    clearSessionDetails();
    StatusPanel1->clear();
}

void MainWindow::newLogbook() {
    const QString templateFile = QDir(settings_.scriptsDir).filePath(Texts::TemplateName);
    if (!QFileInfo(templateFile).isFile()) {
        prompt().error(Texts::TemplateMissing);
        return;
    }
    const QString chosen = seam().saveFileName(this, fileRequest(Texts::NewTitle));
    if (chosen.isEmpty())
        return;
    if (QFileInfo::exists(chosen)) {
        prompt().warning(Texts::NewExists.arg(QFileInfo(chosen).fileName()));
        return;
    }
    closeLogbookAndViews();
    settings_.logbookPath = chosen;
    saveSettings();
    // The copy goes through a temporary file: a failure leaves nothing at the chosen path.
    if (!copyLogbookFile(templateFile, chosen)) {
        prompt().error(Texts::TemplateCopyFailed);
        return;
    }
    if (!openAndShow())
        logbook_.close();
}

void MainWindow::openLogbook() {
    const QString chosen = seam().openFileName(this, fileRequest(Texts::OpenTitle));
    if (chosen.isEmpty())
        return;
    settings_.logbookPath = chosen;
    if (!openAndShow()) {
        logbook_.clearWeapons();
        logbook_.clearSessions();
        clearSessionDetails();
        StatusPanel1->clear();
    }
}

void MainWindow::saveLogbookCopy() {
    if (!settings_.logbookOpen)
        return;
    const QString proposed =
        Clock::today().toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') + QFileInfo(settings_.logbookPath).fileName();
    const QString chosen = seam().saveFileName(this, fileRequest(Texts::SaveTitle, proposed));
    if (chosen.isEmpty())
        return;
    // Copying the open file onto itself would empty it: refused under any spelling.
    if (chosen.compare(settings_.logbookPath, Qt::CaseInsensitive) == 0 || isSameFile(chosen, settings_.logbookPath)) {
        prompt().warning(Texts::SameFile);
        return;
    }
    if (QFileInfo::exists(chosen) && !prompt().confirm(Texts::SaveExists.arg(QFileInfo(chosen).fileName())))
        return;

    // The copy is taken with the connection closed, so it is a complete file.
    if (logbook_.isOpen()) {
        logbook_.close();
        settings_.logbookOpen = false;
    }
    if (copyLogbookFile(settings_.logbookPath, chosen))
        prompt().information(Texts::SaveDone);
    else
        prompt().error(Texts::SaveFailed);

    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        updateCaption();
        return;
    }
    settings_.logbookPath.clear();
    settings_.logbookOpen = false;
    updateCaption();
    saveSettings();
    // The views would otherwise go on showing a logbook that is no longer open.
    logbook_.clearWeapons();
    logbook_.clearSessions();
    clearSessionDetails();
    StatusPanel1->clear();
    prompt().error(Texts::ReconnectFailed);
}

void MainWindow::compactLogbook() {
    if (!settings_.logbookOpen)
        return;
    if (logbook_.compact())
        prompt().plain(Texts::CompactDone);
    else
        prompt().plain(Texts::CompactFailed);
}
void MainWindow::showAbout() {
    AboutDialog about(appDir_, this);
    seam().exec(about);
}
void MainWindow::showCalculator() {
    if (settings_.calculatorOpen)
        return;
    // Modeless, owned by this window: it stays above it and closes with it.
    auto* calc = new CalculatorWindow(settings_, this);
    calc->show();
}
void MainWindow::addWeapon() {
    if (!settings_.logbookOpen)
        return;
    const WeaponRef* current = logbook_.weapons().carrier(WeaponsModel::modelRow(currentWeaponRow()));
    const int previous = current ? current->id : -1;
    WeaponRecord weapon;
    {
        WeaponEditor editor(WeaponEditor::Mode::Add, this);
        editor.setWindowTitle(WeaponEditor::addCaption());
        editor.setAcquisitionDate(Clock::today());
        // The editor refuses OK on an invalid entry; the check only guards another way of closing it.
        if (seam().exec(editor) != QDialog::Accepted || !editor.checkEntry())
            return;
        weapon = editor.entry();
    }
    logbook_.write(Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion arme : "),
                      [&](Query& query) { weapon.insert(query); });
    logbook_.loadWeapons();
    int key = -1;
    int row = logbook_.lastInsertedKey(key, QStringLiteral("T_ARMES")) ? logbook_.weapons().findKey(key) : -1;
    // No new row (the insert failed): the weapon shown before stays shown, so that the sessions on
    // view always belong to the selected weapon.
    if (row < 0)
        row = logbook_.weapons().findKey(previous);
    if (row < 0 && logbook_.weapons().rowCount() > 0)
        row = 0;
    if (row >= 0) {
        setCurrentWeaponRow(WeaponsModel::gridRow(row));
        showSessionsOfCurrentWeapon();
    }
}
void MainWindow::editWeapon() {
    if (!settings_.logbookOpen)
        return;
    const WeaponRef* arm = logbook_.weapons().carrier(WeaponsModel::modelRow(currentWeaponRow()));
    if (!arm || arm->id <= 0)
        return;
    const int key = arm->id;
    const std::optional<WeaponRecord> stored = WeaponRecord::read(logbook_.query(), key);
    if (!stored) {
        // The weapon vanished meanwhile: show the list as the logbook holds it now.
        logbook_.loadWeapons();
        if (logbook_.weapons().rowCount() > 0) {
            setCurrentWeaponRow(1);
        } else {
            logbook_.clearSessions();
            clearSessionDetails();
        }
        showSessionsOfCurrentWeapon();
        return;
    }
    WeaponRecord weapon;
    {
        WeaponEditor editor(WeaponEditor::Mode::Edit, this);
        editor.setWindowTitle(WeaponEditor::editCaption());
        editor.setWeapon(*stored);
        if (seam().exec(editor) != QDialog::Accepted || !editor.checkEntry())
            return;
        weapon = editor.entry();
    }
    logbook_.write(Logbook::WriteKind::Update, QStringLiteral("Erreur modification de l'arme : "),
                      [&](Query& query) { weapon.update(query, key); });
    logbook_.loadWeapons();
    const int row = logbook_.weapons().findKey(key);
    if (row >= 0) {
        setCurrentWeaponRow(WeaponsModel::gridRow(row));
        showSessionsOfCurrentWeapon();
    }
}
void MainWindow::deleteWeapon() {
    if (!settings_.logbookOpen)
        return;
    const int modelRow = WeaponsModel::modelRow(currentWeaponRow());
    const WeaponRef* arm = logbook_.weapons().carrier(modelRow);
    if (!arm || arm->id <= 0)
        return;
    const int key = arm->id;
    const QString name = logbook_.weapons().rows()[size_t(modelRow)].Arme;
    if (!prompt().confirm(
            QStringLiteral("La suppression d'une arme entraine la suppression de toutes les données "
                           "associées à cette arme ainsi que toutes les séances réalisées avec "
                           "celle-ci !\r\nEtes-vous sûr(e) de vouloir supprimer l'arme : ") +
            name + QStringLiteral(" ?")))
        return;
    logbook_.write(Logbook::WriteKind::Delete, QStringLiteral("Erreur de suppression de l'arme : "),
                      [&](Query& query) { WeaponRecord::Delete(query, key); });
    logbook_.loadWeapons();
    if (logbook_.weapons().rowCount() > 0) {
        setCurrentWeaponRow(1);
    } else {
        logbook_.clearSessions();
        clearSessionDetails();
    }
    showSessionsOfCurrentWeapon(); // with no weapon left, only the session count of the status bar
}
namespace {
// Opens, modally, a window that works on the open logbook; without a logbook, nothing opens.
template <typename Window, typename... Args> void execOnLogbook(MainWindow* form, Args&... args) {
    if (!form->settings().logbookOpen)
        return;
    Window window(args..., form);
    seam().exec(window);
}
} // namespace

void MainWindow::showOpticsCatalog() {
    execOnLogbook<OpticsCatalog>(this, logbook_);
}
void MainWindow::showEventsCatalog() {
    execOnLogbook<EventsCatalog>(this, logbook_);
}
void MainWindow::showAmmunitionCatalog() {
    execOnLogbook<AmmunitionCatalog>(this, logbook_);
}
void MainWindow::showRangesCatalog() {
    execOnLogbook<RangesCatalog>(this, logbook_);
}
void MainWindow::addSession() {
    if (!settings_.logbookOpen)
        return;
    const int armRow = WeaponsModel::modelRow(currentWeaponRow());
    const WeaponRef* arm = logbook_.weapons().carrier(armRow);
    if (!arm || arm->id <= 0)
        return;
    SessionRecord session;
    {
        SessionEditor editor(logbook_, this);
        editor.setWindowTitle(SessionEditor::addCaption());
        editor.setWeaponTitle(logbook_.weapons().rows()[size_t(armRow)].Arme, arm->color);
        if (seam().exec(editor) != QDialog::Accepted || !editor.checkEntry())
            return;
        session = editor.entry();
    }
    session.idarme = arm->id;
    logbook_.write(Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion de la Session : "),
                      [&](Query& query) { session.insert(query); });
    showSessionsOfCurrentWeapon();
    int key = -1;
    if (logbook_.lastInsertedKey(key, QStringLiteral("T_SESSIONS"))) {
        // A session dated outside the period on view has no row: then no row is current.
        const int row = logbook_.sessions().findKey(key);
        setCurrentSessionRow(row >= 0 ? SessionsModel::gridRow(row) : 0);
        showCurrentSessionDetails();
    }
}
void MainWindow::editSession() {
    if (!settings_.logbookOpen)
        return;
    const int armRow = WeaponsModel::modelRow(currentWeaponRow());
    const WeaponRef* arm = logbook_.weapons().carrier(armRow);
    if (!arm || arm->id <= 0)
        return;
    const SessionsModel::Row* current =
        logbook_.sessions().row(SessionsModel::modelRow(currentSessionRow()));
    if (!current || current->carrier.id <= 0)
        return;
    const int key = current->carrier.id;
    const std::optional<SessionRecord> stored = SessionRecord::read(logbook_.query(), key);
    if (!stored) {
        // The session vanished meanwhile: show what the logbook holds now.
        showSessionsOfCurrentWeapon();
        return;
    }
    SessionRecord session;
    {
        SessionEditor editor(logbook_, this);
        editor.setWindowTitle(SessionEditor::editCaption());
        editor.setWeaponTitle(logbook_.weapons().rows()[size_t(armRow)].Arme, arm->color);
        editor.setSession(*stored);
        if (seam().exec(editor) != QDialog::Accepted || !editor.checkEntry())
            return;
        session = editor.entry();
    }
    // The update leaves F_idarme alone: the session stays with its weapon.
    logbook_.write(Logbook::WriteKind::Update, QStringLiteral("Erreur modification de la Session : "),
                      [&](Query& query) { session.update(query, key); });
    showSessionsOfCurrentWeapon();
    const int row = logbook_.sessions().findKey(key);
    if (row >= 0) {
        setCurrentSessionRow(SessionsModel::gridRow(row));
        showCurrentSessionDetails();
    }
}
void MainWindow::deleteSession() {
    if (!settings_.logbookOpen)
        return;
    const int modelRow = SessionsModel::modelRow(currentSessionRow());
    const SessionsModel::Row* current = logbook_.sessions().row(modelRow);
    if (!current || current->carrier.id <= 0)
        return;
    const int key = current->carrier.id;
    const QString date = logbook_.sessions().text(modelRow, SessionsModel::Date);
    if (!prompt().confirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer la session du ") + date +
                          QStringLiteral(" ?")))
        return;
    logbook_.write(Logbook::WriteKind::Delete,
                      QStringLiteral("Erreur de suppression de la Session : "),
                      [&](Query& query) { SessionRecord::Delete(query, key); });
    showSessionsOfCurrentWeapon();
}
void MainWindow::showManual() {
    Documentation::openManual(appDir_);
}
void MainWindow::showOptions() {
    OptionsDialog options(settings_, this);
    if (seam().exec(options) != QDialog::Accepted)
        return;
    options.applyTo(settings_);
    // Confirmed options are kept at once, not only at exit.
    saveSettings();
}
void MainWindow::showNotepad() {
    execOnLogbook<NotepadWindow>(this, logbook_, settings_);
}
void MainWindow::replaceValue() {
    if (!settings_.logbookOpen)
        return;
    // The selection is one block of whole rows (grid rows, the title being row 0).
    int top = 0;
    int bottom = -1;
    for (const QModelIndex& index : GridSessions->selectionModel()->selectedRows()) {
        const int gridRow = SessionsModel::gridRow(index.row());
        top = top < 1 ? gridRow : qMin(top, gridRow);
        bottom = qMax(bottom, gridRow);
    }
    if (top < 1)
        return;
    if (bottom - top + 1 < 2) {
        prompt().information(
            QStringLiteral("La sélection des sessions à modifier doit être > à 2.\r\nPour modifier "
                           "une seule session, utilisez la fonction \"Modifier une session\""));
        return;
    }
    const int remembered = currentSessionRow();
    ReplaceValueDialog dialog(logbook_, this);
    if (seam().exec(dialog) != QDialog::Accepted)
        return;
    const QString column = ReplaceValue::columnOfTab(dialog.activeTab());
    const int value = dialog.selectedKey();
    if (value == -1) {
        prompt().plain(ReplaceValueDialog::noValue());
        return;
    }
    // All the rows or none: an error rolls the whole run back and goes on to the top-level handler.
    logbook_.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
        for (int gridRow = top; gridRow <= bottom; ++gridRow) {
            const int session = ReplaceValue::sessionKeyOfRow(logbook_.sessions(), gridRow);
            if (session != -1)
                ReplaceValue::replaceSessionColumn(query, column, value, session);
        }
    });
    showSessionsOfCurrentWeapon();
    if (remembered < SessionsModel::gridRow(logbook_.sessions().rowCount()))
        setCurrentSessionRow(remembered);
    showCurrentSessionDetails();
}
