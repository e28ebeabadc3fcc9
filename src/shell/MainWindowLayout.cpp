// SPDX-License-Identifier: GPL-3.0-or-later
// The building of the main window's panels: the weapons and the sessions, with the status bar.
// Its actions, menus and tool bar are built in MainWindowActions.cpp.
#include "MainWindow.h"
#include "shell/SessionsGuide.h"

#include "data/Logbook.h"
#include "register/ReminderStrip.h"
#include "scores/SessionTargets.h"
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

// Builds the main window's central area: a fixed-width dark column with the weapons grid over the
// maintenance panel and its three alerts, and a stretching side with the weapon title, the
// sessions grid with its guide, and a details panel beneath. buildPanels creates the central
// widget, calls the two column builders and buildStatusBar, then connects the LogbookViews signals
// to the window. Every grid shows a model held by views_, and both current-row handlers do nothing
// while settingRow_ is set, so code that moves a current row itself does not fire the show
// methods. fitInfoGrids sizes the two small grids from the labels their models hold at the time of
// the call.
const QColor kDarkGrey(0x5C, 0x5C, 0x5C);

// A plain QWidget paints no background of its own, so the palette colour only shows once auto fill
// is on.
void setBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The text colour comes from the palette rather than a style sheet, so the label stays readable on
// the dark grey panels.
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
    // The width is measured with the bold font the style sheet uses, plus 8 pixels of margin: a
    // text 100 pixels wide in bold gives 108, while one 80 wide keeps the 95.
    label->setFixedSize(qMax(95, QFontMetrics(bold).horizontalAdvance(text) + 8), 18);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: #FF0000; color: white; font-weight: bold; }"));
    // Each alert keeps its own place: a hidden one leaves its gap rather than letting the next slide in.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    // Alerts start hidden and only appear when other code shows them.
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
    // Row height 20 must match the 20 used for the fixed height below, or the fourth row is cut or
    // a gap is left.
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setGridStyle(Qt::DotLine);
    view->setAlternatingRowColors(true);
    // Display only: no editing, no selection and no keyboard focus.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four rows of 20 plus the frame on both sides, so exactly four rows fit with no scroll bars;
    // rows past the fourth are not shown.
    view->setFixedHeight(4 * 20 + 2 * view->frameWidth());
    return view;
}

// Column widths of a small grid: the documented widths, widened where this desktop's font needs
// more room for the labels the grid holds.
void fitColumns(QTableView* view, const QList<int>& widths) {
    // The view must already have a model.
    const QAbstractItemModel* model = view->model();
    int total = 2 * view->frameWidth();
    // Only the first widths.size() columns are set and counted; any further column keeps its
    // default width and is left out of the total.
    for (int c = 0; c < widths.size(); ++c) {
        int width = widths.at(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QVariant font = model->data(index, Qt::FontRole);
            // A cell's own font from the model is used when it gives one, so a bold column is
            // measured bold.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            // Ten pixels of room beside the text: a documented 200 with a label 230 wide becomes
            // 240; with no rows the documented width stays.
            width = qMax(width, metrics.horizontalAdvance(model->data(index).toString()) + 10);
        }
        view->setColumnWidth(c, width);
        total += width;
    }
    // Fixed to the sum of the columns and both frame edges, so the grid neither stretches nor
    // shows empty space right of its last column.
    view->setFixedWidth(total);
}

