/*
 * Builds the logbook's main window in code and keeps the weapons grid, the sessions grid of the
 * selected weapon and the detail fields in step with the data module's models. Commands are
 * actions attached to the window, while menu and popup entries are separate items that trigger
 * those actions. The enabling rules can therefore grey an item when its menu opens while the
 * shortcut stays live, and each command checks Settings.DataBaseOpen itself. Choosing a weapon
 * runs GridArmesClick, which reloads sessions, statistics and maintenance, and then
 * GridSessionsClick fills the details. settingRow_ keeps row changes made by code from re-entering
 * those handlers. Settings are read in FormCreate and written back when a logbook opens or fails,
 * when options are confirmed and at destruction.
 */
#include "MainForm.h"

#include "data/DataModule.h"
#include "data/FormHelpers.h"
#include "data/Formats.h"
#include "data/Periods.h"
#include "data/Prompt.h"
#include "calculator/FormCalc.h"
#include "catalogs/TFormEpreuves.h"
#include "catalogs/TFormMunitions.h"
#include "catalogs/TFormOptic.h"
#include "catalogs/TFormStands.h"
#include "notepad/TFormBlocNotes.h"
#include "records/SessionRecord.h"
#include "records/TFormAddSessions.h"
#include "records/TFormArm.h"
#include "records/TFormReplaceValue.h"
#include "records/WeaponRecord.h"
#include "widgets/DateEdit.h"
#include "shell/Documentation.h"
#include "shell/TFormAbout.h"
#include "shell/TFormOptions.h"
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
// %1 receives the number of rows of the sessions grid; the leading space is part of the text.
const QString SessionCount = QStringLiteral(" Nombre de sessions %1");
const QString SearchFailed = QStringLiteral("La recherche a échouée !");

const QString FileFilter = QStringLiteral("Fichiers db(*.db), (*.db)");
const QString FileSuffix = QStringLiteral("db");
// The empty logbook in the Scripts folder that ActionNewDataBaseExecute copies to create a new
// file.
const QString TemplateName = QStringLiteral("DataBaseScript.db");
const QString NewTitle = QStringLiteral("Créer une nouvelle base de données");
const QString OpenTitle = QStringLiteral("Ouvrir une base de données");
const QString SaveTitle = QStringLiteral("Enregistrer la base de données sous...");
const QString TemplateMissing = QStringLiteral("Le fichier \"DataBaseScript.db\" n'a pas été trouvé dans le dossier des "
                                               "Scripts.\nUne réinstallation du programme pourra réparer ce fichier.");
// %1 receives the bare file name of the path the user chose.
const QString NewExists = QStringLiteral("La base de données \" %1 \" existe déjà,\nveuillez changer de nom pour la "
                                         "nouvelle base de données.");
const QString TemplateCopyFailed =
    QStringLiteral("Erreur de copie du fichier \"DataBaseScript.db\" vers sa nouvelle destination");
const QString SameFile = QStringLiteral("Le nom et l'emplacement choisi est celui de la base de données ouverte !");
// %1 receives the bare file name. Confirming lets the save copy over that file.
const QString SaveExists =
    QStringLiteral("La base de données \" %1 \" existe déjà !\nRemplacer la base de données existante ?");
const QString SaveDone = QStringLiteral("La sauvegarde de la base de données est terminée.");
const QString SaveFailed = QStringLiteral("Impossible de sauvegarder la base de données.");
const QString ReconnectFailed = QStringLiteral("Impossible de reconnecter la base de données.");
const QString CompactDone = QStringLiteral("La base de données a été compacté avec succès !");
const QString CompactFailed = QStringLiteral("Une erreur s'est produite lors du compactage de la base de données !");
} // namespace Texts

namespace {

// Background of both the left (weapons) and right (sessions) panels.
const QColor kDarkGrey(0x5C, 0x5C, 0x5C);

// A plain QWidget paints its Window palette colour only when it fills its background, so both
// calls are needed.
void setBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// White bold caption, readable on the dark grey panels.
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

// The label starts hidden; showAlerts makes it visible when its maintenance limit is reached.
QLabel* alertLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // 95 x 18, or wider when this desktop's bold font needs it.
    QFont bold = label->font();
    bold.setBold(true);
    // The 8 pixels are padding. A bold text 80 pixels wide keeps the 95-pixel minimum, while one
    // 100 pixels wide gives a 108-pixel label.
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
    // Four rows of 20 pixels plus the top and bottom frames, with no scroll bars, so rows past the
    // fourth are not shown.
    view->setFixedHeight(4 * 20 + 2 * view->frameWidth());
    return view;
}

