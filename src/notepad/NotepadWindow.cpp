// SPDX-License-Identifier: GPL-3.0-or-later
// The notepad window: its list of notes, the selected note's text, and the add, change and delete
// commands.
#include "NotepadWindow.h"

#include "NoteEditor.h"
#include "NoteRecord.h"
#include "NotesModel.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "widgets/DialogParts.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every text the notepad shows.
namespace Text {
const QString caption = QStringLiteral("Bloc-Notes");
const QString addNote = QStringLiteral("Ajouter une note");
const QString editNote = QStringLiteral("Modifier une note");
const QString deleteNote = QStringLiteral("Supprimer une note");
const QString editorAddCaption = QStringLiteral("Ajouter une note");
const QString editorEditCaption = QStringLiteral("Modifier la note sélectionnée");
const QString noNoteSelected = QStringLiteral("Aucune note sélectionnée");
const QString confirmDeleteBefore = QStringLiteral("Etes-vous sûr(e) de vouloir supprimer cette note : ");
const QString confirmDeleteAfter = QStringLiteral(" ?");
const QString insertError = QStringLiteral("Erreur insertion de la nouvelle note : ");
const QString updateError = QStringLiteral("Erreur de modification de la note : ");
const QString deleteError = QStringLiteral("Erreur de suppression de la note : ");
} // namespace Text

constexpr int ClientWidth = 1000;
constexpr int ClientHeight = 639;
constexpr int ToolBarHeight = 38;
constexpr int ToolButtonSize = 32;
constexpr int LeftPanelWidth = 338;
constexpr int PanelBorder = 5;
constexpr int TitlePanelHeight = 25;
constexpr int RowHeight = 30;
constexpr int TitleRowHeight = 25;
constexpr int DateColumnWidth = 70;
constexpr int PinColumnWidth = 20;

// Tool buttons take no focus, so clicking one leaves the keyboard in the list and keeps its
// current row.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The tool tip repeats the caption, so a button and its action show the same hint.
QAction* action(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    a->setToolTip(caption);
    a->setShortcut(shortcut);
    return a;
}

} // namespace

