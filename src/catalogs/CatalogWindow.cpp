#include "CatalogWindow.h"

#include "CatalogEditor.h"
#include "CatalogModel.h"
#include "CatalogRecords.h"
#include "data/Logbook.h"
#include "widgets/ElidedHeader.h"
#include "widgets/Icons.h"
#include "widgets/MultiLineDelegate.h"
#include "widgets/Seam.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ToolBarHeight = 38;
constexpr int SpeedButtonSize = 32;
constexpr int BottomBandHeight = 53;
constexpr int ToolBarCaptionPixels = 13;
constexpr int TitlePadding = 4;

QToolButton* speedButton(QWidget* parent, const QString& name, int x, const char* icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, (ToolBarHeight - SpeedButtonSize) / 2, SpeedButtonSize, SpeedButtonSize);
    button->setIcon(Icons::get(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Repainting of a list is suspended while it is refilled, and resumed whatever happens.
class FrozenUpdates {
public:
    explicit FrozenUpdates(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
    ~FrozenUpdates() { widget_->setUpdatesEnabled(true); }
    FrozenUpdates(const FrozenUpdates&) = delete;
    FrozenUpdates& operator=(const FrozenUpdates&) = delete;

private:
    QWidget* widget_;
};

} // namespace

CatalogWindow::CatalogWindow(Logbook& dataModule, const CatalogWindowDef& def, QWidget* parent)
    : QDialog(parent), dm_(dataModule), def_(def) {
    setObjectName(QLatin1String(def_.windowName));
    setWindowTitle(def_.caption);
    setFixedSize(def_.client);

    // Actions: F2 adds, F3 edits, F4 deletes, whatever the pop-up menu shows.
    const QKeySequence keys[3] = {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F3),
                                  QKeySequence(Qt::Key_F4)};
    QAction** actions[3] = {&ActionAdd, &ActionEdit, &ActionDell};
    void (CatalogWindow::*handlers[3])() = {&CatalogWindow::addEntry, &CatalogWindow::editEntry,
                                           &CatalogWindow::deleteEntry};
    for (int i = 0; i < 3; ++i) {
        auto* a = new QAction(def_.actionCaptions[i], this);
        a->setObjectName(QLatin1String(def_.actionNames[i]));
        a->setToolTip(def_.actionHints[i]);
        a->setStatusTip(def_.actionHints[i]);
        a->setShortcut(keys[i]);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setProperty("category", def_.category);
        connect(a, &QAction::triggered, this, handlers[i]);
        addAction(a);
        *actions[i] = a;
    }

    // Tool bar: the three buttons at the left, the catalog's title across the panel.
    PanelToolBar = new QFrame(this);
    PanelToolBar->setObjectName(QStringLiteral("PanelToolBar"));
    PanelToolBar->setFixedHeight(ToolBarHeight);
    auto* title = new QLabel(def_.toolBarCaption, PanelToolBar);
    title->setObjectName(QStringLiteral("PanelToolBarCaption"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(ToolBarCaptionPixels);
    title->setFont(bold);
    auto* titleLayout = new QHBoxLayout(PanelToolBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(title);
    SpeedButtonAdd =
        speedButton(PanelToolBar, QStringLiteral("SpeedButtonAdd"), 4, "ajouter", def_.buttonHints[0]);
    SpeedButtonEdit =
        speedButton(PanelToolBar, QStringLiteral("SpeedButtonEdit"), 36, "modifier", def_.buttonHints[1]);
    SpeedButtonDell =
        speedButton(PanelToolBar, QStringLiteral("SpeedButtonDell"), 68, "supprimer", def_.buttonHints[2]);
    connect(SpeedButtonAdd, &QToolButton::clicked, this, &CatalogWindow::addEntry);
    connect(SpeedButtonEdit, &QToolButton::clicked, this, &CatalogWindow::editEntry);
    connect(SpeedButtonDell, &QToolButton::clicked, this, &CatalogWindow::deleteEntry);

    buildList();

    // The pop-up menu has its own items so that disabling them leaves the shortcuts alive.
    PopupMenu = new QMenu(List);
    PopupMenu->setObjectName(QLatin1String(def_.popupName));
    PopupMenuAdd = PopupMenu->addAction(ActionAdd->text(), this, &CatalogWindow::addEntry);
    PopupMenuEdit = PopupMenu->addAction(ActionEdit->text(), this, &CatalogWindow::editEntry);
    PopupMenu->addSeparator();
    PopupMenuDell = PopupMenu->addAction(ActionDell->text(), this, &CatalogWindow::deleteEntry);
    QAction* items[3] = {PopupMenuAdd, PopupMenuEdit, PopupMenuDell};
    for (int i = 0; i < 3; ++i) {
        items[i]->setObjectName(QLatin1String(def_.popupItemNames[i]));
        // Shown beside the items only; the window's actions carry the working shortcuts.
        items[i]->setShortcut(keys[i]);
    }
    connect(PopupMenu, &QMenu::aboutToShow, this, &CatalogWindow::updatePopupMenu);
    connect(List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(List->viewport()->mapToGlobal(pos)); });
    connect(List, &QAbstractItemView::doubleClicked, this, &CatalogWindow::editEntry);

    // The bottom band with the close button in its middle.
    auto* band = new QWidget(this);
    band->setFixedHeight(BottomBandHeight);
    Bevel1 = new QFrame(band);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    ButtonClose = new QPushButton(QStringLiteral("&Fermer"), band);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setMinimumWidth(90);
    ButtonClose->setAutoDefault(false);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(ResultClose); });
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(Bevel1);
    bandLayout->addStretch(1);
    bandLayout->addWidget(ButtonClose, 0, Qt::AlignHCenter);
    bandLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelToolBar);
    layout->addWidget(List, 1);
    layout->addWidget(band);
}