// Shows text the user can select but not type into.
QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    // No margins or spacing, so the tool bar panel, the strip and the body meet edge to edge.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // toolBarPanel_ must already be built when this runs.
    outer->addWidget(toolBarPanel_);
    // Hidden, the band takes no room: the panels under it keep their places.
    reminderStrip_ = new ReminderStrip(central);
    connect(reminderStrip_, &ReminderStrip::registerRequested, this, &MainWindow::showRegister);
    outer->addWidget(reminderStrip_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // Stretch 1 gives the body every pixel of height the tool bar panel and strip leave.
    outer->addLayout(body, 1);
    setCentralWidget(central);
    body->addWidget(buildWeaponsColumn(central));
    // The weapons column is fixed at 320 pixels, so the sessions side, with stretch 1, takes all
    // the remaining width.
    body->addWidget(buildSessionsSide(central), 1);
    buildStatusBar();

    // The seal is handed to the sessions model, which draws it; the icon size of the sessions view
    // is set in buildSessionsSide.
    views_.sessions().setControlSeal(Icons::get("sceau"));
    connect(&views_, &LogbookViews::weaponTitleChanged, this, &MainWindow::showWeaponTitle);
    connect(&views_, &LogbookViews::maintenanceAlertsChanged, this, &MainWindow::showMaintenanceAlerts);
    // The two amount fields belong to the window, not to a model, so they have to be emptied here
    // when the sessions view is cleared.
    connect(&views_, &LogbookViews::sessionsViewCleared, this, [this] {
        sessionAmountEdit_->clear();
        totalAmountEdit_->clear();
    });
    // Called once so the title matches the current state before any weaponTitleChanged arrives.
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
    weaponsView_->setModel(&views_.weapons());
    useGridFont(weaponsView_);
    weaponsView_->verticalHeader()->hide();
    // Fixed rows of 30 pixels; the user cannot resize them.
    weaponsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    weaponsView_->verticalHeader()->setDefaultSectionSize(30);
    // The last column fills whatever the 320-pixel column leaves.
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
        // Skipped while settingRow_ is set, so rows moved by code do not rebuild the sessions
        // view.
        if (!settingRow_)
            showSessionsOfCurrentWeapon();
    });
    // A click on the weapon already current rebuilds its view too, so that a new sort order or a
    // catalog name changed meanwhile shows at once; a click on another row is already served by
    // the change of the current row.
    connect(weaponsView_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Compared with the row recorded at the press, not the current row: by the time of the
        // click the current row already is the clicked row, so only a row that was current before
        // the press counts as a repeat.
        if (index.row() == weaponRowAtPress_)
            showSessionsOfCurrentWeapon();
    });
    connect(weaponsView_, &QAbstractItemView::doubleClicked, this, [this] { editWeapon(); });
    left->addWidget(weaponsView_, 1);

    auto* maintenancePanel = new QWidget(leftPanel);
    maintenancePanel->setObjectName(QStringLiteral("PanelEntretien"));
    // The same 160 pixels as the details panel, so the two lower panels have one height.
    maintenancePanel->setFixedHeight(160);
    auto* maintenanceLayout = new QVBoxLayout(maintenancePanel);
    maintenanceLayout->setContentsMargins(0, 0, 0, 0);
    maintenanceLayout->setSpacing(4);
    maintenanceLayout->addWidget(panelLabel(Text::Maintenance, maintenancePanel));
    // The bold dark red style of column 1 is set on the model before the grid that shows it is
    // made.
    views_.maintenance().setColumnStyle(1, true, QColor(0x80, 0x00, 0x00));
    maintenanceView_ = infoGrid(&views_.maintenance(), maintenancePanel);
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
    // The stretch keeps the three alerts packed to the left.
    alerts->addStretch(1);
    auto* alertRow = new QWidget(maintenancePanel);
    alertRow->setFixedHeight(18);
    alertRow->setLayout(alerts);
    // No margins, so the 18-pixel alerts fill the 18-pixel row exactly.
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
    // The weapon's make and model, as typed.
    weaponTitle_->setTextFormat(Qt::PlainText);
    // Fixed at 40 pixels so a 16-point bold title keeps its room whatever the grid below it needs.
    weaponTitle_->setFixedHeight(40);
    weaponTitle_->setAlignment(Qt::AlignCenter);
    // Without auto fill, a Window colour set in the title's palette would not paint behind its
    // text.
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
    sessionsView_->setModel(&views_.sessions());
    useGridFont(sessionsView_);
    sessionsView_->verticalHeader()->hide();
    sessionsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of 25 pixels, a little taller than the 14-pixel seal.
    sessionsView_->verticalHeader()->setDefaultSectionSize(25);
    sessionsView_->horizontalHeader()->setHighlightSections(false);
    // Columns can be resized by the user; none is stretched.
    sessionsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sessionsView_->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #A0A0A0; font-weight: bold; padding: 2px; border: 0; "
        "border-right: 1px solid #808080; }"));
    sessionsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A selection is always one block of adjacent rows.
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
        // Same settingRow_ guard as the weapons grid, so code that moves the session row does not
        // reload the details.
        if (!settingRow_)
            showCurrentSessionDetails();
    });
    connect(sessionsView_, &QAbstractItemView::doubleClicked, this, [this] { editSession(); });
    // The viewport's events go to MainWindow::eventFilter.
    sessionsView_->viewport()->installEventFilter(this);
    right->addWidget(sessionsView_, 1);

    // When the view has nothing to show, its middle says what to do; nothing else moves.
    sessionsGuide_ = new SessionsGuide(sessionsView_->viewport());
    // The layout belongs to the viewport, so the guide stays centred over the cells whatever the
    // view's size.
    auto* guideLayout = new QVBoxLayout(sessionsView_->viewport());
    guideLayout->addWidget(sessionsGuide_, 0, Qt::AlignCenter);
    connect(sessionsGuide_, &SessionsGuide::newLogbookRequested, this, &MainWindow::newLogbook);
    connect(sessionsGuide_, &SessionsGuide::openLogbookRequested, this, &MainWindow::openLogbook);
    connect(sessionsGuide_, &SessionsGuide::demoLogbookRequested, this, &MainWindow::openDemoLogbook);
    // The guide depends on both models, so each of them triggers an update on a reset and on rows
    // added or removed; a change to data alone does not.
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&views_.weapons()),
                                      static_cast<QAbstractItemModel*>(&views_.sessions())}) {
        connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::updateSessionsGuide);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MainWindow::updateSessionsGuide);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MainWindow::updateSessionsGuide);
    }

    auto* detailsPanel = new QWidget(rightPanel);
    detailsPanel->setObjectName(QStringLiteral("PanelInfos"));
    detailsPanel->setFixedHeight(160);
    // Column 0 holds the statistics, column 1 the optic, weather and results, column 2 the
    // targets; row 5 holds the amounts.
    auto* detailsLayout = new QGridLayout(detailsPanel);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setHorizontalSpacing(10);
    detailsLayout->setVerticalSpacing(3);
    views_.statistics().setColumnStyle(1, true, QColor(0x00, 0x00, 0x80));
    views_.statistics().setColumnStyle(3, true, QColor(Qt::black));
    statisticsView_ = infoGrid(&views_.statistics(), detailsPanel);
    statisticsView_->setObjectName(QStringLiteral("GridStats"));
    detailsLayout->addWidget(panelLabel(Text::Statistics, detailsPanel), 0, 0);
    // The statistics span rows 1 to 4, under their caption in row 0, aligned to the top.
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
    // The session's score and targets, at the right end; hidden when it has none.
    sessionTargets_ = new SessionTargets(logbook_, detailsPanel);
    // The targets span all six rows, so the amounts row below only covers columns 0 and 1.
    detailsLayout->addWidget(sessionTargets_, 0, 2, 6, 1);

    sessionAmountEdit_ = readOnlyEdit(detailsPanel);
    sessionAmountEdit_->setObjectName(QStringLiteral("EditMontant"));
    // Both amount fields are fixed at 110 pixels and right aligned, so figures line up on their
    // last digit.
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
    // Row 4 takes the spare height, keeping the statistics and amounts at their places.
    detailsLayout->setRowStretch(4, 1);
    // Column 1 takes the spare width, so the optic, weather and results lines grow with the
    // window.
    detailsLayout->setColumnStretch(1, 1);
    right->addWidget(detailsPanel);
    return rightPanel;
}

void MainWindow::buildStatusBar() {
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("StatusPanel0"));
    // The hint keeps a fixed 400 pixels; the session count, with stretch 1, takes the rest of the
    // bar.
    hintLabel_->setFixedWidth(400);
    sessionCountLabel_ = new QLabel(this);
    sessionCountLabel_->setObjectName(QStringLiteral("StatusPanel1"));
    statusBar()->addWidget(hintLabel_);
    statusBar()->addWidget(sessionCountLabel_, 1);
}

void MainWindow::fitInfoGrids() {
    // One width per column: two for the maintenance grid, four for the statistics grid. Widths
    // only grow to fit the labels present now, so this is of use once the models are filled; the
    // statistics grid is then at least 620 pixels plus its frame.
    fitColumns(maintenanceView_, {200, 92});
    fitColumns(statisticsView_, {205, 105, 205, 105});
}
