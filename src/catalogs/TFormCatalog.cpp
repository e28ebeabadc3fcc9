/*
 * A fixed-size catalog dialog built entirely from a CatalogWindowDef: a tool bar of three buttons
 * over a table, a pop-up menu, and a bottom band with a close button. The def supplies the names,
 * texts, model factory, editor factory and catalog record, so one class serves every catalog. Add,
 * edit and delete each run from an F2 to F4 action, a tool button or a menu item, and edit also
 * runs on a double-click. All three end by reloading the model from dm_.SQLQuery1 and selecting a
 * row. Rows go through CatalogModel's grid numbering, where 0 means no row, and each show of the
 * dialog made by the program reloads the list.
 */
#include "TFormCatalog.h"

#include "CatalogEditor.h"
#include "CatalogModel.h"
#include "CatalogRecords.h"
#include "data/DataModule.h"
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

// With a 38-pixel bar and 32-pixel buttons, each button sits (38 - 32) / 2 = 3 pixels from the
// top, which centres it vertically.
constexpr int ToolBarHeight = 38;
constexpr int SpeedButtonSize = 32;
constexpr int BottomBandHeight = 53;
constexpr int ToolBarCaptionPixels = 13;
constexpr int TitlePadding = 4;

// The button is placed with setGeometry and not through the title's layout, so it lies over the
// left end of the panel. The x values 4, 36 and 68 step by one button width. NoFocus keeps Tab
// from stopping on these buttons.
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
    // The destructor turns repainting back on even when the load between them throws. Copying is
    // deleted so that a second object cannot turn repainting back on early.
    explicit FrozenUpdates(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
    ~FrozenUpdates() { widget_->setUpdatesEnabled(true); }
    FrozenUpdates(const FrozenUpdates&) = delete;
    FrozenUpdates& operator=(const FrozenUpdates&) = delete;

private:
    QWidget* widget_;
};

} // namespace

// The order of construction matters: the actions come first, then the tool bar, then BuildList,
// which must run before the pop-up menu because the menu is parented to List and connected to its
// signals.
TFormCatalog::TFormCatalog(TDataModule1& dataModule, const CatalogWindowDef& def, QWidget* parent)
    : QDialog(parent), dm_(dataModule), def_(def) {
    setObjectName(QLatin1String(def_.windowName));
    setWindowTitle(def_.caption);
    setFixedSize(def_.client);

    // Actions: F2 adds, F3 edits, F4 deletes, whatever the pop-up menu shows.
    const QKeySequence keys[3] = {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F3),
                                  QKeySequence(Qt::Key_F4)};
    // Three parallel arrays indexed 0 for add, 1 for edit and 2 for delete; the def's caption,
    // name and hint arrays must follow the same order.
    QAction** actions[3] = {&ActionAdd, &ActionEdit, &ActionDell};
    void (TFormCatalog::*handlers[3])() = {&TFormCatalog::ActionAddExecute, &TFormCatalog::ActionEditExecute,
                                           &TFormCatalog::ActionDellExecute};
    for (int i = 0; i < 3; ++i) {
        auto* a = new QAction(def_.actionCaptions[i], this);
        a->setObjectName(QLatin1String(def_.actionNames[i]));
        a->setToolTip(def_.actionHints[i]);
        a->setStatusTip(def_.actionHints[i]);
        a->setShortcut(keys[i]);
        // Adding each action to the dialog with a window shortcut context keeps F2 to F4 working
        // anywhere in the dialog, without any visible menu.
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
    connect(SpeedButtonAdd, &QToolButton::clicked, this, &TFormCatalog::ActionAddExecute);
    connect(SpeedButtonEdit, &QToolButton::clicked, this, &TFormCatalog::ActionEditExecute);
    connect(SpeedButtonDell, &QToolButton::clicked, this, &TFormCatalog::ActionDellExecute);

    BuildList();

    // The pop-up menu has its own items so that disabling them leaves the shortcuts alive.
    PopupMenu = new QMenu(List);
    PopupMenu->setObjectName(QLatin1String(def_.popupName));
    // Each menu item is a separate QAction that copies the text of its window action and calls the
    // same handler.
    PopupMenuAdd = PopupMenu->addAction(ActionAdd->text(), this, &TFormCatalog::ActionAddExecute);
    PopupMenuEdit = PopupMenu->addAction(ActionEdit->text(), this, &TFormCatalog::ActionEditExecute);
    PopupMenu->addSeparator();
    PopupMenuDell = PopupMenu->addAction(ActionDell->text(), this, &TFormCatalog::ActionDellExecute);
    QAction* items[3] = {PopupMenuAdd, PopupMenuEdit, PopupMenuDell};
    for (int i = 0; i < 3; ++i) {
        items[i]->setObjectName(QLatin1String(def_.popupItemNames[i]));
        // Shown beside the items only; the window's actions carry the working shortcuts.
        items[i]->setShortcut(keys[i]);
    }
    // PopupMenuPopup runs before each display, so edit and delete are greyed out whenever no row
    // is current.
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFormCatalog::PopupMenuPopup);
    // The requested position is in viewport coordinates, so it is mapped through the viewport
    // before the menu opens at that screen point.
    connect(List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(List->viewport()->mapToGlobal(pos)); });
    // ActionEditExecute takes the current row, which the click has just made current, and not the
    // index the signal passes.
    connect(List, &QAbstractItemView::doubleClicked, this, &TFormCatalog::ActionEditExecute);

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
    // Closing ends with ResultClose through done(), the same result reject() gives below.
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(ResultClose); });
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(Bevel1);
    // The stretches above and below centre the button vertically in the 53-pixel band, under the
    // bevel line.
    bandLayout->addStretch(1);
    bandLayout->addWidget(ButtonClose, 0, Qt::AlignHCenter);
    bandLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelToolBar);
    // A stretch of 1 gives the list all the height left after the 38-pixel tool bar and the
    // 53-pixel band.
    layout->addWidget(List, 1);
    layout->addWidget(band);
}

