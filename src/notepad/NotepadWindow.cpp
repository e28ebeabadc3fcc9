#include "NotepadWindow.h"

#include "NoteRecord.h"
#include "NotesModel.h"
#include "NoteEditor.h"
#include "data/Logbook.h"
#include "data/Settings.h"
#include "widgets/DateEdit.h"
#include "widgets/Seam.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include "widgets/Icons.h"

#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every text the notepad shows.
namespace Text {
const QString Caption = QStringLiteral("Bloc-Notes");
const QString AddNote = QStringLiteral("Ajouter une note");
const QString EditNote = QStringLiteral("Modifier une note");
const QString DellNote = QStringLiteral("Supprimer une note");
const QString Close = QStringLiteral("&Fermer");
const QString EditorAddCaption = QStringLiteral("Ajouter une note");
const QString EditorEditCaption = QStringLiteral("Modifier la note sélectionnée");
const QString NoNoteSelected = QStringLiteral("Aucune note sélectionnée");
const QString ConfirmDeleteBefore = QStringLiteral("Etes-vous sûr(e) de vouloir supprimer cette note : ");
const QString ConfirmDeleteAfter = QStringLiteral(" ?");
const QString InsertError = QStringLiteral("Erreur insertion de la nouvelle note : ");
const QString UpdateError = QStringLiteral("Erreur de modification de la note : ");
const QString DeleteError = QStringLiteral("Erreur de suppression de la note : ");
} // namespace Text

constexpr int ClientWidth = 1000;
constexpr int ClientHeight = 639;
constexpr int ToolBarHeight = 38;
constexpr int SpeedButtonSize = 32;
constexpr int LeftPanelWidth = 338;
constexpr int PanelBorder = 5;
constexpr int TitlePanelHeight = 25;
constexpr int BottomBandHeight = 53;
constexpr int RowHeight = 30;
constexpr int TitleRowHeight = 25;
constexpr int DateColumnWidth = 70;
constexpr int PinColumnWidth = 20;