void CatalogWindow::buildList() {
    model_ = def_.newModel(this);
    List = new QTableView(this);
    List->setObjectName(QLatin1String(def_.listName));
    List->setModel(model_);
    List->setFrameShape(QFrame::NoFrame);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setContextMenuPolicy(Qt::CustomContextMenu);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->setTabKeyNavigation(false);
    List->verticalHeader()->hide();
    List->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Titles too long for their column end with an ellipsis.
    QHeaderView* titles = new ElidedHeader(Qt::Horizontal, isItemList() ? 0 : TitlePadding, List);
    List->setHorizontalHeader(titles);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setTextElideMode(Qt::ElideRight);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const std::vector<CatalogColumn>& columns = model_->columns();

    if (isItemList()) {
        // A list of one-line items under a column header, each with a small picture.
        model_->setItemIcon(Icons::get("epreuves"));
        List->setIconSize(QSize(16, 16));
        List->setShowGrid(true);
        List->setWordWrap(false);
        List->setTextElideMode(Qt::ElideRight);
        titles->setStretchLastSection(false);
        titles->setSectionResizeMode(QHeaderView::Fixed);
        titles->resizeSection(0, columns.front().width);
        const int line = List->fontMetrics().height() + 6;
        List->verticalHeader()->setMinimumSectionSize(qMin(line, 18));
        List->verticalHeader()->setDefaultSectionSize(qMax(line, 20));
        return;
    }

    List->setItemDelegate(new MultiLineDelegate(List));
    List->setShowGrid(true);
    List->setGridStyle(Qt::DotLine);
    List->setWordWrap(true);
    QPalette palette = List->palette();
    palette.setColor(QPalette::Base, CatalogModel::gridGrey());
    List->setPalette(palette);
    List->verticalHeader()->setMinimumSectionSize(1);
    List->verticalHeader()->setDefaultSectionSize(def_.rowHeight);
    titles->setFixedHeight(TitleRowHeight);
    titles->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: palette(dark); "
                                         "border: none; "
                                         "border-right: 1px solid palette(mid); "
                                         "border-bottom: 1px solid palette(mid); padding: 0 %1px; }")
                              .arg(TitlePadding));
    // The columns fill the grid: the last one takes what the others leave.
    titles->setMinimumSectionSize(20);
    titles->setStretchLastSection(true);
    for (int c = 0; c < int(columns.size()); ++c) {
        titles->setSectionResizeMode(c, QHeaderView::Interactive);
        titles->resizeSection(c, columns[size_t(c)].width);
    }
    // A column the user resizes keeps within its own limits.
    connect(titles, &QHeaderView::sectionResized, this, [this, titles](int c, int, int size) {
        const std::vector<CatalogColumn>& cols = model_->columns();
        if (c < 0 || c >= int(cols.size()) - 1)
            return;
        const CatalogColumn& col = cols[size_t(c)];
        int wanted = size;
        if (col.minWidth > 0)
            wanted = qMax(wanted, col.minWidth);
        if (col.maxWidth > 0)
            wanted = qMin(wanted, col.maxWidth);
        if (wanted != size)
            titles->resizeSection(c, wanted);
    });
}