// Column widths of a small grid: the documented widths, widened where this desktop's font needs
// more room for the labels the grid holds.
void fitColumns(QTableView* view, const QList<int>& widths) {
    const QAbstractItemModel* model = view->model();
    // Starts with both frame widths, so the fixed width set at the end covers the columns and the
    // frame.
    int total = 2 * view->frameWidth();
    for (int c = 0; c < widths.size(); ++c) {
        int width = widths.at(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            // A cell with its own font (for example a bold column) is measured with that font, not
            // the view's.
            const QVariant font = model->data(index, Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            // The 10 pixels are padding. With a documented width of 92 and a label 95 pixels wide,
            // the column becomes 105.
            width = qMax(width, metrics.horizontalAdvance(model->data(index).toString()) + 10);
        }
        // Only the columns listed in widths are sized and counted in the fixed width.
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

TMainForm::Environment TMainForm::Environment::current() {
    // The paths come in through Environment so the constructor does not read them itself; this
    // gives the real application folder and default configuration file.
    return {QCoreApplication::applicationDirPath(), Config::defaultConfigFile()};
}

TMainForm::TMainForm(TDataModule1& dataModule, const Environment& environment, QWidget* parent)
    : QMainWindow(parent), DataModule1(dataModule) {
    setObjectName(QStringLiteral("MainForm"));
    // Centred at this size first; FormShow maximizes the window on its first showing.
    resize(1182, 627);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The order matters. menuItem copies text and icons from the actions, so actions come before
    // menus. buildPanels lays out PanelTooBar, so the tool bar comes before the panels. FormCreate
    // fits the small grids, so it comes last.
    buildActions();
    buildMenus();
    buildToolBar();
    buildPanels();
    FormCreate(environment);
}

TMainForm::~TMainForm() {
    // Undoes the application-wide filter installed in FormCreate, so other windows' events stop
    // reaching this window while it is being destroyed.
    qApp->removeEventFilter(this);
    // Settings are written once more on destruction.
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Building the window

void TMainForm::buildActions() {
    struct ActionDef {
        // Address of the member that receives the new action, so one table fills all the action
        // pointers.
        QAction** action;
        const char* name;
        QString caption;
        QString hint;
        QKeySequence shortcut;
        const char* icon;
        void (TMainForm::*handler)();
    };
    const ActionDef definitions[] = {
        {&ActionOpenDatabase, "ActionOpenDatabase", "Ouvrir une base de données", "Ouvrir une base de données existante",
         QKeySequence(Qt::CTRL | Qt::Key_O), "base-ouvrir", &TMainForm::ActionOpenDatabaseExecute},
        {&ActionNewDataBase, "ActionNewDataBase", "Nouvelle base de données", "Créer une nouvelle base de données",
         QKeySequence(), "base-nouvelle", &TMainForm::ActionNewDataBaseExecute},
        {&ActionSaveDataBase, "ActionSaveDataBase", "Sauvegarder la base de données", "Sauvegarder la base de données",
         QKeySequence(Qt::CTRL | Qt::Key_S), "base-sauvegarder", &TMainForm::ActionSaveDataBaseExecute},
        {&ActionCompactDataBase, "ActionCompactDataBase", "Compacter la base de données",
         "Compacter la base de données", QKeySequence(), "base-compacter", &TMainForm::ActionCompactDataBaseExecute},
        {&ActionAbout, "ActionAbout", "A propos de...", "A propos de...", QKeySequence(), "a-propos",
         &TMainForm::ActionAboutExecute},
        {&ActionShowCalc, "ActionShowCalc", "Afficher la calculatrice", "Afficher la calculatrice",
         QKeySequence(Qt::Key_F11), "calculatrice", &TMainForm::ActionShowCalcExecute},
        {&ActionAddArme, "ActionAddArme", "Ajouter une arme", "Ajouter une arme", QKeySequence(Qt::CTRL | Qt::Key_F2),
         "arme-ajouter", &TMainForm::ActionAddArmeExecute},
        {&ActionEditArme, "ActionEditArme", "Modifier une arme", "Modifier l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F3), "arme-modifier", &TMainForm::ActionEditArmeExecute},
        {&ActionDellArme, "ActionDellArme", "Supprimer une arme", "Supprimer l'arme sélectionnée",
         QKeySequence(Qt::CTRL | Qt::Key_F4), "arme-supprimer", &TMainForm::ActionDellArmeExecute},
        {&ActionShowOptic, "ActionShowOptic", "Afficher les optiques", "Afficher les optiques", QKeySequence(),
         "optiques", &TMainForm::ActionShowOpticExecute},
        {&ActionShowEpreuves, "ActionShowEpreuves", "Afficher les épreuves de tir sportif",
         "Afficher les épreuves de tir sportif", QKeySequence(Qt::Key_F6), "epreuves",
         &TMainForm::ActionShowEpreuvesExecute},
        {&ActionShowMunitions, "ActionShowMunitions", "Afficher les munitions", "Afficher les munitions",
         QKeySequence(Qt::Key_F7), "munitions", &TMainForm::ActionShowMunitionsExecute},
        {&ActionShowStands, "ActionShowStands", "Afficher les stands de tir", "Afficher les stands et lieu de tir",
         QKeySequence(Qt::Key_F8), "stands", &TMainForm::ActionShowStandsExecute},
        {&ActionAddSession, "ActionAddSession", "Ajouter une session de tir", "Ajouter une session de tir",
         QKeySequence(Qt::Key_F2), "session-ajouter", &TMainForm::ActionAddSessionExecute},
        {&ActionEditSession, "ActionEditSession", "Modifier une session de tir", "Modifier une session de tir",
         QKeySequence(Qt::Key_F3), "session-modifier", &TMainForm::ActionEditSessionExecute},
        {&ActionDellSession, "ActionDellSession", "Supprimer une session de tir", "Supprimer une session de tir",
         QKeySequence(Qt::Key_F4), "session-supprimer", &TMainForm::ActionDellSessionExecute},
        {&ActionHelp, "ActionHelp", "Ouvrir la documentation", "Ouvrir la documentation du programme",
         QKeySequence(Qt::Key_F1), "aide", &TMainForm::ActionHelpExecute},
        {&ActionShowOptions, "ActionShowOptions", "Options du programme", "Modifier les options du programme",
         QKeySequence(Qt::Key_F10), "options", &TMainForm::ActionShowOptionsExecute},
        {&ActionShowNotes, "ActionShowNotes", "Afficher le bloc-Notes", "Afficher le bloc-Notes",
         QKeySequence(Qt::Key_F9), "bloc-notes", &TMainForm::ActionShowNotesExecute},
        {&ActionReplaceValue, "ActionReplaceValue", "Remplacer une valeur dans la sélection",
         "Remplacer une valeur dans la sélection", QKeySequence(Qt::CTRL | Qt::Key_R), "remplacer",
         &TMainForm::ActionReplaceValueExecute},
    };
    // Every action gets the same caption, hint, icon and shortcut treatment, and its handler is
    // connected through a pointer to member.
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
        // Attached to the window itself, so its shortcut fires without any menu being open.
        addAction(action);
        *s.action = action;
    }
}

namespace {
// A menu item shows its action's caption, hint and shortcut, but is an item of its own, so
// disabling it leaves the action (and its shortcut) alive.
QAction* menuItem(QMenu* menu, const char* name, QAction* action) {
    // The shortcut text follows a tab so the menu shows it on the right, although the item owns no
    // shortcut and cannot fire it.
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    auto* item = menu->addAction(action->icon(), text);
    item->setObjectName(QLatin1String(name));
    item->setStatusTip(action->statusTip());
    // Triggering the item triggers the action, so the command runs through the action's own
    // connection.
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}
} // namespace

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    // Each top menu may have a rule that runs on aboutToShow, so items are enabled according to
    // the state at the moment the menu opens.
    const auto topMenu = [&](const char* name, const QString& caption, void (TMainForm::*onOpen)()) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        // Menu items carry no tool tips; their hints reach the status bar through status tips
        // instead.
        menu->setToolTipsVisible(false);
        if (onOpen)
            connect(menu, &QMenu::aboutToShow, this, onOpen);
        return menu;
    };

    MenuFiles = topMenu("MenuFiles", QStringLiteral("&Fichiers"), &TMainForm::MenuFilesClick);
    MenuNewDataBase = menuItem(MenuFiles, "MenuNewDataBase", ActionNewDataBase);
    MenuOpenDataBase = menuItem(MenuFiles, "MenuOpenDataBase", ActionOpenDatabase);
    MenuFiles->addSeparator();
    MenuSaveDataBase = menuItem(MenuFiles, "MenuSaveDataBase", ActionSaveDataBase);
    MenuFiles->addSeparator();
    MenuCompactDataBase = menuItem(MenuFiles, "MenuCompactDataBase", ActionCompactDataBase);

    MenuEdition = topMenu("MenuEdition", QStringLiteral("&Edition"), &TMainForm::MenuEditionClick);
    MenuReplaceValue = menuItem(MenuEdition, "MenuReplaceValue", ActionReplaceValue);

    MenuArmes = topMenu("MenuArmes", QStringLiteral("&Armes"), &TMainForm::MenuArmesClick);
    MenuAddArme = menuItem(MenuArmes, "MenuAddArme", ActionAddArme);
    MenuEditArme = menuItem(MenuArmes, "MenuEditArme", ActionEditArme);
    MenuIDelArme = menuItem(MenuArmes, "MenuIDelArme", ActionDellArme);

    MenuSession = topMenu("MenuSession", QStringLiteral("&Sessions"), &TMainForm::MenuSessionClick);
    MenuAddSession = menuItem(MenuSession, "MenuAddSession", ActionAddSession);
    MenuEditSession = menuItem(MenuSession, "MenuEditSession", ActionEditSession);
    MenuSession->addSeparator();
    MenuDellSession = menuItem(MenuSession, "MenuDellSession", ActionDellSession);

    MenuOptic = topMenu("MenuOptic", QStringLiteral("&Optiques"), &TMainForm::MenuOpticClick);
    MenuShowOptics = menuItem(MenuOptic, "MenuShowOptics", ActionShowOptic);
    // F5 belongs to this menu item alone: it works while the item is enabled.
    MenuShowOptics->setText(ActionShowOptic->text());
    // The plain caption is kept; the menu shows the item's own shortcut beside it.
    MenuShowOptics->setShortcut(QKeySequence(Qt::Key_F5));
    MenuShowOptics->setShortcutContext(Qt::WindowShortcut);
    // Attached to the window so F5 fires with the menu closed. Its enabled state is the one
    // MenuOpticClick set the last time the menu opened, and it starts enabled.
    addAction(MenuShowOptics);

    MenuEpreuves = topMenu("MenuEpreuves", QStringLiteral("E&preuves"), &TMainForm::MenuEpreuvesClick);
    MenuShowEpreuve = menuItem(MenuEpreuves, "MenuShowEpreuve", ActionShowEpreuves);
    MenuMunitions = topMenu("MenuMunitions", QStringLiteral("&Munitions"), &TMainForm::MenuMunitionsClick);
    MenuShowMunitions = menuItem(MenuMunitions, "MenuShowMunitions", ActionShowMunitions);
    MenuStands = topMenu("MenuStands", QStringLiteral("Stands de &tirs"), &TMainForm::MenuStandsClick);
    MenuShowStands = menuItem(MenuStands, "MenuShowStands", ActionShowStands);
    // No enabling rule here, because the notes command goes through execOnLogbook, which refuses
    // without a logbook.
    MenuItem5 = topMenu("MenuItem5", QStringLiteral("Bloc-&Notes"), nullptr);
    MenuItem7 = menuItem(MenuItem5, "MenuItem7", ActionShowNotes);

    MenuOutils = topMenu("MenuOutils", QStringLiteral("O&utils"), &TMainForm::MenuOutilsClick);
    // The calculator item is the action itself: the rule disables both, shortcut included.
    MenuOutils->addAction(ActionShowCalc);
    // MenuItem3 is the same object as ActionShowCalc, not a copy.
    MenuItem3 = ActionShowCalc;
    MenuOutils->addSeparator();
    MenuItem4 = menuItem(MenuOutils, "MenuItem4", ActionShowOptions);

    // The help menu has no rule: help and about work without a logbook.
    MenuItem2 = topMenu("MenuItem2", QStringLiteral("?"), nullptr);
    MenuItem1 = menuItem(MenuItem2, "MenuItem1", ActionHelp);
    MenuAbout = menuItem(MenuItem2, "MenuAbout", ActionAbout);

    // Shown by the weapons grid's context-menu request in buildPanels, with its items enabled by
    // PopupMenuGridArmePopup.
    PopupMenuGridArme = new QMenu(this);
    PopupMenuGridArme->setObjectName(QStringLiteral("PopupMenuGridArme"));
    connect(PopupMenuGridArme, &QMenu::aboutToShow, this, &TMainForm::PopupMenuGridArmePopup);
    MenuItem6 = menuItem(PopupMenuGridArme, "MenuItem6", ActionAddArme);
    PopupMenuEditArme = menuItem(PopupMenuGridArme, "PopupMenuEditArme", ActionEditArme);
    PopupMenuGridArme->addSeparator();
    PopupMenuDellArme = menuItem(PopupMenuGridArme, "PopupMenuDellArme", ActionDellArme);

    // Shown by the sessions grid's context-menu request; PopupMenuSessionsPopup sets its items.
    PopupMenuSessions = new QMenu(this);
    PopupMenuSessions->setObjectName(QStringLiteral("PopupMenuSessions"));
    connect(PopupMenuSessions, &QMenu::aboutToShow, this, &TMainForm::PopupMenuSessionsPopup);
    PopupMenuAddSession = menuItem(PopupMenuSessions, "PopupMenuAddSession", ActionAddSession);
    PopupMenuEditSession = menuItem(PopupMenuSessions, "PopupMenuEditSession", ActionEditSession);
    PopupMenuSessions->addSeparator();
    PopupMenuDellSession = menuItem(PopupMenuSessions, "PopupMenuDellSession", ActionDellSession);
    PopupMenuSessions->addSeparator();
    PopupMenuReplacevalue = menuItem(PopupMenuSessions, "PopupMenuReplacevalue", ActionReplaceValue);
}

void TMainForm::buildToolBar() {
    PanelTooBar = new QWidget(this);
    PanelTooBar->setObjectName(QStringLiteral("PanelTooBar"));
    PanelTooBar->setFixedHeight(54);
    // The strip takes the button colour of the current palette rather than a fixed one.
    setBackground(PanelTooBar, palette().color(QPalette::Button));

    struct Button {
        QToolButton** button;
        const char* name;
        // Left edge in pixels inside the strip; the buttons are placed by hand, not by a layout.
        int x;
        QString hint;
        const char* icon;
        void (TMainForm::*handler)();
    };
    const Button buttons[] = {
        {&SpeedButtonAddArme, "SpeedButtonAddArme", 8, "Ajouter une arme", "arme-ajouter", &TMainForm::ActionAddArmeExecute},
        {&SpeedButtonEditArme, "SpeedButtonEditArme", 60, "Modifier une arme", "arme-modifier",
         &TMainForm::ActionEditArmeExecute},
        {&SpeedButtonDellArme, "SpeedButtonDellArme", 110, "Supprimer une arme", "arme-supprimer",
         &TMainForm::ActionDellArmeExecute},
        {&SpeedButtonShowOptics, "SpeedButtonShowOptics", 172, "Affiche les optiques de visées", "optiques",
         &TMainForm::ActionShowOpticExecute},
        {&SpeedButtonShowEpreuves, "SpeedButtonShowEpreuves", 224, "Afficher les épreuves de tir", "epreuves",
         &TMainForm::ActionShowEpreuvesExecute},
        {&SpeedButtonShowMunitions, "SpeedButtonShowMunitions", 276, "Afficher les munitions", "munitions",
         &TMainForm::ActionShowMunitionsExecute},
        {&SpeedButtonShowStands, "SpeedButtonShowStands", 328, "Afficher les stands de tir", "stands",
         &TMainForm::ActionShowStandsExecute},
        {&SpeedButtonShowBlocNotes, "SpeedButtonShowBlocNotes", 380, "Afficher le Bloc-Notes", "bloc-notes",
         &TMainForm::ActionShowNotesExecute},
        {&SpeedButtonAddSession, "SpeedButtonAddSession", 440, " Ajouter une session de tir", "session-ajouter",
         &TMainForm::ActionAddSessionExecute},
        {&SpeedButtonEditSession, "SpeedButtonEditSession", 492, " Modifier une session de tir", "session-modifier",
         &TMainForm::ActionEditSessionExecute},
        {&SpeedButtonDellSession, "SpeedButtonDellSession", 544, "Supprimer une session de tir", "session-supprimer",
         &TMainForm::ActionDellSessionExecute},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(PanelTooBar);
        button->setObjectName(QLatin1String(b.name));
        // 48-pixel squares 3 pixels from the top of the 54-pixel strip.
        button->setGeometry(b.x, 3, 48, 48);
        button->setAutoRaise(true);
        button->setIcon(Icons::get(b.icon));
        button->setIconSize(QSize(40, 40));
        button->setToolTip(b.hint);
        button->setCursor(Qt::PointingHandCursor);
        // A click leaves keyboard focus where it was, for instance on a grid.
        button->setFocusPolicy(Qt::NoFocus);
        // Buttons call the handlers directly, not through the actions or menu items, so menu
        // enabling never greys them. The handlers do their own checks.
        connect(button, &QToolButton::clicked, this, b.handler);
        *b.button = button;
    }
    // The bevels split the strip into groups: weapons end at 158, catalogues run from 172 to 428,
    // and sessions start at 440.
    for (int x : {164, 432}) {
        auto* bevel = new QFrame(PanelTooBar);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(x, 2, 2, 50);
    }

    LabelAffiche = new QLabel(QStringLiteral("Afficher les sessions"), PanelTooBar);
    // adjustSize gives the label the width FormResize uses to place it left of its control.
    LabelAffiche->adjustSize();
    ComboBoxAffiche = new QComboBox(PanelTooBar);
    ComboBoxAffiche->setObjectName(QStringLiteral("ComboBoxAffiche"));
    ComboBoxAffiche->addItems(Periods::items());
    ComboBoxAffiche->setCurrentIndex(Periods::InitialIndex);
    ComboBoxAffiche->setFixedWidth(174);
    ComboBoxAffiche->setCursor(Qt::PointingHandCursor);
    // Only the y of 3 matters here; FormResize sets the x from the window width.
    ComboBoxAffiche->setGeometry(0, 3, 174, 23);
    // activated fires only on a user's choice, so setting the initial index does not reload
    // anything. A new period reloads the sessions of the current weapon.
    connect(ComboBoxAffiche, qOverload<int>(&QComboBox::activated), this, [this] { GridArmesClick(); });

    LabelSearchSession = new QLabel(QStringLiteral("Rechercher une session"), PanelTooBar);
    LabelSearchSession->adjustSize();
    // Starts on today, which is taken from Clock.
    DateEditSearch = new QDateEdit(Clock::today(), PanelTooBar);
    DateEditSearch->setObjectName(QStringLiteral("DateEditSearch"));
    DateEditSearch->setCalendarPopup(true);
    // Uses the short date format of the program's locale, so dates read the same here as in the
    // grids.
    DateEditSearch->setDisplayFormat(Formats::locale().dateFormat(QLocale::ShortFormat));
    DateEditSearch->setFixedWidth(120);
    DateEditSearch->setGeometry(0, 28, 120, 23);
    // Runs the search on every change of date, whether typed or picked.
    connect(DateEditSearch, &QDateEdit::dateChanged, this, [this] { DateEditSearchChange(); });
}

void TMainForm::buildPanels() {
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
    // The model belongs to the data module; the view only shows it, and the data module reloads
    // it.
    GridArmes->setModel(&DataModule1.GridArmes);
    useGridFont(GridArmes);
    GridArmes->verticalHeader()->hide();
    GridArmes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed 30-pixel rows with no row header, so a weapon row's height does not follow the font.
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
    // SetCurrentArmeRow raises settingRow_ so that a row set by code does not reload here; its
    // callers run GridArmesClick once themselves.
    connect(GridArmes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            GridArmesClick();
    });
    // A double click edits the weapon under the pointer, which has just become the current row.
    connect(GridArmes, &QAbstractItemView::doubleClicked, this, [this] { ActionEditArmeExecute(); });
    left->addWidget(GridArmes, 1);

    auto* panelEntretien = new QWidget(panelLeft);
    panelEntretien->setObjectName(QStringLiteral("PanelEntretien"));
    panelEntretien->setFixedHeight(160);
    auto* entretien = new QVBoxLayout(panelEntretien);
    entretien->setContentsMargins(0, 0, 0, 0);
    entretien->setSpacing(4);
    entretien->addWidget(panelLabel(QStringLiteral("Entretien"), panelEntretien));
    DataModule1.GridEntretien.setColumnStyle(1, true, QColor(0x80, 0x00, 0x00));
    GridEntretien = infoGrid(&DataModule1.GridEntretien, panelEntretien);
    GridEntretien->setObjectName(QStringLiteral("GridEntretien"));
    entretien->addWidget(GridEntretien);
    auto* alerts = new QHBoxLayout;
    alerts->setSpacing(5);
    // Three maintenance alerts side by side, hidden until showAlerts sets their visibility from
    // the data module.
    LabelMaxDecuivrant = alertLabel(QStringLiteral("Décuivrant"), panelEntretien);
    LabelMaxDecarbonant = alertLabel(QStringLiteral("Décarbonant"), panelEntretien);
    LabelMaxMDS = alertLabel(QStringLiteral("Nettoyage MDS"), panelEntretien);
    alerts->addWidget(LabelMaxDecuivrant);
    alerts->addWidget(LabelMaxDecarbonant);
    alerts->addWidget(LabelMaxMDS);
    alerts->addStretch(1);
    auto* alertRow = new QWidget(panelEntretien);
    // Fixed at the labels' 18-pixel height, so the row keeps its place even when all three labels
    // are hidden.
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

    // Its text and colours are set by showTitle whenever the data module announces a new weapon
    // title.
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
    GridSessions->setModel(&DataModule1.GridSessions);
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
    // Rows are selected as one block, which ActionReplaceValueExecute reads as a range from top to
    // bottom.
    GridSessions->setSelectionMode(QAbstractItemView::ContiguousSelection);
    GridSessions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSessions->setWordWrap(false);
    GridSessions->setStyleSheet(QStringLiteral("QTableView { background: #757575; gridline-color: #9A9A9A; } "
                                               "QTableView::item:selected { background: #2F5F8F; color: white; }"));
    GridSessions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridSessions, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuSessions->popup(GridSessions->viewport()->mapToGlobal(pos)); });
    // Same guard as the weapons grid: only a row chosen by the user refreshes the details here.
    connect(GridSessions->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!settingRow_)
            GridSessionsClick();
    });
    connect(GridSessions, &QAbstractItemView::doubleClicked, this, [this] { ActionEditSessionExecute(); });
    // The eventFilter catches this viewport's Resize and calls FormResize, so the flexible columns
    // follow the viewport width even when only a scroll bar appears or goes.
    GridSessions->viewport()->installEventFilter(this);
    right->addWidget(GridSessions, 1);

    auto* panelInfos = new QWidget(panelRight);
    panelInfos->setObjectName(QStringLiteral("PanelInfos"));
    panelInfos->setFixedHeight(160);
    auto* infos = new QGridLayout(panelInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setHorizontalSpacing(10);
    infos->setVerticalSpacing(3);
    DataModule1.GridStats.setColumnStyle(1, true, QColor(0x00, 0x00, 0x80));
    DataModule1.GridStats.setColumnStyle(3, true, QColor(Qt::black));
    GridStats = infoGrid(&DataModule1.GridStats, panelInfos);
    GridStats->setObjectName(QStringLiteral("GridStats"));
    infos->addWidget(panelLabel(QStringLiteral("Statistiques"), panelInfos), 0, 0);
    // The statistics grid spans rows 1 to 4 of the first column, under its caption.
    infos->addWidget(GridStats, 1, 0, 4, 1, Qt::AlignTop);

    EditOptique = readOnlyEdit(panelInfos);
    EditMeteo = readOnlyEdit(panelInfos);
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
    // Rows 0 to 4 of the second column, beside the statistics.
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
    // Row 5 holds the two amounts across both columns; row 4 takes the spare height and column 1
    // the spare width.
    infos->addLayout(amounts, 5, 0, 1, 2);
    infos->setRowStretch(4, 1);
    infos->setColumnStretch(1, 1);
    right->addWidget(panelInfos);
    body->addWidget(panelRight, 1);

    // The left panel shows hints (ShowHint) and the right one the session count.
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setFixedWidth(400);
    StatusPanel1 = new QLabel(this);
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);

    // The data module signals when the title or maintenance alerts change, and the window repaints
    // those parts.
    connect(&DataModule1, &TDataModule1::titleArmeChanged, this, &TMainForm::showTitle);
    connect(&DataModule1, &TDataModule1::entretienAlertsChanged, this, &TMainForm::showAlerts);
    // Clearing the sessions view also empties both amount fields, since they describe sessions
    // that are no longer shown.
    connect(&DataModule1, &TDataModule1::sessionsViewCleared, this, [this] {
        EditMontant->clear();
        EditMontantTotal->clear();
    });
    // Paints the initial title before any weapon is loaded.
    showTitle();
}