QToolButton* speedButton(QWidget* parent, const QString& name, const QString& icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(SpeedButtonSize, SpeedButtonSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QAction* action(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    a->setToolTip(caption);
    a->setShortcut(shortcut);
    return a;
}

} // namespace

NotepadWindow::NotepadWindow(Logbook& dataModule, const AppSettings& settings, QWidget* parent)
    : QDialog(parent), dm_(dataModule), settings_(settings) {
    setObjectName(QStringLiteral("FormBlocNotes"));
    setWindowTitle(Text::Caption);
    setFixedSize(ClientWidth, ClientHeight);

    // Actions, category "Notes".
    ActionAddNote = action(this, QStringLiteral("ActionAddNote"), Text::AddNote, Qt::Key_F2);
    ActionEditNote = action(this, QStringLiteral("ActionEditNote"), Text::EditNote, Qt::Key_F3);
    ActionDellNote = action(this, QStringLiteral("ActionDellNote"), Text::DellNote, Qt::Key_F4);
    for (QAction* a : {ActionAddNote, ActionEditNote, ActionDellNote}) {
        a->setProperty("category", QStringLiteral("Notes"));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(ActionAddNote, &QAction::triggered, this, &NotepadWindow::addNote);
    connect(ActionEditNote, &QAction::triggered, this, &NotepadWindow::editNote);
    connect(ActionDellNote, &QAction::triggered, this, &NotepadWindow::deleteNote);

    // Tool bar.
    PanelToolBar = new QFrame(this);
    PanelToolBar->setObjectName(QStringLiteral("PanelToolBar"));
    PanelToolBar->setFixedHeight(ToolBarHeight);
    SpeedButtonAdd = speedButton(PanelToolBar, QStringLiteral("SpeedButtonAdd"),
                                 Icons::path("ajouter"), Text::AddNote);
    SpeedButtonEdit = speedButton(PanelToolBar, QStringLiteral("SpeedButtonEdit"),
                                  Icons::path("modifier"), Text::EditNote);
    SpeedButtonDell = speedButton(PanelToolBar, QStringLiteral("SpeedButtonDell"),
                                  Icons::path("supprimer"), Text::DellNote);
    connect(SpeedButtonAdd, &QToolButton::clicked, this, &NotepadWindow::addNote);
    connect(SpeedButtonEdit, &QToolButton::clicked, this, &NotepadWindow::editNote);
    connect(SpeedButtonDell, &QToolButton::clicked, this, &NotepadWindow::deleteNote);
    auto* toolBarCaption = new QLabel(Text::Caption, PanelToolBar);
    toolBarCaption->setAlignment(Qt::AlignCenter);
    QFont bold = toolBarCaption->font();
    bold.setBold(true);
    toolBarCaption->setFont(bold);
    auto* toolBar = new QHBoxLayout(PanelToolBar);
    toolBar->setContentsMargins(PanelBorder, 3, PanelBorder, 3);
    toolBar->setSpacing(2);
    toolBar->addWidget(SpeedButtonAdd);
    toolBar->addWidget(SpeedButtonEdit);
    toolBar->addWidget(SpeedButtonDell);
    toolBar->addWidget(toolBarCaption, 1);
    // As wide as the buttons, so that the caption sits in the middle of the window.
    toolBar->addSpacing(3 * SpeedButtonSize + 2 * 2 + 2);

    // The list.
    Notes = new NotesModel(this);
    PanelLeft = new QFrame(this);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(LeftPanelWidth);
    GridNotes = new QTableView(PanelLeft);
    GridNotes->setObjectName(QStringLiteral("GridNotes"));
    GridNotes->setModel(Notes);
    GridNotes->setFrameShape(QFrame::NoFrame);
    GridNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridNotes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridNotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNotes->setShowGrid(true);
    GridNotes->setWordWrap(false);
    GridNotes->setTextElideMode(Qt::ElideRight);
    GridNotes->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    GridNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridNotes->setContextMenuPolicy(Qt::CustomContextMenu);
    GridNotes->setBackgroundRole(QPalette::Midlight);
    QPalette gridPalette = GridNotes->palette();
    gridPalette.setColor(QPalette::Base, gridPalette.color(QPalette::Midlight));
    GridNotes->setPalette(gridPalette);
    GridNotes->verticalHeader()->hide();
    GridNotes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridNotes->verticalHeader()->setMinimumSectionSize(RowHeight);
    GridNotes->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView* titles = GridNotes->horizontalHeader();
    titles->setFixedHeight(TitleRowHeight);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);
    titles->setMinimumSectionSize(PinColumnWidth);
    titles->setSectionResizeMode(NotesModel::ColumnNote, QHeaderView::Stretch);
    titles->setSectionResizeMode(NotesModel::ColumnDate, QHeaderView::Fixed);
    titles->setSectionResizeMode(NotesModel::ColumnPin, QHeaderView::Fixed);
    // 70 pixels hold a short date in the usual small fonts; a larger system font widens the column
    // rather than cutting the date, and the names give up the room.
    const int textMargin =
        GridNotes->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridNotes) + 1;
    const QString longestDate = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    titles->resizeSection(
        NotesModel::ColumnDate,
        qMax(DateColumnWidth, GridNotes->fontMetrics().horizontalAdvance(longestDate) + 2 * textMargin + 2));
    titles->resizeSection(NotesModel::ColumnPin, PinColumnWidth);
    titles->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: palette(dark); "
                                         "border: none; border-right: 1px solid palette(mid); "
                                         "border-bottom: 1px solid palette(mid); padding: 0 3px; }"));
    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    left->addWidget(GridNotes);

    // The pop-up menu has its own items so that disabling them leaves the shortcuts alive.
    PopupMenuGridNote = new QMenu(GridNotes);
    PopupMenuGridNote->setObjectName(QStringLiteral("PopupMenuGridNote"));
    PopupMenuAddNote =
        PopupMenuGridNote->addAction(Text::AddNote, this, &NotepadWindow::addNote);
    PopupMenuEditNote =
        PopupMenuGridNote->addAction(Text::EditNote, this, &NotepadWindow::editNote);
    Separator1 = PopupMenuGridNote->addSeparator();
    PopupMenuDellNote =
        PopupMenuGridNote->addAction(Text::DellNote, this, &NotepadWindow::deleteNote);
    PopupMenuAddNote->setObjectName(QStringLiteral("PopupMenuAddNote"));
    PopupMenuEditNote->setObjectName(QStringLiteral("PopupMenuEditNote"));
    Separator1->setObjectName(QStringLiteral("Separator1"));
    PopupMenuDellNote->setObjectName(QStringLiteral("PopupMenuDellNote"));
    // Shown beside the items only; the window's actions carry the working shortcuts.
    PopupMenuAddNote->setShortcut(ActionAddNote->shortcut());
    PopupMenuEditNote->setShortcut(ActionEditNote->shortcut());
    PopupMenuDellNote->setShortcut(ActionDellNote->shortcut());
    connect(PopupMenuGridNote, &QMenu::aboutToShow, this, &NotepadWindow::updatePopupMenu);
    connect(GridNotes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuGridNote->popup(GridNotes->viewport()->mapToGlobal(pos)); });

    connect(GridNotes, &QAbstractItemView::doubleClicked, this, &NotepadWindow::editNote);
    // A click or a move with the keys shows the note of the new current row.
    connect(GridNotes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!loading_)
            showCurrentNote();
    });

    // The note.
    PanelRight = new QFrame(this);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    PanelTitleNotes = new QLabel(PanelRight);
    PanelTitleNotes->setObjectName(QStringLiteral("PanelTitleNotes"));
    PanelTitleNotes->setFixedHeight(TitlePanelHeight);
    PanelTitleNotes->setAlignment(Qt::AlignCenter);
    PanelTitleNotes->setTextFormat(Qt::PlainText);
    PanelTitleNotes->setAutoFillBackground(true);
    PanelTitleNotes->setBackgroundRole(QPalette::Dark);
    PanelTitleNotes->setFont(bold);
    MemoNotes = new QPlainTextEdit(PanelRight);
    MemoNotes->setObjectName(QStringLiteral("MemoNotes"));
    MemoNotes->setReadOnly(true);
    MemoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MemoNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    right->setSpacing(0);
    right->addWidget(PanelTitleNotes);
    right->addWidget(MemoNotes, 1);

    // The bottom band.
    auto* band = new QWidget(this);
    band->setFixedHeight(BottomBandHeight);
    Bevel1 = new QFrame(band);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    ButtonClose = new QPushButton(Text::Close, band);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setMinimumWidth(90);
    ButtonClose->setAutoDefault(false);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(ResultClose); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(PanelBorder + 5, 0, PanelBorder + 5, 0);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(Bevel1);
    bandLayout->addStretch(1);
    bandLayout->addLayout(buttons);
    bandLayout->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(PanelLeft);
    middle->addWidget(PanelRight, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelToolBar);
    layout->addLayout(middle, 1);
    layout->addWidget(band);
}

