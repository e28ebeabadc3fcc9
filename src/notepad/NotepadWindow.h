// SPDX-License-Identifier: GPL-3.0-or-later
// NotepadWindow: the notes of the open logbook, the text of the selected one, and the commands
// that add, change and delete notes.
#pragma once

#include "NoteRecord.h"

#include <QDialog>

#include <optional>

struct AppSettings;
class Logbook;
class NotesModel;
struct NoteRow;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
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

    NotepadWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent = nullptr);
    ~NotepadWindow() override;

    // The current row counted as the grid rows are (0 is the title row: no note selected).
    int currentRow() const;

public Q_SLOTS:
    // Escape closes the notepad as its Fermer button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The notes font size, the list read afresh, its first note shown.
    void prepareShow();

    // Refills the list from the logbook; the first note becomes the current row.
    void loadNotes();
    // Empties the list, the note text and the title panel.
    void clearNotes();
    // Shows the text of the note with this key.
    void showNoteText(int key);
    void setCurrentRow(int gridRow);
    // The note on the current row, for a command that needs one; when none is, says so and gives
    // nothing.
    const NoteRow* chosenNote() const;
    // Shows the name and text of the note on the current row.
    void showCurrentNote();
    // Makes the row of the note with this key current, when it is listed, then shows it.
    void selectNote(int key);
    // Offers to change or delete only when a note is selected.
    void updateContextMenu();

    // The note editor, on a new note dated today or on the stored one; nothing when it is
    // cancelled.
    std::optional<NoteRecord> enterNote(const std::optional<NoteRecord>& stored);
    void addNote();
    void editNote();
    void deleteNote();

    QFrame* toolBar_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QFrame* listPanel_ = nullptr;
    QTableView* notesView_ = nullptr;
    QFrame* notePanel_ = nullptr;
    QLabel* noteTitle_ = nullptr;
    QPlainTextEdit* noteText_ = nullptr;

    QAction* addNoteAction_ = nullptr;
    QAction* editNoteAction_ = nullptr;
    QAction* deleteNoteAction_ = nullptr;

    QMenu* contextMenu_ = nullptr;
    QAction* addNoteItem_ = nullptr;
    QAction* editNoteItem_ = nullptr;
    QAction* menuSeparator_ = nullptr;
    QAction* deleteNoteItem_ = nullptr;

    NotesModel* notes_ = nullptr;

    Logbook& logbook_;
    const AppSettings& settings_;
    // Set while the list is being refilled, when row changes are not the user's.
    bool loading_ = false;
};