// ---------------------------------------------------------------------------------------------
// Life of the window

void TMainForm::FormCreate(const Environment& environment) {
    AppDir = environment.appDir;
    // Hints of every window of the program show in the status bar.
    qApp->installEventFilter(this);

    // Defaults set before Config::read, so a value the configuration file lacks keeps these.
    Settings.SizeNotes = 9;
    Settings.TriSesssionsAsc = true;
    Settings.ConfigFile = environment.configFile;
    Settings.ScriptsDir = QDir(environment.appDir).filePath(QStringLiteral("Scripts"));
    Config::read(Settings);
    // Reset after reading whatever the file holds: at start neither the calculator nor a logbook
    // is open.
    Settings.CalcOpen = false;
    Settings.DataBaseOpen = false;
    setWindowTitle(Texts::Caption);
    // The data folder is resolved against the application folder.
    Settings.DirDatas = Config::resolveDataFolder(Settings.DirDatas, environment.appDir);
    DataModule1.ClearGridArmes();
    DataModule1.ClearSessionsView();
    // The labels are in place: size the two small grids around them.
    fitColumns(GridEntretien, {200, 92});
    fitColumns(GridStats, {205, 105, 205, 105});
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits FormShow to the first showing, so restoring a minimized window does not reopen
    // the logbook.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // The single weapon column fills the viewport width.
    GridArmes->setColumnWidth(0, GridArmes->viewport()->width());
    FormResize();
    if (Settings.DBName.isEmpty() || !QFileInfo(Settings.DBName).isFile())
        return; // nothing to reopen; DBName is kept and written back unchanged
    // The caption names the logbook before the open is tried.
    UpdateCaption();
    if (DataModule1.OpenDataBase(Settings.DBName)) {
        Settings.DataBaseOpen = true;
        LogbookOpened();
    } else {
        // On failure the name is cleared and saved, so the next start does not try the same file
        // again.
        Settings.DataBaseOpen = false;
        Settings.DBName.clear();
        UpdateCaption();
        SaveSettings();
        prompt().error(Texts::OpenError);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // FormClose returns false when the user declines to quit, and the event is then ignored so the
    // window stays open.
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TMainForm::FormClose() {
    // Asks only when the ExitAppli option is set. A refusal leaves the logbook open and changes
    // nothing.
    if (Settings.ExitAppli && !prompt().confirm(Texts::ConfirmQuit))
        return false;
    DataModule1.CloseDataBase();
    Settings.DataBaseOpen = false;
    LogbookClosed();
    return true;
}

void TMainForm::FormDestroy() {
    SaveSettings();
}

// Returns Config::write's result; the callers in this file do not look at it.
bool TMainForm::SaveSettings() {
    return Config::write(Settings);
}

void TMainForm::UpdateCaption() {
    if (Settings.DBName.isEmpty())
        setWindowTitle(Texts::Caption);
    else
        setWindowTitle(Texts::Caption + QStringLiteral(" [") + QFileInfo(Settings.DBName).fileName() + QLatin1Char(']'));
}

void TMainForm::LogbookOpened() {
    // Grid row 1 is the first weapon (row 0 being the title). An empty list selects nothing and
    // loads no sessions.
    DataModule1.LoadGridArmes();
    if (DataModule1.GridArmes.rowCount() > 0) {
        SetCurrentArmeRow(1);
        GridArmesClick();
    }
}

void TMainForm::LogbookClosed() {
    // Empties both grids and the detail fields, so nothing from the closed logbook stays on
    // screen.
    DataModule1.ClearGridArmes();
    DataModule1.ClearSessionsView();
    clearSessionDetails();
}

void TMainForm::UniqueInstance1OtherInstance() {
    // Brings this window forward before telling the user that the program already runs.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    prompt().information(Texts::AlreadyRunning);
}

// ---------------------------------------------------------------------------------------------
// Views

int TMainForm::CurrentArmeRow() const {
    const QModelIndex current = GridArmes->currentIndex();
    // Grid numbering, in which 0 stands for the title row and is also the answer when no row is
    // current. The enabling rules read a value above 0 as "a weapon is selected".
    return current.isValid() ? WeaponsModel::gridRow(current.row()) : 0;
}

int TMainForm::CurrentSessionRow() const {
    const QModelIndex current = GridSessions->currentIndex();
    return current.isValid() ? SessionsModel::gridRow(current.row()) : 0;
}

namespace {
void setCurrentRow(QTableView* view, int modelRow) {
    // A row outside the model clears the selection instead of selecting something else.
    if (modelRow < 0 || modelRow >= view->model()->rowCount()) {
        view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = view->model()->index(modelRow, 0);
    // The whole row becomes selected and current, and the view scrolls so that row is visible.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}
} // namespace

void TMainForm::SetCurrentArmeRow(int gridRow) {
    // Raised only for this call, so the currentRowChanged lambdas skip their handlers for a row
    // set by code.
    settingRow_ = true;
    setCurrentRow(GridArmes, WeaponsModel::modelRow(gridRow));
    settingRow_ = false;
}

void TMainForm::SetCurrentSessionRow(int gridRow) {
    settingRow_ = true;
    setCurrentRow(GridSessions, SessionsModel::modelRow(gridRow));
    settingRow_ = false;
}

void TMainForm::GridArmesClick() {
    // Without a logbook nothing reloads, and the status count stays as it was.
    if (!Settings.DataBaseOpen)
        return;
    const int row = CurrentArmeRow();
    const TIdARM* arm = DataModule1.GridArmes.carrier(WeaponsModel::modelRow(row));
    // A row with no carrier or a key of 0 or less reloads nothing, and only the status count is
    // refreshed.
    if (arm && arm->Id > 0) {
        const TIdARM carrier = *arm; // the loaders below do not touch the weapons list, but be safe
        DataModule1.SetTitleArme(DataModule1.GridArmes.rows()[size_t(WeaponsModel::modelRow(row))].Arme, carrier.Color);
        // Loads the sessions of that weapon for the period chosen in the combo box, sorted
        // ascending or descending as the settings say, measured from today.
        DataModule1.LoadGridSessions(carrier.Id, ComboBoxAffiche->currentIndex(), Settings.TriSesssionsAsc,
                                     Clock::today());
        // The first session becomes current, so its details show at once.
        SetCurrentSessionRow(DataModule1.GridSessions.rowCount() > 0 ? 1 : 0);
        DataModule1.LoadStatsArme(carrier.Id);
        DataModule1.ComputeStatsVue();
        DataModule1.LoadEntretien(carrier.Id, carrier.MaxTirDecuivrant, carrier.MaxTirDecarbonant,
                                  carrier.MaxTirModerateur);
        // Fills the detail fields for the session just made current, or leaves them empty when
        // there is none.
        GridSessionsClick();
    }
    // Counts whatever the sessions grid holds now, even when no weapon was loaded above.
    StatusPanel1->setText(Texts::SessionCount.arg(DataModule1.GridSessions.rowCount()));
}

void TMainForm::clearSessionDetails() {
    EditOptique->clear();
    MemoResultats->clear();
    EditMeteo->clear();
    EditMontant->clear();
    EditMontantTotal->clear();
}

void TMainForm::GridSessionsClick() {
    if (!Settings.DataBaseOpen)
        return;
    // Cleared first, so a title row or an empty grid leaves every detail field blank.
    clearSessionDetails();
    const int modelRow = SessionsModel::modelRow(CurrentSessionRow());
    const SessionsModel::Row* row = DataModule1.GridSessions.row(modelRow);
    if (!row || row->carrier.Id <= 0)
        return;
    EditOptique->setText(row->carrier.Optique);
    MemoResultats->setPlainText(row->carrier.Resultat);
    EditMeteo->setText(row->carrier.Meteo());
    // Show the beginning of a text longer than its field.
    EditOptique->setCursorPosition(0);
    EditMeteo->setCursorPosition(0);
    // Amounts show with two decimals: the current session's amount and the total of all sessions
    // on view.
    EditMontant->setText(Formats::fixed(DataModule1.GridSessions.amount(modelRow), 2));
    EditMontantTotal->setText(Formats::fixed(DataModule1.GridSessions.totalAmount(), 2));
}

void TMainForm::DateEditSearchChange() {
    // Without a logbook or sessions there is nothing to search, and the date change is ignored.
    if (!Settings.DataBaseOpen || DataModule1.GridSessions.rowCount() == 0)
        return;
    const QDate wanted = DateEditSearch->date();
    if (!wanted.isValid()) {
        prompt().plain(Texts::SearchFailed);
        return;
    }
    // findDate returns a model row, or a negative value when no session on view has that date;
    // nothing moves then and no message shows.
    const int found = DataModule1.GridSessions.findDate(wanted);
    if (found < 0)
        return;
    // Converts the model row to grid numbering before selecting, since SetCurrentSessionRow takes
    // grid rows.
    SetCurrentSessionRow(SessionsModel::gridRow(found));
    GridSessionsClick();
}

void TMainForm::showTitle() {
    PanelTitleArme->setText(DataModule1.TitleArme.caption);
    const QColor background = IntToColor(DataModule1.TitleArme.color);
    QPalette p = PanelTitleArme->palette();
    p.setColor(QPalette::Window, background);
    // Dark text on light colours, light text on dark ones, so the name always reads.
    p.setColor(QPalette::WindowText, background.lightness() > 140 ? Qt::black : Qt::white);
    PanelTitleArme->setPalette(p);
}

void TMainForm::showAlerts() {
    // Each alert label is shown exactly when its flag in the data module is set.
    LabelMaxDecuivrant->setVisible(DataModule1.EntretienAlerts.decuivrant);
    LabelMaxDecarbonant->setVisible(DataModule1.EntretienAlerts.decarbonant);
    LabelMaxMDS->setVisible(DataModule1.EntretienAlerts.mds);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

int TMainForm::SessionColumnWidth(int column) const {
    // Documented widths per column; a 0 marks the three flexible columns (1 to 3), for which 0 is
    // returned so FormResize shares out the rest.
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
    // The documented width wins unless the title or the date needs more.
    return qMax(documented[column], needed);
}

void TMainForm::FormResize() {
    int fixedTotal = 0;
    // Fixed columns are set first and added up, because the flexible width is derived from what
    // they leave.
    for (int c = 0; c < SessionsModel::ColumnCount; ++c) {
        const int w = SessionColumnWidth(c);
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
    // The period combo sits 15 pixels from the window's right edge, and its label 5 pixels to its
    // left, centred on it vertically.
    ComboBoxAffiche->move(w - ComboBoxAffiche->width() - 15, ComboBoxAffiche->y());
    LabelAffiche->move(ComboBoxAffiche->x() - LabelAffiche->width() - 5,
                       ComboBoxAffiche->y() + (ComboBoxAffiche->height() - LabelAffiche->height()) / 2);
    // The search date sits 13 pixels from the right edge, with its label placed the same way.
    DateEditSearch->move(w - DateEditSearch->width() - 13, DateEditSearch->y());
    LabelSearchSession->move(DateEditSearch->x() - LabelSearchSession->width() - 5,
                             DateEditSearch->y() + (DateEditSearch->height() - LabelSearchSession->height()) / 2);
    GridArmes->setColumnWidth(0, GridArmes->viewport()->width());
}

// ---------------------------------------------------------------------------------------------
// Hints

void TMainForm::ShowHint(const QString& hint) {
    // Only the text after the first '|' shows, so "Open|Open a logbook" shows "Open a logbook". A
    // hint with no bar shows whole, and an empty hint clears the panel.
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    StatusPanel0->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // Enter reaches this filter for widgets of every window, because the filter sits on the
        // application.
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // The hint of the control under the pointer, or of the nearest parent that has one.
            QString hint;
            // The walk stops at the first nonempty tool tip or at the widget's window, so hints
            // never come from another window.
            for (QWidget* w = widget; w && hint.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
                hint = w->toolTip();
            ShowHint(hint);
        }
        break;
    case QEvent::StatusTip:
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        // True only for this window's own status tips, so its status bar shows nothing but the
        // hint panels. Other windows still receive theirs.
        return watched == this; // our own status bar shows nothing else
    case QEvent::Resize:
        // Only the sessions viewport's size matters, because the flexible session columns depend
        // on it.
        if (watched == GridSessions->viewport())
            FormResize();
        break;
    default: break;
    }
    // Every event is passed on, even the ones handled above.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Enabling rules

void TMainForm::MenuFilesClick() {
    // Each rule runs from its menu's aboutToShow, so it reflects the state at the moment the menu
    // opens.
    MenuSaveDataBase->setEnabled(Settings.DataBaseOpen);
    MenuCompactDataBase->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuEditionClick() {
    MenuReplaceValue->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuArmesClick() {
    MenuAddArme->setEnabled(Settings.DataBaseOpen);
    // A weapon must be current as well as a logbook open, since CurrentArmeRow returns 0 for none.
    const bool selected = Settings.DataBaseOpen && CurrentArmeRow() > 0;
    MenuEditArme->setEnabled(selected);
    MenuIDelArme->setEnabled(selected);
}

void TMainForm::MenuSessionClick() {
    MenuAddSession->setEnabled(Settings.DataBaseOpen);
    // Same rule for sessions: adding needs a logbook, while editing and deleting also need a
    // current session.
    const bool selected = Settings.DataBaseOpen && CurrentSessionRow() > 0;
    MenuEditSession->setEnabled(selected);
    MenuDellSession->setEnabled(selected);
}

void TMainForm::MenuOpticClick() {
    MenuShowOptics->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuEpreuvesClick() {
    MenuShowEpreuve->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuMunitionsClick() {
    MenuShowMunitions->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuStandsClick() {
    MenuShowStands->setEnabled(Settings.DataBaseOpen);
}

void TMainForm::MenuOutilsClick() {
    // Greys the calculator while one is open; this state comes from Settings.CalcOpen, which
    // FormCreate resets to false.
    ActionShowCalc->setEnabled(!Settings.CalcOpen);
}

void TMainForm::PopupMenuGridArmePopup() {
    // The popups test only the current row; the commands return by themselves when no logbook is
    // open.
    const bool selected = CurrentArmeRow() > 0;
    PopupMenuEditArme->setEnabled(selected);
    PopupMenuDellArme->setEnabled(selected);
}

void TMainForm::PopupMenuSessionsPopup() {
    const bool selected = CurrentSessionRow() > 0;
    PopupMenuEditSession->setEnabled(selected);
    PopupMenuDellSession->setEnabled(selected);
    PopupMenuReplacevalue->setEnabled(selected);
}

// ---------------------------------------------------------------------------------------------
// Commands whose windows are built elsewhere. Each one that touches the logbook checks it first.

Seam::FileRequest TMainForm::fileRequest(const QString& title, const QString& proposedName) const {
    // Every logbook file dialog starts in the data folder, filters .db files and uses db as the
    // default suffix.
    return {title, Settings.DirDatas, Texts::FileFilter, Texts::FileSuffix, proposedName};
}

bool TMainForm::OpenAndShow() {
    // Opens the file named by Settings.DBName. On success the name is saved, the old views are
    // emptied and the first weapon, if any, is shown.
    if (DataModule1.OpenDataBase(Settings.DBName)) {
        Settings.DataBaseOpen = true;
        UpdateCaption();
        SaveSettings();
        DataModule1.ClearSessionsView();
        clearSessionDetails();
        DataModule1.LoadGridArmes();
        if (DataModule1.GridArmes.rowCount() > 0) {
            SetCurrentArmeRow(1);
            GridArmesClick();
        } else {
            // With no weapon, no GridArmesClick runs, so the count is set to 0 here.
            StatusPanel1->setText(Texts::SessionCount.arg(0));
        }
        return true;
    }
    // On failure the name is cleared and saved, so the next start does not retry this file, and
    // false is returned.
    Settings.DataBaseOpen = false;
    Settings.DBName.clear();
    UpdateCaption();
    SaveSettings();
    prompt().error(Texts::OpenError);
    return false;
}

void TMainForm::closeLogbookAndViews() {
    // Closes the logbook and empties every view, including the status count.
    DataModule1.CloseDataBase();
    Settings.DataBaseOpen = false;
    DataModule1.ClearGridArmes();
    DataModule1.ClearSessionsView();
    clearSessionDetails();
    StatusPanel1->clear();
}

void TMainForm::ActionNewDataBaseExecute() {
    const QString templateFile = QDir(Settings.ScriptsDir).filePath(Texts::TemplateName);
    // The template is checked before any dialog, so a missing template stops the command at once.
    if (!QFileInfo(templateFile).isFile()) {
        prompt().error(Texts::TemplateMissing);
        return;
    }
    const QString chosen = seam().saveFileName(this, fileRequest(Texts::NewTitle));
    if (chosen.isEmpty())
        return;
    // An existing file is refused rather than overwritten; the user has to choose another name.
    if (QFileInfo::exists(chosen)) {
        prompt().warning(Texts::NewExists.arg(QFileInfo(chosen).fileName()));
        return;
    }
    // The open logbook is closed before anything else changes.
    closeLogbookAndViews();
    // The new path is saved before the copy, so if the copy fails DBName still names this path;
    // FormShow then finds no file at the next start and opens nothing.
    Settings.DBName = chosen;
    SaveSettings();
    // The copy goes through a temporary file: a failure leaves nothing at the chosen path.
    if (!CopyDataBaseFile(templateFile, chosen)) {
        prompt().error(Texts::TemplateCopyFailed);
        return;
    }
    // OpenAndShow has already reported the failure; the connection is closed here as well.
    if (!OpenAndShow())
        DataModule1.CloseDataBase();
}

void TMainForm::ActionOpenDatabaseExecute() {
    const QString chosen = seam().openFileName(this, fileRequest(Texts::OpenTitle));
    if (chosen.isEmpty())
        return;
    // OpenAndShow reads the path from Settings.DBName, and clears it again if the open fails.
    Settings.DBName = chosen;
    if (!OpenAndShow()) {
        // On failure the views are emptied, so they no longer show the logbook that was open
        // before.
        DataModule1.ClearGridArmes();
        DataModule1.ClearSessionsView();
        clearSessionDetails();
        StatusPanel1->clear();
    }
}

void TMainForm::ActionSaveDataBaseExecute() {
    if (!Settings.DataBaseOpen)
        return;
    // The proposed name is today's date as ddMMyyyy, a dash, then the logbook's file name, for
    // example "ddMMyyyy-tir.db" with today's digits.
    const QString proposed =
        Clock::today().toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') + QFileInfo(Settings.DBName).fileName();
    const QString chosen = seam().saveFileName(this, fileRequest(Texts::SaveTitle, proposed));
    if (chosen.isEmpty())
        return;
    // Copying the open file onto itself would empty it: refused under any spelling.
    if (chosen.compare(Settings.DBName, Qt::CaseInsensitive) == 0 || IsSameFile(chosen, Settings.DBName)) {
        prompt().warning(Texts::SameFile);
        return;
    }
    // Copying over another existing file needs the user's consent.
    if (QFileInfo::exists(chosen) && !prompt().confirm(Texts::SaveExists.arg(QFileInfo(chosen).fileName())))
        return;

    // The copy is taken with the connection closed, so it is a complete file.
    if (DataModule1.isOpen()) {
        DataModule1.CloseDataBase();
        Settings.DataBaseOpen = false;
    }
    // The result of the copy is reported either way, and the logbook is reopened afterwards in
    // both cases.
    if (CopyDataBaseFile(Settings.DBName, chosen))
        prompt().information(Texts::SaveDone);
    else
        prompt().error(Texts::SaveFailed);

    // Reopening the same file leaves the views as they were, since they already show its content.
    if (DataModule1.OpenDataBase(Settings.DBName)) {
        Settings.DataBaseOpen = true;
        UpdateCaption();
        return;
    }
    // When the reopen fails, the name is cleared and saved, so the next start does not retry this
    // file.
    Settings.DBName.clear();
    Settings.DataBaseOpen = false;
    UpdateCaption();
    SaveSettings();
    // The views would otherwise go on showing a logbook that is no longer open.
    DataModule1.ClearGridArmes();
    DataModule1.ClearSessionsView();
    clearSessionDetails();
    StatusPanel1->clear();
    prompt().error(Texts::ReconnectFailed);
}

void TMainForm::ActionCompactDataBaseExecute() {
    if (!Settings.DataBaseOpen)
        return;
    // Only the outcome is reported, with a plain message either way.
    if (DataModule1.CompactDataBase())
        prompt().plain(Texts::CompactDone);
    else
        prompt().plain(Texts::CompactFailed);
}
void TMainForm::ActionAboutExecute() {
    // The about window gets the application folder.
    TFormAbout about(AppDir, this);
    seam().exec(about);
}
void TMainForm::ActionShowCalcExecute() {
    // Only one calculator at a time; this rests on Settings.CalcOpen, which the calculator
    // receives along with the other settings.
    if (Settings.CalcOpen)
        return;
    // Modeless, owned by this window: it stays above it and closes with it.
    auto* calc = new TFormCalc(Settings, this);
    calc->show();
}
void TMainForm::ActionAddArmeExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const TIdARM* current = DataModule1.GridArmes.carrier(WeaponsModel::modelRow(CurrentArmeRow()));
    // The key of the weapon on view before the add, or -1 when there is none. It is kept as a
    // number because LoadGridArmes replaces the rows the pointer points into.
    const int previous = current ? current->Id : -1;
    WeaponRecord weapon;
    {
        TFormArm editor(TFormArm::Mode::Add, this);
        editor.setWindowTitle(TFormArm::AddCaption());
        // A new weapon starts with today as its purchase date.
        editor.DateEditAchat->setDate(Clock::today());
        // The editor refuses OK on an invalid entry; the check only guards another way of closing it.
        if (seam().exec(editor) != QDialog::Accepted || !editor.CheckEntry())
            return;
        weapon = editor.Entry();
    }
    // The insert runs through the data module's Write, with this text as the prefix of its error
    // message.
    DataModule1.Write(TDataModule1::WriteKind::Insert, QStringLiteral("Erreur insertion arme : "),
                      [&](Query& query) { weapon.Insert(query); });
    DataModule1.LoadGridArmes();
    int key = -1;
    // GetLastId gives the key of the last row inserted into T_ARMES, and findKey its model row.
    // The fallbacks are the previous weapon, then the first row, then nothing.
    int row = DataModule1.GetLastId(key, QStringLiteral("T_ARMES")) ? DataModule1.GridArmes.findKey(key) : -1;
    // No new row (the insert failed): the weapon shown before stays shown, so that the sessions on
    // view always belong to the selected weapon.
    if (row < 0)
        row = DataModule1.GridArmes.findKey(previous);
    if (row < 0 && DataModule1.GridArmes.rowCount() > 0)
        row = 0;
    if (row >= 0) {
        // findKey gives a model row, converted to grid numbering for SetCurrentArmeRow.
        SetCurrentArmeRow(WeaponsModel::gridRow(row));
        GridArmesClick();
    }
}
void TMainForm::ActionEditArmeExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const TIdARM* arm = DataModule1.GridArmes.carrier(WeaponsModel::modelRow(CurrentArmeRow()));
    if (!arm || arm->Id <= 0)
        return;
    // The key is copied because LoadGridArmes below replaces the rows that arm points into.
    const int key = arm->Id;
    // The weapon is read afresh from the logbook, so the editor starts from what is stored, not
    // from the grid's copy.
    const std::optional<WeaponRecord> stored = WeaponRecord::Read(DataModule1.SQLQuery1, key);
    if (!stored) {
        // The weapon vanished meanwhile: show the list as the logbook holds it now.
        DataModule1.LoadGridArmes();
        if (DataModule1.GridArmes.rowCount() > 0) {
            SetCurrentArmeRow(1);
        } else {
            DataModule1.ClearSessionsView();
            clearSessionDetails();
        }
        GridArmesClick();
        return;
    }
    WeaponRecord weapon;
    {
        // The editor gets the stored weapon; the block destroys it before the list reloads.
        TFormArm editor(TFormArm::Mode::Edit, this);
        editor.setWindowTitle(TFormArm::EditCaption());
        editor.SetWeapon(*stored);
        if (seam().exec(editor) != QDialog::Accepted || !editor.CheckEntry())
            return;
        weapon = editor.Entry();
    }
    DataModule1.Write(TDataModule1::WriteKind::Update, QStringLiteral("Erreur modification de l'arme : "),
                      [&](Query& query) { weapon.Update(query, key); });
    DataModule1.LoadGridArmes();
    // The edited weapon is found again by key. If it is missing, no row is selected and the
    // sessions on view stay as they were.
    const int row = DataModule1.GridArmes.findKey(key);
    if (row >= 0) {
        SetCurrentArmeRow(WeaponsModel::gridRow(row));
        GridArmesClick();
    }
}
void TMainForm::ActionDellArmeExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const int modelRow = WeaponsModel::modelRow(CurrentArmeRow());
    const TIdARM* arm = DataModule1.GridArmes.carrier(modelRow);
    if (!arm || arm->Id <= 0)
        return;
    const int key = arm->Id;
    // The name is read before the delete, for the confirmation text.
    const QString name = DataModule1.GridArmes.rows()[size_t(modelRow)].Arme;
    if (!prompt().confirm(
            QStringLiteral("La suppression d'une arme entraine la suppression de toutes les données "
                           "associées à cette arme ainsi que toutes les séances réalisées avec "
                           "celle-ci !\r\nEtes-vous sûr(e) de vouloir supprimer l'arme : ") +
            name + QStringLiteral(" ?")))
        return;
    // Deleting the weapon deletes everything tied to it, as the confirmation text warns.
    DataModule1.Write(TDataModule1::WriteKind::Delete, QStringLiteral("Erreur de suppression de l'arme : "),
                      [&](Query& query) { WeaponRecord::Delete(query, key); });
    DataModule1.LoadGridArmes();
    // After a delete the first weapon becomes current. With none left, the sessions view and
    // details are emptied first.
    if (DataModule1.GridArmes.rowCount() > 0) {
        SetCurrentArmeRow(1);
    } else {
        DataModule1.ClearSessionsView();
        clearSessionDetails();
    }
    GridArmesClick(); // with no weapon left, only the session count of the status bar
}
namespace {
// Opens, modally, a window that works on the open logbook; without a logbook, nothing opens.
template <typename Window, typename... Args> void execOnLogbook(TMainForm* form, Args&... args) {
    if (!form->Settings.DataBaseOpen)
        return;
    Window window(args..., form);
    // Modal, so the window lives only for this call.
    seam().exec(window);
}
} // namespace

void TMainForm::ActionShowOpticExecute() {
    execOnLogbook<TFormOptic>(this, DataModule1);
}
void TMainForm::ActionShowEpreuvesExecute() {
    execOnLogbook<TFormEpreuves>(this, DataModule1);
}
void TMainForm::ActionShowMunitionsExecute() {
    execOnLogbook<TFormMunitions>(this, DataModule1);
}
void TMainForm::ActionShowStandsExecute() {
    execOnLogbook<TFormStands>(this, DataModule1);
}
void TMainForm::ActionAddSessionExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const int armRow = WeaponsModel::modelRow(CurrentArmeRow());
    // A session is always added to the current weapon; with none selected the command does
    // nothing.
    const TIdARM* arm = DataModule1.GridArmes.carrier(armRow);
    if (!arm || arm->Id <= 0)
        return;
    SessionRecord session;
    {
        TFormAddSessions editor(DataModule1, this);
        editor.setWindowTitle(TFormAddSessions::AddCaption());
        // The editor shows the weapon's name and colour, as the main title does.
        editor.SetTitleArm(DataModule1.GridArmes.rows()[size_t(armRow)].Arme, arm->Color);
        if (seam().exec(editor) != QDialog::Accepted || !editor.CheckEntry())
            return;
        session = editor.Entry();
    }
    // The weapon is set after the editor closes, so the session belongs to the weapon current when
    // the command began.
    session.idarme = arm->Id;
    DataModule1.Write(TDataModule1::WriteKind::Insert, QStringLiteral("Erreur insertion de la Session : "),
                      [&](Query& query) { session.Insert(query); });
    // Reloads the weapon's sessions, so the new session can be found in the grid.
    GridArmesClick();
    int key = -1;
    if (DataModule1.GetLastId(key, QStringLiteral("T_SESSIONS"))) {
        // A session dated outside the period on view has no row: then no row is current.
        const int row = DataModule1.GridSessions.findKey(key);
        SetCurrentSessionRow(row >= 0 ? SessionsModel::gridRow(row) : 0);
        GridSessionsClick();
    }
}
void TMainForm::ActionEditSessionExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const int armRow = WeaponsModel::modelRow(CurrentArmeRow());
    const TIdARM* arm = DataModule1.GridArmes.carrier(armRow);
    if (!arm || arm->Id <= 0)
        return;
    // Editing needs both a current weapon and a current session.
    const SessionsModel::Row* current =
        DataModule1.GridSessions.row(SessionsModel::modelRow(CurrentSessionRow()));
    if (!current || current->carrier.Id <= 0)
        return;
    const int key = current->carrier.Id;
    // The session is read afresh from the logbook, so the editor starts from what is stored.
    const std::optional<SessionRecord> stored = SessionRecord::Read(DataModule1.SQLQuery1, key);
    if (!stored) {
        // The session vanished meanwhile: show what the logbook holds now.
        GridArmesClick();
        return;
    }
    SessionRecord session;
    {
        TFormAddSessions editor(DataModule1, this);
        editor.setWindowTitle(TFormAddSessions::EditCaption());
        editor.SetTitleArm(DataModule1.GridArmes.rows()[size_t(armRow)].Arme, arm->Color);
        editor.SetSession(*stored);
        if (seam().exec(editor) != QDialog::Accepted || !editor.CheckEntry())
            return;
        session = editor.Entry();
    }
    // The update leaves F_idarme alone: the session stays with its weapon.
    DataModule1.Write(TDataModule1::WriteKind::Update, QStringLiteral("Erreur modification de la Session : "),
                      [&](Query& query) { session.Update(query, key); });
    // Reloads the sessions, since the edit may change a session's date and so its place or its
    // presence in the period.
    GridArmesClick();
    // A session no longer on view has no row, so the first session, made current by
    // GridArmesClick, stays current.
    const int row = DataModule1.GridSessions.findKey(key);
    if (row >= 0) {
        SetCurrentSessionRow(SessionsModel::gridRow(row));
        GridSessionsClick();
    }
}
void TMainForm::ActionDellSessionExecute() {
    if (!Settings.DataBaseOpen)
        return;
    const int modelRow = SessionsModel::modelRow(CurrentSessionRow());
    const SessionsModel::Row* current = DataModule1.GridSessions.row(modelRow);
    if (!current || current->carrier.Id <= 0)
        return;
    const int key = current->carrier.Id;
    // The date is read from the grid before the delete, for the confirmation text.
    const QString date = DataModule1.GridSessions.text(modelRow, SessionsModel::Date);
    if (!prompt().confirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer la session du ") + date +
                          QStringLiteral(" ?")))
        return;
    DataModule1.Write(TDataModule1::WriteKind::Delete,
                      QStringLiteral("Erreur de suppression de la Session : "),
                      [&](Query& query) { SessionRecord::Delete(query, key); });
    // Reloads the weapon's sessions; the first remaining one becomes current.
    GridArmesClick();
}
void TMainForm::ActionHelpExecute() {
    // The manual is looked up from the application folder.
    Documentation::OpenManual(AppDir);
}
void TMainForm::ActionShowOptionsExecute() {
    TFormOptions options(Settings, this);
    // Options change only on OK; a cancelled dialog leaves Settings untouched.
    if (seam().exec(options) != QDialog::Accepted)
        return;
    options.ApplyTo(Settings);
    // Confirmed options are kept at once, not only at exit.
    SaveSettings();
}
void TMainForm::ActionShowNotesExecute() {
    // The notepad also gets the settings, and it opens only with a logbook.
    execOnLogbook<TFormBlocNotes>(this, DataModule1, Settings);
}
void TMainForm::ActionReplaceValueExecute() {
    if (!Settings.DataBaseOpen)
        return;
    // The selection is one block of whole rows (grid rows, the title being row 0).
    int top = 0;
    int bottom = -1;
    for (const QModelIndex& index : GridSessions->selectionModel()->selectedRows()) {
        const int gridRow = SessionsModel::gridRow(index.row());
        // The first row sets top; after that the smallest and largest grid rows are kept. Rows 3,
        // 4 and 5 give top 3 and bottom 5, so three sessions.
        top = top < 1 ? gridRow : qMin(top, gridRow);
        bottom = qMax(bottom, gridRow);
    }
    // top stays 0 when nothing is selected, and the command stops without a message.
    if (top < 1)
        return;
    // A single-row block is refused and sent to the session editor instead.
    if (bottom - top + 1 < 2) {
        prompt().information(
            QStringLiteral("La sélection des sessions à modifier doit être > à 2.\r\nPour modifier "
                           "une seule session, utilisez la fonction \"Modifier une session\""));
        return;
    }
    // The current grid row is remembered, because GridArmesClick below makes the first session
    // current.
    const int remembered = CurrentSessionRow();
    TFormReplaceValue dialog(DataModule1, this);
    if (seam().exec(dialog) != QDialog::Accepted)
        return;
    // The column to change follows the tab open in the dialog, and the value is the key chosen on
    // that tab.
    const QString column = ReplaceValue::ColumnOfTab(dialog.ActiveTab());
    const int value = dialog.SelectedKey();
    // -1 means no value was chosen, and nothing is written.
    if (value == -1) {
        prompt().plain(TFormReplaceValue::NoValue());
        return;
    }
    // All the rows or none: an error rolls the whole run back and goes on to the top-level handler.
    DataModule1.Write(TDataModule1::WriteKind::Batch, QString(), [&](Query& query) {
        for (int gridRow = top; gridRow <= bottom; ++gridRow) {
            // A row with no session key gives -1 and is skipped; the other rows in the block are
            // still changed.
            const int session = ReplaceValue::SessionKeyOfRow(DataModule1.GridSessions, gridRow);
            if (session != -1)
                ReplaceValue::ReplaceSessionColumn(query, column, value, session);
        }
    });
    GridArmesClick();
    // The remembered row is restored only when it is below gridRow(rowCount), the grid row that
    // would follow the last model row after the reload.
    if (remembered < SessionsModel::gridRow(DataModule1.GridSessions.rowCount()))
        SetCurrentSessionRow(remembered);
    GridSessionsClick();
}