void TFormCatalog::BuildList() {
    // The model is parented to the dialog, so it lives as long as the dialog does; the destructor
    // only empties it.
    Model = def_.newModel(this);
    List = new QTableView(this);
    List->setObjectName(QLatin1String(def_.listName));
    List->setModel(Model);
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
    const std::vector<CatalogColumn>& columns = Model->columns();

    // Item lists and grids are set up differently. An item list keeps a fixed first column at its
    // catalog width, and its rows are sized from the font: with a 14-pixel font height, line is
    // 20, so the minimum is 18 and the default 20; with a 10-pixel height, line is 16, so the
    // minimum is 16 and the default 20.
    if (isItemList()) {
        // A list of one-line items under a column header, each with a small picture.
        Model->setItemIcon(Icons::get("epreuves"));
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
        // Returning here leaves the item list without the grid's delegate, palette, style sheet
        // and resize limits.
        return;
    }

    List->setItemDelegate(new MultiLineDelegate(List));
    List->setShowGrid(true);
    List->setGridStyle(Qt::DotLine);
    List->setWordWrap(true);
    QPalette palette = List->palette();
    palette.setColor(QPalette::Base, CatalogModel::gridGrey());
    List->setPalette(palette);
    // A minimum of 1 lets def_.rowHeight (55 here) set the row height without being raised by a
    // larger default minimum.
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
    // Every column starts resizable at its catalog width, and the last one is then stretched to
    // fill whatever width remains.
    for (int c = 0; c < int(columns.size()); ++c) {
        titles->setSectionResizeMode(c, QHeaderView::Interactive);
        titles->resizeSection(c, columns[size_t(c)].width);
    }
    // A column the user resizes keeps within its own limits.
    connect(titles, &QHeaderView::sectionResized, this, [this, titles](int c, int, int size) {
        const std::vector<CatalogColumn>& cols = Model->columns();
        // The last column is skipped because stretching sets its width; indices outside the
        // columns are ignored as well.
        if (c < 0 || c >= int(cols.size()) - 1)
            return;
        const CatalogColumn& col = cols[size_t(c)];
        int wanted = size;
        // A limit of 0 or less means no limit. For example, with minWidth 60 and maxWidth 0, a
        // column dragged to 40 is set back to 60; that emits sectionResized again with 60, where
        // wanted equals size, so it stops there.
        if (col.minWidth > 0)
            wanted = qMax(wanted, col.minWidth);
        if (col.maxWidth > 0)
            wanted = qMin(wanted, col.maxWidth);
        if (wanted != size)
            titles->resizeSection(c, wanted);
    });
}

TFormCatalog::~TFormCatalog() {
    // FormDestroy: the carriers go with the rows.
    Clear();
}

void TFormCatalog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asks for reloads the list; a show coming from the window
    // system, such as restoring a minimised window, keeps the list and its selection.
    if (!event->spontaneous())
        FormShow();
}

void TFormCatalog::FormShow() {
    // Escape closes the window (reject() below), as ButtonClose does.
    Load();
    List->setFocus(Qt::OtherFocusReason);
}

// Escape and the close button both end the dialog with ResultClose and not with Rejected.
void TFormCatalog::reject() {
    done(ResultClose);
}

void TFormCatalog::Clear() {
    Model->clear();
}

void TFormCatalog::Load() {
    FrozenUpdates frozen(List);
    // The model is refilled from dm_.SQLQuery1 with the catalog's list statement. In a grid, grid
    // row 1 is then made current, so a row is selected after every load.
    Model->load(dm_.SQLQuery1, def_.catalog->listStatement);
    if (!isItemList())
        SetCurrentRow(1);
}