NotepadWindow::NotepadWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent)
    : QDialog(parent), logbook_(logbook), settings_(settings) {
    setObjectName(QStringLiteral("FormBlocNotes"));
    setWindowTitle(Text::caption);
    setFixedSize(ClientWidth, ClientHeight);

    // Actions, category "Notes".
    addNoteAction_ = action(this, QStringLiteral("ActionAddNote"), Text::addNote, Qt::Key_F2);
    editNoteAction_ = action(this, QStringLiteral("ActionEditNote"), Text::editNote, Qt::Key_F3);
    deleteNoteAction_ = action(this, QStringLiteral("ActionDellNote"), Text::deleteNote, Qt::Key_F4);
    // WindowShortcut makes F2, F3 and F4 work anywhere in this window. Adding each action to the
    // window is what makes its shortcut live, because no menu or bar of this window holds these
    // actions.
    for (QAction* a : {addNoteAction_, editNoteAction_, deleteNoteAction_}) {
        a->setProperty("category", QStringLiteral("Notes"));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // The actions, the tool buttons and the pop-up items all reach the same three slots, and each
    // slot works from the list's current row.
    connect(addNoteAction_, &QAction::triggered, this, &NotepadWindow::addNote);
    connect(editNoteAction_, &QAction::triggered, this, &NotepadWindow::editNote);
    connect(deleteNoteAction_, &QAction::triggered, this, &NotepadWindow::deleteNote);

    // Tool bar.
    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("PanelToolBar"));
    toolBar_->setFixedHeight(ToolBarHeight);
    addButton_ =
        toolButton(toolBar_, QStringLiteral("SpeedButtonAdd"), Icons::path("ajouter"), Text::addNote);
    editButton_ =
        toolButton(toolBar_, QStringLiteral("SpeedButtonEdit"), Icons::path("modifier"), Text::editNote);
    deleteButton_ =
        toolButton(toolBar_, QStringLiteral("SpeedButtonDell"), Icons::path("supprimer"), Text::deleteNote);
    connect(addButton_, &QToolButton::clicked, this, &NotepadWindow::addNote);
    connect(editButton_, &QToolButton::clicked, this, &NotepadWindow::editNote);
    connect(deleteButton_, &QToolButton::clicked, this, &NotepadWindow::deleteNote);
    auto* toolBarCaption = new QLabel(Text::caption, toolBar_);
    toolBarCaption->setAlignment(Qt::AlignCenter);
    QFont bold = toolBarCaption->font();
    bold.setBold(true);
    toolBarCaption->setFont(bold);
    auto* toolBarLayout = new QHBoxLayout(toolBar_);
    toolBarLayout->setContentsMargins(PanelBorder, 3, PanelBorder, 3);
    toolBarLayout->setSpacing(2);
    toolBarLayout->addWidget(addButton_);
    toolBarLayout->addWidget(editButton_);
    toolBarLayout->addWidget(deleteButton_);
    toolBarLayout->addWidget(toolBarCaption, 1);
    // As wide as the buttons, so that the caption sits in the middle of the window.
    toolBarLayout->addSpacing(3 * ToolButtonSize + 2 * 2 + 2);

    // The list.
    notes_ = new NotesModel(this);
    listPanel_ = new QFrame(this);
    listPanel_->setObjectName(QStringLiteral("PanelLeft"));
    listPanel_->setFixedWidth(LeftPanelWidth);
    notesView_ = new QTableView(listPanel_);
    notesView_->setObjectName(QStringLiteral("GridNotes"));
    notesView_->setModel(notes_);
    notesView_->setFrameShape(QFrame::NoFrame);
    // One whole row at a time and no editing in the grid; a note is changed only through the
    // editor.
    notesView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    notesView_->setSelectionMode(QAbstractItemView::SingleSelection);
    notesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notesView_->setShowGrid(true);
    notesView_->setWordWrap(false);
    notesView_->setTextElideMode(Qt::ElideRight);
    notesView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With no horizontal scroll bar and the note column stretched, the three columns always fill
    // the list's width.
    notesView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notesView_->setContextMenuPolicy(Qt::CustomContextMenu);
    notesView_->setBackgroundRole(QPalette::Midlight);
    QPalette gridPalette = notesView_->palette();
    // Base takes the Midlight colour, so the empty space below the last row matches the view's
    // background.
    gridPalette.setColor(QPalette::Base, gridPalette.color(QPalette::Midlight));
    notesView_->setPalette(gridPalette);
    notesView_->verticalHeader()->hide();
    // Every row is 30 pixels high and cannot be resized.
    notesView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    notesView_->verticalHeader()->setMinimumSectionSize(RowHeight);
    notesView_->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView* titles = notesView_->horizontalHeader();
    titles->setFixedHeight(TitleRowHeight);
    titles->setHighlightSections(false);
    // Titles cannot be clicked, so the list keeps the order the model loads it in.
    titles->setSectionsClickable(false);
    // Sections may go down to 20 pixels, which the pin column needs.
    titles->setMinimumSectionSize(PinColumnWidth);
    // The note column stretches while the date and pin columns are fixed, so the names give up any
    // room the date needs.
    titles->setSectionResizeMode(NotesModel::ColumnNote, QHeaderView::Stretch);
    titles->setSectionResizeMode(NotesModel::ColumnDate, QHeaderView::Fixed);
    titles->setSectionResizeMode(NotesModel::ColumnPin, QHeaderView::Fixed);
    // 70 pixels hold a short date in the usual small fonts; a larger system font widens the column
    // rather than cutting the date, and the names give up the room.
    const int textMargin =
        notesView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, notesView_) + 1;
    // The 28th of December has a two-digit day and month, which gives the widest short date. For
    // example, a 60-pixel date with a 3-pixel margin needs 60 + 6 + 2 = 68 pixels, so the column
    // stays at 70.
    const QString longestDate = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    titles->resizeSection(
        NotesModel::ColumnDate,
        qMax(DateColumnWidth, notesView_->fontMetrics().horizontalAdvance(longestDate) + 2 * textMargin + 2));
    titles->resizeSection(NotesModel::ColumnPin, PinColumnWidth);
    titles->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: palette(dark); "
                                         "border: none; border-right: 1px solid palette(mid); "
                                         "border-bottom: 1px solid palette(mid); padding: 0 3px; }"));
    auto* left = new QVBoxLayout(listPanel_);
    left->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    left->addWidget(notesView_);

    // The pop-up menu has its own items so that disabling them leaves the shortcuts alive.
    contextMenu_ = new QMenu(notesView_);
    contextMenu_->setObjectName(QStringLiteral("PopupMenuGridNote"));
    // The items call the same slots as the actions; only their enabled state differs.
    addNoteItem_ = contextMenu_->addAction(Text::addNote, this, &NotepadWindow::addNote);
    editNoteItem_ = contextMenu_->addAction(Text::editNote, this, &NotepadWindow::editNote);
    menuSeparator_ = contextMenu_->addSeparator();
    deleteNoteItem_ = contextMenu_->addAction(Text::deleteNote, this, &NotepadWindow::deleteNote);
    addNoteItem_->setObjectName(QStringLiteral("PopupMenuAddNote"));
    editNoteItem_->setObjectName(QStringLiteral("PopupMenuEditNote"));
    menuSeparator_->setObjectName(QStringLiteral("Separator1"));
    deleteNoteItem_->setObjectName(QStringLiteral("PopupMenuDellNote"));
    // Shown beside the items only; the window's actions carry the working shortcuts.
    addNoteItem_->setShortcut(addNoteAction_->shortcut());
    editNoteItem_->setShortcut(editNoteAction_->shortcut());
    deleteNoteItem_->setShortcut(deleteNoteAction_->shortcut());
    // The enabled state is worked out each time the menu opens, from the current row at that
    // moment.
    connect(contextMenu_, &QMenu::aboutToShow, this, &NotepadWindow::updateContextMenu);
    connect(notesView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { contextMenu_->popup(notesView_->viewport()->mapToGlobal(pos)); });

    // The clicked index is dropped. editNote works from the current row, which the double click
    // has just set.
    connect(notesView_, &QAbstractItemView::doubleClicked, this, &NotepadWindow::editNote);
    // A click or a move with the keys shows the note of the new current row.
    connect(notesView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While the list is being cleared and filled, row changes are ignored, so no note text is
        // read halfway through a reload.
        if (!loading_)
            showCurrentNote();
    });

    // The note.
    notePanel_ = new QFrame(this);
    notePanel_->setObjectName(QStringLiteral("PanelRight"));
    noteTitle_ = new QLabel(notePanel_);
    noteTitle_->setObjectName(QStringLiteral("PanelTitleNotes"));
    noteTitle_->setFixedHeight(TitlePanelHeight);
    noteTitle_->setAlignment(Qt::AlignCenter);
    // Plain text, so a note name that looks like markup shows as it was typed.
    noteTitle_->setTextFormat(Qt::PlainText);
    noteTitle_->setAutoFillBackground(true);
    noteTitle_->setBackgroundRole(QPalette::Dark);
    noteTitle_->setFont(bold);
    noteText_ = new QPlainTextEdit(notePanel_);
    noteText_->setObjectName(QStringLiteral("MemoNotes"));
    // Read-only: the text is changed only through the editor.
    noteText_->setReadOnly(true);
    noteText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    noteText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* right = new QVBoxLayout(notePanel_);
    right->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    right->setSpacing(0);
    right->addWidget(noteTitle_);
    right->addWidget(noteText_, 1);

    QWidget* band = DialogParts::closeBand(this, ResultClose, Qt::AlignRight, PanelBorder + 5);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(listPanel_);
    // The note panel takes the rest of the width, 1000 - 338 = 662 pixels.
    middle->addWidget(notePanel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addLayout(middle, 1);
    layout->addWidget(band);
}