NotepadWindow::~NotepadWindow() {
    finish();
}

void NotepadWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareShow();
}

void NotepadWindow::prepareShow() {
    QFont font = MemoNotes->font();
    font.setPointSize(settings_.notesFontSize);
    MemoNotes->setFont(font);
    font = PanelTitleNotes->font();
    font.setPointSize(settings_.notesFontSize);
    PanelTitleNotes->setFont(font);
    loadNotes();
    showCurrentNote();
    GridNotes->setFocus(Qt::OtherFocusReason);
}

void NotepadWindow::finish() {
    // Only the list is emptied; the widgets go with the window.
    loading_ = true;
    Notes->clear();
}

void NotepadWindow::reject() {
    done(ResultClose);
}

void NotepadWindow::clearNotes() {
    MemoNotes->clear();
    // No note is shown any more: its name goes with its text.
    PanelTitleNotes->clear();
    Notes->clear();
}

void NotepadWindow::loadNotes() {
    loading_ = true;
    try {
        clearNotes();
        Notes->load(dm_.query());
        setCurrentRow(NotesModel::gridRow(0));
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

void NotepadWindow::showNoteText(int key) {
    const QString text = NoteRecord::readText(dm_.query(), key);
    MemoNotes->clear();
    MemoNotes->setPlainText(text);
}

int NotepadWindow::currentRow() const {
    const QModelIndex current = GridNotes->currentIndex();
    return current.isValid() ? NotesModel::gridRow(current.row()) : 0;
}

void NotepadWindow::setCurrentRow(int gridRow) {
    const int row = NotesModel::modelRow(gridRow);
    if (row < 0 || row >= Notes->rowCount())
        return;
    const QModelIndex index = Notes->index(row, NotesModel::ColumnNote);
    GridNotes->setCurrentIndex(index);
    GridNotes->scrollTo(index);
}

void NotepadWindow::showCurrentNote() {
    const NoteRow* carrier = Notes->carrier(currentRow());
    if (!carrier || carrier->id <= 0)
        return;
    const int key = carrier->id;
    PanelTitleNotes->setText(carrier->name);
    showNoteText(key);
}

void NotepadWindow::updatePopupMenu() {
    const bool onNote = currentRow() > 0;
    PopupMenuEditNote->setEnabled(onNote);
    PopupMenuDellNote->setEnabled(onNote);
}

void NotepadWindow::reselect(int key) {
    const int row = Notes->findGridRow(key);
    if (row > 0)
        setCurrentRow(row);
    showCurrentNote();
}

void NotepadWindow::addNote() {
    if (!settings_.logbookOpen)
        return;
    NoteRecord note;
    {
        NoteEditor editor(settings_, this);
        editor.setWindowTitle(Text::EditorAddCaption);
        editor.DateEditNotes->setDate(QDate::currentDate());
        if (seam().exec(editor) != QDialog::Accepted)
            return;
        // The editor refuses OK on an invalid entry; this only guards a caller that closed it
        // with OK some other way.
        if (!editor.checkEntry())
            return;
        note = editor.entry();
    }
    dm_.write(Logbook::WriteKind::Insert, Text::InsertError, [&](Query& query) { note.insert(query); });
    loadNotes();
    int key = -1;
    if (dm_.lastInsertedKey(key, QStringLiteral("T_NOTES")))
        reselect(key);
    else
        showCurrentNote();
}

void NotepadWindow::editNote() {
    const NoteRow* carrier = Notes->carrier(currentRow());
    if (!carrier || carrier->id <= 0) {
        prompt().plain(Text::NoNoteSelected);
        return;
    }
    const int key = carrier->id;
    const std::optional<NoteRecord> stored = NoteRecord::read(dm_.query(), key);
    if (!stored) {
        // The note is gone from the logbook: show the list as it is now.
        prompt().plain(Text::NoNoteSelected);
        loadNotes();
        showCurrentNote();
        return;
    }
    NoteRecord note;
    {
        NoteEditor editor(settings_, this);
        editor.setWindowTitle(Text::EditorEditCaption);
        editor.setNote(*stored);
        if (seam().exec(editor) != QDialog::Accepted)
            return;
        if (!editor.checkEntry())
            return;
        note = editor.entry();
    }
    dm_.write(Logbook::WriteKind::Update, Text::UpdateError,
              [&](Query& query) { note.update(query, key); });
    loadNotes();
    reselect(key);
}

void NotepadWindow::deleteNote() {
    const NoteRow* carrier = Notes->carrier(currentRow());
    if (!carrier || carrier->id <= 0) {
        prompt().plain(Text::NoNoteSelected);
        return;
    }
    const int key = carrier->id;
    if (!prompt().confirm(Text::ConfirmDeleteBefore + carrier->name + Text::ConfirmDeleteAfter))
        return;
    dm_.write(Logbook::WriteKind::Delete, Text::DeleteError,
              [&](Query& query) { NoteRecord::Delete(query, key); });
    loadNotes();
    showCurrentNote();
}
