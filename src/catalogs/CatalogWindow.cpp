// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog list window: its tool bar, list, pop-up menu and close band, and the add, edit and
// delete commands.

#include "CatalogWindow.h"

#include "CatalogEditor.h"
#include "CatalogModel.h"
#include "CatalogRecords.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "widgets/DialogParts.h"
#include "widgets/ElidedHeader.h"
#include "widgets/Icons.h"
#include "widgets/MultiLineDelegate.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ToolBarHeight = 38;
constexpr int SpeedButtonSize = 32;
constexpr int ToolBarCaptionPixels = 13;
constexpr int TitlePadding = 4;

// Buttons are placed by setGeometry, not by the title's layout: x at 4, 36 and 68 puts three
// 32-pixel buttons side by side. NoFocus keeps a click from taking the focus away from the list.
QToolButton* speedButton(QWidget* parent, const QString& name, int x, const char* icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // Centres the button in the bar: (38 - 32) / 2 = 3 pixels from the top.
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
    // Not copyable: a copy would turn repainting back on as soon as the first of the two is
    // destroyed.
    FrozenUpdates(const FrozenUpdates&) = delete;
    FrozenUpdates& operator=(const FrozenUpdates&) = delete;

private:
    QWidget* widget_;
};

} // namespace

// The order of the build calls matters: buildPopupMenu uses list_ and the three actions, so
// buildActions and buildList must come before it. The list gets stretch 1 and so takes every pixel
// the tool bar and close band leave.
CatalogWindow::CatalogWindow(Logbook& logbook, const CatalogWindowDescription& description, QWidget* parent)
    : QDialog(parent), logbook_(logbook), description_(description) {
    setObjectName(QLatin1String(description_.windowName));
    setWindowTitle(description_.caption);
    setFixedSize(description_.client);

    buildActions();
    buildToolBar();
    buildList();
    buildPopupMenu();
    QWidget* band = DialogParts::closeBand(this, ResultClose, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(list_, 1);
    layout->addWidget(band);
}

void CatalogWindow::buildActions() {
    // F2 adds, F3 edits, F4 deletes, whatever the pop-up menu shows.
    const auto newAction = [this](const CatalogCommand& command, Qt::Key key,
                                  void (CatalogWindow::*handler)()) {
        // Each action is added to the window with a WindowShortcut context, so its key works
        // wherever the focus is inside this window.
        auto* action = new QAction(command.caption, this);
        action->setObjectName(QLatin1String(command.actionName));
        action->setToolTip(command.hint);
        action->setStatusTip(command.hint);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty("category", description_.category);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    addEntryAction_ = newAction(description_.add, Qt::Key_F2, &CatalogWindow::addEntry);
    editEntryAction_ = newAction(description_.edit, Qt::Key_F3, &CatalogWindow::editEntry);
    deleteEntryAction_ = newAction(description_.remove, Qt::Key_F4, &CatalogWindow::deleteEntry);
}

void CatalogWindow::buildToolBar() {
    // The three buttons at the left, the catalog's title across the panel.
    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("PanelToolBar"));
    toolBar_->setFixedHeight(ToolBarHeight);
    auto* title = new QLabel(description_.toolBarCaption, toolBar_);
    title->setObjectName(QStringLiteral("PanelToolBarCaption"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(ToolBarCaptionPixels);
    title->setFont(bold);
    auto* titleLayout = new QHBoxLayout(toolBar_);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(title);
    addButton_ =
        speedButton(toolBar_, QStringLiteral("SpeedButtonAdd"), 4, "ajouter", description_.add.buttonHint);
    editButton_ = speedButton(toolBar_, QStringLiteral("SpeedButtonEdit"), 36, "modifier",
                              description_.edit.buttonHint);
    deleteButton_ = speedButton(toolBar_, QStringLiteral("SpeedButtonDell"), 68, "supprimer",
                                description_.remove.buttonHint);
    connect(addButton_, &QToolButton::clicked, this, &CatalogWindow::addEntry);
    connect(editButton_, &QToolButton::clicked, this, &CatalogWindow::editEntry);
    connect(deleteButton_, &QToolButton::clicked, this, &CatalogWindow::deleteEntry);
}

void CatalogWindow::buildPopupMenu() {
    // The pop-up menu has its own items so that disabling them leaves the shortcuts alive.
    popupMenu_ = new QMenu(list_);
    popupMenu_->setObjectName(QLatin1String(description_.popupName));
    popupAddItem_ = popupMenu_->addAction(addEntryAction_->text(), this, &CatalogWindow::addEntry);
    popupEditItem_ = popupMenu_->addAction(editEntryAction_->text(), this, &CatalogWindow::editEntry);
    popupMenu_->addSeparator();
    popupDeleteItem_ = popupMenu_->addAction(deleteEntryAction_->text(), this, &CatalogWindow::deleteEntry);
    // Pairs each pop-up item with its command and window action, so that one loop gives every item
    // its object name and its displayed shortcut.
    const struct {
        QAction* item;
        const CatalogCommand& command;
        const QAction* action;
    } items[] = {{popupAddItem_, description_.add, addEntryAction_},
                 {popupEditItem_, description_.edit, editEntryAction_},
                 {popupDeleteItem_, description_.remove, deleteEntryAction_}};
    for (const auto& item : items) {
        item.item->setObjectName(QLatin1String(item.command.popupItemName));
        // Shown beside the items only; the window's actions carry the working shortcuts.
        item.item->setShortcut(item.action->shortcut());
    }
    // A catalog's own command comes after the common ones, which keep their places.
    if (description_.extra) {
        popupMenu_->addSeparator();
        popupExtraItem_ =
            popupMenu_->addAction(description_.extra->caption, this, &CatalogWindow::runExtraCommand);
        popupExtraItem_->setObjectName(QLatin1String(description_.extra->popupItemName));
    }
    connect(popupMenu_, &QMenu::aboutToShow, this, &CatalogWindow::updatePopupMenu);
    // The position given by the view is in viewport coordinates, hence the mapping from the
    // viewport, not from list_.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popupMenu_->popup(list_->viewport()->mapToGlobal(pos)); });
    // The clicked index is dropped: editing acts on the current row, which the double-click has
    // just made current.
    connect(list_, &QAbstractItemView::doubleClicked, this, &CatalogWindow::editEntry);
}

void CatalogWindow::buildList() {
    // The model is made before the view because the header, the column widths and the item picture
    // all read it.
    model_ = description_.newModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QLatin1String(description_.listName));
    list_->setModel(model_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTabKeyNavigation(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Titles too long for their column end with an ellipsis.
    QHeaderView* titles = new ElidedHeader(Qt::Horizontal, isItemList() ? 0 : TitlePadding, list_);
    list_->setHorizontalHeader(titles);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setTextElideMode(Qt::ElideRight);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const std::vector<CatalogColumn>& columns = model_->columns();

    if (isItemList()) {
        // A list of one-line items under a column header, each with a small picture.
        model_->setItemIcon(Icons::get("epreuves"));
        list_->setIconSize(QSize(16, 16));
        list_->setShowGrid(true);
        list_->setWordWrap(false);
        list_->setTextElideMode(Qt::ElideRight);
        titles->setStretchLastSection(false);
        titles->setSectionResizeMode(QHeaderView::Fixed);
        titles->resizeSection(0, columns.front().width);
        const int line = list_->fontMetrics().height() + 6;
        list_->verticalHeader()->setMinimumSectionSize(qMin(line, 18));
        list_->verticalHeader()->setDefaultSectionSize(qMax(line, 20));
        // Item lists stop here, so none of the grid's delegate, palette, title style or resize
        // limits apply to them.
        return;
    }

    list_->setItemDelegate(new MultiLineDelegate(list_));
    list_->setShowGrid(true);
    list_->setGridStyle(Qt::DotLine);
    list_->setWordWrap(true);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, CatalogModel::gridGrey());
    list_->setPalette(palette);
    list_->verticalHeader()->setMinimumSectionSize(1);
    list_->verticalHeader()->setDefaultSectionSize(description_.rowHeight);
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
        // Columns start at the widths the model gives them; the last one is then stretched to fill
        // what is left.
        titles->resizeSection(c, columns[size_t(c)].width);
    }
    // A column the user resizes keeps within its own limits.
    connect(titles, &QHeaderView::sectionResized, this, [this, titles](int c, int, int size) {
        const std::vector<CatalogColumn>& cols = model_->columns();
        // The last column is skipped because it stretches to fill the grid; a column index out of
        // range is ignored too.
        if (c < 0 || c >= int(cols.size()) - 1)
            return;
        const CatalogColumn& col = cols[size_t(c)];
        int wanted = size;
        // A limit of 0 or less means none. With minWidth 40, dragging the column to 25 sets it
        // back to 40.
        if (col.minWidth > 0)
            wanted = qMax(wanted, col.minWidth);
        if (col.maxWidth > 0)
            wanted = qMin(wanted, col.maxWidth);
        // The resize emits this signal again with the corrected size, which then passes unchanged,
        // so the handler does not loop.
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
    // Only shows made by the application refill the list; a spontaneous show from the window
    // system, such as restoring a minimised window, keeps the current rows and selection.
    if (!event->spontaneous())
        prepareShow();
}

void CatalogWindow::prepareShow() {
    // Escape closes the window (reject() below), as the close button does.
    load();
    list_->setFocus(Qt::OtherFocusReason);
}

void CatalogWindow::reject() {
    // Escape ends with the same result code as the close band, instead of QDialog's Rejected.
    done(ResultClose);
}

void CatalogWindow::clear() {
    model_->clear();
}

// In a grid, row 1 is made current after each refill; an item list is left without a current row.
void CatalogWindow::load() {
    FrozenUpdates frozen(list_);
    model_->load(logbook_.query(), description_.catalog->listStatement);
    if (!isItemList())
        setCurrentRow(1);
}

// Returns a grid row number, with 0 meaning no row: an item list reads its selection, a grid its
// current index.
int CatalogWindow::currentRow() const {
    if (isItemList()) {
        const QModelIndexList selected = list_->selectionModel()->selectedRows();
        return selected.isEmpty() ? 0 : CatalogModel::gridRow(selected.first().row());
    }
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? CatalogModel::gridRow(current.row()) : 0;
}

void CatalogWindow::setCurrentRow(int gridRow) {
    const int row = CatalogModel::modelRow(gridRow);
    // Rows out of range are ignored: in an empty list setCurrentRow(1) does nothing.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row, 0);
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

int CatalogWindow::selectedKey() const {
    return model_->keyAt(currentRow());
}

// The key is returned even when it is 0 or less, after the message, so the caller only has to test
// it and stop.
int CatalogWindow::chosenKey(const QString& noSelection) const {
    const int key = selectedKey();
    if (key <= 0)
        prompt().plain(noSelection);
    return key;
}

void CatalogWindow::reselect(int key, bool focus) {
    const int row = model_->findGridRow(key);
    // findGridRow gives 0 or less when the key is not in the list, for example after a failed
    // insert.
    if (row <= 0)
        return;
    setCurrentRow(row);
    if (focus) {
        list_->setFocus(Qt::OtherFocusReason);
        // Only the case with focus scrolls again with EnsureVisible.
        list_->scrollTo(model_->index(CatalogModel::modelRow(row), 0), QAbstractItemView::EnsureVisible);
    }
}

void CatalogWindow::updatePopupMenu() {
    // Checked each time the menu opens; the add item stays enabled, and the window's shortcuts are
    // not touched.
    const bool onRow = currentRow() > 0;
    popupEditItem_->setEnabled(onRow);
    popupDeleteItem_->setEnabled(onRow);
    if (popupExtraItem_)
        popupExtraItem_->setEnabled(onRow);
}

void CatalogWindow::runExtraCommand() {
    // The extra command uses the edit command's no-selection text and receives the current row's
    // first cell.
    const int key = chosenKey(description_.catalog->noSelectionEdit);
    if (key <= 0)
        return;
    description_.extra->run(logbook_, this, key, model_->cellText(CatalogModel::modelRow(currentRow()), 0));
}

void CatalogWindow::addEntry() {
    const CatalogInfo& catalog = *description_.catalog;
    AddOutcome outcome = AddOutcome::Cancelled;
    int key = -1;
    {
        const std::unique_ptr<CatalogEditor> editor = description_.newEditor(this);
        outcome = addCatalogEntry(logbook_, *editor, catalog, &key);
    }
    // A cancelled add leaves the list and its current row as they were.
    if (outcome == AddOutcome::Cancelled)
        return;
    // Reloaded also after a failed insert, so that the list shows what the logbook holds.
    load();
    // After a failed add, the row of the connection's last insert is made current.
    reselect(outcome == AddOutcome::Inserted ? key : logbook_.query().lastInsertedKey(), true);
}

void CatalogWindow::editEntry() {
    const CatalogInfo& catalog = *description_.catalog;
    const int key = chosenKey(catalog.noSelectionEdit);
    if (key <= 0)
        return;
    {
        // loadEntry fails when the key no longer has a row.
        const std::unique_ptr<CatalogEditor> editor = description_.newEditor(this);
        if (!editor->loadEntry(logbook_.query(), key)) {
            // The entry is gone from the logbook: show the list as it is now.
            prompt().plain(catalog.noSelectionEdit);
            load();
            return;
        }
        editor->setWindowTitle(catalog.editCaption);
        // A cancelled edit returns without reloading; the editor is still destroyed with its
        // unique_ptr.
        if (!editor->confirmEntry())
            return;
        logbook_.write(Logbook::WriteKind::Update, catalog.updateError,
                       [&](Query& query) { editor->updateEntry(query, key); });
    }
    // Reloaded whether or not the write succeeded; the edited row is made current again without
    // moving the focus.
    load();
    reselect(key, false);
}

void CatalogWindow::deleteEntry() {
    const CatalogInfo& catalog = *description_.catalog;
    const int key = chosenKey(catalog.noSelectionDelete);
    if (key <= 0)
        return;
    // The whole first cell of the row: every line of a grid cell, the caption of an item.
    const QString rowText = model_->cellText(CatalogModel::modelRow(currentRow()), 0);
    // The question is built from the logbook before the write, so the cascade's sentence describes
    // what is about to go.
    if (!prompt().confirm(removeConfirmation(logbook_.query(), catalog, key, rowText)))
        return;
    logbook_.write(Logbook::WriteKind::Delete, catalog.deleteError,
                   [&](Query& query) { removeCatalogEntry(query, catalog, key); });
    // No reselect follows: in a grid, load makes row 1 current.
    load();
}