NotepadWindow::~NotepadWindow() {
    // Only the list is emptied; the widgets go with the window.
    loading_ = true;
    notes_->clear();
}

void NotepadWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows made by the program reload the list. A show from the window system, such as a
    // restore after minimizing, keeps the list and the selection as they were.
    if (!event->spontaneous())
        prepareShow();
}

void NotepadWindow::prepareShow() {
    QFont font = noteText_->font();
    font.setPointSize(settings_.notesFontSize);
    noteText_->setFont(font);
    font = noteTitle_->font();
    font.setPointSize(settings_.notesFontSize);
    noteTitle_->setFont(font);
    // Because loadNotes holds row changes off, the first note has to be shown here explicitly.
    loadNotes();
    showCurrentNote();
    // Focus starts in the list, so the arrow keys move through the notes at once.
    notesView_->setFocus(Qt::OtherFocusReason);
}

void NotepadWindow::reject() {
    // Escape and the close box end the window with ResultClose, the same result as the close band.
    done(ResultClose);
}

void NotepadWindow::clearNotes() {
    noteText_->clear();
    // No note is shown any more: its name goes with its text.
    noteTitle_->clear();
    notes_->clear();
}

void NotepadWindow::loadNotes() {
    // The flag stays set through the whole reload. The catch clears it before passing the error
    // on, so a failed load does not leave row changes ignored for good.
    loading_ = true;
    try {
        clearNotes();
        notes_->load(logbook_.query());
        // Makes the first model row current, in the grid numbering that currentRow and
        // setCurrentRow use.
        setCurrentRow(NotesModel::gridRow(0));
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

void NotepadWindow::showNoteText(int key) {
    const QString text = NoteRecord::readText(logbook_.query(), key);
    noteText_->clear();
    noteText_->setPlainText(text);
}

int NotepadWindow::currentRow() const {
    const QModelIndex current = notesView_->currentIndex();
    // With no current index the result is 0, which updateContextMenu reads as no note.
    return current.isValid() ? NotesModel::gridRow(current.row()) : 0;
}

const NoteRow* NotepadWindow::chosenNote() const {
    const NoteRow* carrier = notes_->carrier(currentRow());
    // A row whose id is not positive counts as no selection; the user is told so and nullptr comes
    // back.
    if (carrier && carrier->id > 0)
        return carrier;
    prompt().plain(Text::noNoteSelected);
    return nullptr;
}

void NotepadWindow::setCurrentRow(int gridRow) {
    const int row = NotesModel::modelRow(gridRow);
    // A row outside the model is ignored, so an empty list is left with no current row.
    if (row < 0 || row >= notes_->rowCount())
        return;
    const QModelIndex index = notes_->index(row, NotesModel::ColumnNote);
    notesView_->setCurrentIndex(index);
    // Scrolling brings a note chosen after a reload into view.
    notesView_->scrollTo(index);
}

void NotepadWindow::showCurrentNote() {
    const NoteRow* carrier = notes_->carrier(currentRow());
    // With no note current, the title and text stay as they are; after a reload, clearNotes has
    // already emptied them.
    if (!carrier || carrier->id <= 0)
        return;
    const int key = carrier->id;
    noteTitle_->setText(carrier->name);
    showNoteText(key);
}

void NotepadWindow::updateContextMenu() {
    const bool onNote = currentRow() > 0;
    editNoteItem_->setEnabled(onNote);
    deleteNoteItem_->setEnabled(onNote);
}

void NotepadWindow::selectNote(int key) {
    const int row = notes_->findGridRow(key);
    // A key not found in the list leaves the current row where loadNotes put it, on the first row;
    // that row's note is shown either way.
    if (row > 0)
        setCurrentRow(row);
    showCurrentNote();
}

std::optional<NoteRecord> NotepadWindow::enterNote(const std::optional<NoteRecord>& stored) {
    // The editor lives on the stack and is gone when this returns; only its entry is kept.
    NoteEditor editor(settings_, this);
    editor.setWindowTitle(stored ? Text::editorEditCaption : Text::editorAddCaption);
    if (stored)
        editor.setNote(*stored);
    else
        editor.setDate(QDate::currentDate());
    // When confirmEntry returns false, nothing is returned and the caller writes nothing.
    if (!editor.confirmEntry())
        return std::nullopt;
    return editor.entry();
}

void NotepadWindow::addNote() {
    // With no logbook open, adding does nothing and shows no message.
    if (!settings_.logbookOpen)
        return;
    const std::optional<NoteRecord> note = enterNote(std::nullopt);
    if (!note)
        return;
    int key = -1;
    // The statement runs inside the logbook's write, and the key is taken there, straight after
    // the insert on the same query.
    const bool written = logbook_.write(Logbook::WriteKind::Insert, Text::insertError, [&](Query& query) {
        note->insert(query);
        key = query.lastInsertedKey();
    });
    // The reload puts the new note in its place in the model's order before it is selected.
    loadNotes();
    // After a failed add, the note of the connection's last insert is made current.
    selectNote(written ? key : logbook_.query().lastInsertedKey());
}

void NotepadWindow::editNote() {
    const NoteRow* carrier = chosenNote();
    if (!carrier)
        return;
    const int key = carrier->id;
    // The note is read again from the logbook, not from the list row, so the editor gets every
    // stored field, the text included.
    const std::optional<NoteRecord> stored = NoteRecord::read(logbook_.query(), key);
    if (!stored) {
        // The note is gone from the logbook: show the list as it is now.
        prompt().plain(Text::noNoteSelected);
        loadNotes();
        showCurrentNote();
        return;
    }
    const std::optional<NoteRecord> note = enterNote(stored);
    if (!note)
        return;
    logbook_.write(Logbook::WriteKind::Update, Text::updateError,
                   [&](Query& query) { note->update(query, key); });
    loadNotes();
    selectNote(key);
}

void NotepadWindow::deleteNote() {
    const NoteRow* carrier = chosenNote();
    if (!carrier)
        return;
    const int key = carrier->id;
    // The question names the note, put between the two halves of the text.
    if (!prompt().confirm(Text::confirmDeleteBefore + carrier->name + Text::confirmDeleteAfter))
        return;
    logbook_.write(Logbook::WriteKind::Delete, Text::deleteError,
                   [&](Query& query) { NoteRecord::remove(query, key); });
    loadNotes();
    // After the delete, loadNotes has made the first row current, and that note is shown.
    showCurrentNote();
}