// An item list reads its selected rows, while a grid reads its current index. Both convert the
// model row through gridRow and return 0 when there is none.
int TFormCatalog::CurrentRow() const {
    if (isItemList()) {
        const QModelIndexList selected = List->selectionModel()->selectedRows();
        return selected.isEmpty() ? 0 : CatalogModel::gridRow(selected.first().row());
    }
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? CatalogModel::gridRow(current.row()) : 0;
}

void TFormCatalog::SetCurrentRow(int gridRow) {
    const int row = CatalogModel::modelRow(gridRow);
    // Rows outside the model are ignored, so on an empty catalog the SetCurrentRow(1) in Load does
    // nothing.
    if (row < 0 || row >= Model->rowCount())
        return;
    const QModelIndex index = Model->index(row, 0);
    List->setCurrentIndex(index);
    List->scrollTo(index);
}

int TFormCatalog::SelectedKey() const {
    // When nothing is selected this is keyAt(0); the callers treat a key of 0 or less as no
    // selection.
    return Model->keyAt(CurrentRow());
}

void TFormCatalog::Reselect(int key, bool focus) {
    const int row = Model->findGridRow(key);
    // A result of 0 or less means the key is not in the reloaded list, so the selection stays
    // where Load put it.
    if (row <= 0)
        return;
    SetCurrentRow(row);
    if (focus) {
        List->setFocus(Qt::OtherFocusReason);
        // The focused path also scrolls with EnsureVisible, so a row added at the end comes into
        // view.
        List->scrollTo(Model->index(CatalogModel::modelRow(row), 0), QAbstractItemView::EnsureVisible);
    }
}

void TFormCatalog::PopupMenuPopup() {
    const bool onRow = CurrentRow() > 0;
    PopupMenuEdit->setEnabled(onRow);
    PopupMenuDell->setEnabled(onRow);
}

void TFormCatalog::ActionAddExecute() {
    const CatalogInfo& catalog = *def_.catalog;
    AddOutcome outcome = AddOutcome::Cancelled;
    {
        // The editor lives in its own scope, so the dialog is destroyed before Load rebuilds the
        // list.
        const std::unique_ptr<CatalogEditor> editor = def_.newEditor(this);
        outcome = AddCatalogEntry(dm_, *editor, catalog);
    }
    if (outcome == AddOutcome::Cancelled)
        return;
    // Reloaded also after a failed insert, so that the list shows what the logbook holds.
    Load();
    int key = -1;
    // After the reload, the newest id in the catalog's table is selected and focused. If GetLastId
    // fails, the selection that Load made stays.
    if (dm_.GetLastId(key, catalog.table))
        Reselect(key, true);
}

void TFormCatalog::ActionEditExecute() {
    const CatalogInfo& catalog = *def_.catalog;
    const int key = SelectedKey();
    if (key <= 0) {
        prompt().plain(catalog.noSelectionEdit);
        return;
    }
    {
        const std::unique_ptr<CatalogEditor> editor = def_.newEditor(this);
        // False here means the record was removed after the list was filled.
        if (!editor->LoadEntry(dm_.SQLQuery1, key)) {
            // The entry is gone from the logbook: show the list as it is now.
            prompt().plain(catalog.noSelectionEdit);
            Load();
            return;
        }
        editor->setWindowTitle(catalog.editCaption);
        // Cancelling returns without a write or a reload. CheckEntry runs only after the dialog
        // has closed, and a refusal also returns without writing.
        if (seam().exec(*editor) != QDialog::Accepted)
            return;
        if (!editor->CheckEntry())
            return;
        // The lambda captures editor and key by reference; both stay valid because Write is called
        // inside the scope that owns the editor.
        dm_.Write(TDataModule1::WriteKind::Update, catalog.updateError,
                  [&](Query& query) { editor->UpdateEntry(query, key); });
    }
    // The list is reloaded and the edited key selected again, without moving focus.
    Load();
    Reselect(key, false);
}

void TFormCatalog::ActionDellExecute() {
    const CatalogInfo& catalog = *def_.catalog;
    const int key = SelectedKey();
    if (key <= 0) {
        prompt().plain(catalog.noSelectionDelete);
        return;
    }
    // The whole first cell of the row: every line of a grid cell, the caption of an item.
    const QString rowText = Model->cellText(CatalogModel::modelRow(CurrentRow()), 0);
    if (!prompt().confirm(catalog.confirmDeleteBefore + rowText + catalog.confirmDeleteAfter))
        return;
    // The delete goes through DeleteCatalogEntry with the catalog's own error text. The reload
    // that follows makes grid row 1 current again in a grid.
    dm_.Write(TDataModule1::WriteKind::Delete, catalog.deleteError,
              [&](Query& query) { DeleteCatalogEntry(query, catalog, key); });
    Load();
}