CatalogWindow::~CatalogWindow() {
    // finish: the carriers go with the rows.
    clear();
}

void CatalogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareShow();
}

void CatalogWindow::prepareShow() {
    // Escape closes the window (reject() below), as ButtonClose does.
    load();
    List->setFocus(Qt::OtherFocusReason);
}

void CatalogWindow::reject() {
    done(ResultClose);
}

void CatalogWindow::clear() {
    model_->clear();
}

void CatalogWindow::load() {
    FrozenUpdates frozen(List);
    model_->load(dm_.query(), def_.catalog->listStatement);
    if (!isItemList())
        setCurrentRow(1);
}

int CatalogWindow::currentRow() const {
    if (isItemList()) {
        const QModelIndexList selected = List->selectionModel()->selectedRows();
        return selected.isEmpty() ? 0 : CatalogModel::gridRow(selected.first().row());
    }
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? CatalogModel::gridRow(current.row()) : 0;
}

void CatalogWindow::setCurrentRow(int gridRow) {
    const int row = CatalogModel::modelRow(gridRow);
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row, 0);
    List->setCurrentIndex(index);
    List->scrollTo(index);
}

int CatalogWindow::selectedKey() const {
    return model_->keyAt(currentRow());
}

void CatalogWindow::reselect(int key, bool focus) {
    const int row = model_->findGridRow(key);
    if (row <= 0)
        return;
    setCurrentRow(row);
    if (focus) {
        List->setFocus(Qt::OtherFocusReason);
        List->scrollTo(model_->index(CatalogModel::modelRow(row), 0), QAbstractItemView::EnsureVisible);
    }
}

void CatalogWindow::updatePopupMenu() {
    const bool onRow = currentRow() > 0;
    PopupMenuEdit->setEnabled(onRow);
    PopupMenuDell->setEnabled(onRow);
}

void CatalogWindow::addEntry() {
    const CatalogInfo& catalog = *def_.catalog;
    AddOutcome outcome = AddOutcome::Cancelled;
    {
        const std::unique_ptr<CatalogEditor> editor = def_.newEditor(this);
        outcome = addCatalogEntry(dm_, *editor, catalog);
    }
    if (outcome == AddOutcome::Cancelled)
        return;
    // Reloaded also after a failed insert, so that the list shows what the logbook holds.
    load();
    int key = -1;
    if (dm_.lastInsertedKey(key, catalog.table))
        reselect(key, true);
}

void CatalogWindow::editEntry() {
    const CatalogInfo& catalog = *def_.catalog;
    const int key = selectedKey();
    if (key <= 0) {
        prompt().plain(catalog.noSelectionEdit);
        return;
    }
    {
        const std::unique_ptr<CatalogEditor> editor = def_.newEditor(this);
        if (!editor->loadEntry(dm_.query(), key)) {
            // The entry is gone from the logbook: show the list as it is now.
            prompt().plain(catalog.noSelectionEdit);
            load();
            return;
        }
        editor->setWindowTitle(catalog.editCaption);
        if (seam().exec(*editor) != QDialog::Accepted)
            return;
        if (!editor->checkEntry())
            return;
        dm_.write(Logbook::WriteKind::Update, catalog.updateError,
                  [&](Query& query) { editor->updateEntry(query, key); });
    }
    load();
    reselect(key, false);
}

void CatalogWindow::deleteEntry() {
    const CatalogInfo& catalog = *def_.catalog;
    const int key = selectedKey();
    if (key <= 0) {
        prompt().plain(catalog.noSelectionDelete);
        return;
    }
    // The whole first cell of the row: every line of a grid cell, the caption of an item.
    const QString rowText = model_->cellText(CatalogModel::modelRow(currentRow()), 0);
    if (!prompt().confirm(catalog.confirmDeleteBefore + rowText + catalog.confirmDeleteAfter))
        return;
    dm_.write(Logbook::WriteKind::Delete, catalog.deleteError,
              [&](Query& query) { deleteCatalogEntry(query, catalog, key); });
    load();
}
