#pragma once

#include <QDialog>

struct AppSettings;
class NotesModel;
class Logbook;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

// The notepad: the list of notes of the open logbook, the text of the selected one, and the
// commands that add, change and delete notes. Shown modally; everything is read again at each
// opening.
class NotepadWindow : public QDialog {
    Q_OBJECT
public:
    // The result of the window when it closes (Fermer, Escape).
    static constexpr int ResultClose = 11;

    NotepadWindow(Logbook& dataModule, const AppSettings& settings, QWidget* parent = nullptr);
    ~NotepadWindow() override;

    QFrame* PanelToolBar = nullptr;
    QToolButton* SpeedButtonAdd = nullptr;
    QToolButton* SpeedButtonEdit = nullptr;
    QToolButton* SpeedButtonDell = nullptr;
    QFrame* PanelLeft = nullptr;
    QTableView* GridNotes = nullptr;
    QFrame* PanelRight = nullptr;
    QLabel* PanelTitleNotes = nullptr;
    QPlainTextEdit* MemoNotes = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonClose = nullptr;

    QAction* ActionAddNote = nullptr;
    QAction* ActionEditNote = nullptr;
    QAction* ActionDellNote = nullptr;

    QMenu* PopupMenuGridNote = nullptr;
    QAction* PopupMenuAddNote = nullptr;
    QAction* PopupMenuEditNote = nullptr;
    QAction* Separator1 = nullptr;
    QAction* PopupMenuDellNote = nullptr;

    NotesModel* Notes = nullptr;

    // Refills the list from the logbook; the first note becomes the current row.
    void loadNotes();
    // Empties the list, the note text and the title panel.
    void clearNotes();
    // Shows the text of the note with this key.
    void showNoteText(int key);

    // The current row counted as the grid rows are (0 is the title row: no note selected).
    int currentRow() const;
    void setCurrentRow(int gridRow);

public Q_SLOTS:
    void showCurrentNote();
    void updatePopupMenu();
    void addNote();
    void editNote();
    void deleteNote();
    // Escape closes the notepad as its Fermer button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();
    void finish();
    // Makes the row of the note with this key current, when it is listed, then shows it.
    void reselect(int key);

    Logbook& dm_;
    const AppSettings& settings_;
    bool loading_ = false;
};
