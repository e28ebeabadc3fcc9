#pragma once

#include "NoteRecord.h"

#include <QDialog>

struct AppSettings;
class DateEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The note editor, used both to add a note and to change one. The caller sets the caption and,
// for a change, the four fields; after OK it reads the entry.
class NoteEditor : public QDialog {
    Q_OBJECT
public:
    explicit NoteEditor(const AppSettings& settings, QWidget* parent = nullptr);

    QLabel* LabelNomNote = nullptr;
    QLineEdit* LabeledEditNotes = nullptr;
    QLabel* Label3 = nullptr;
    DateEdit* DateEditNotes = nullptr;
    QCheckBox* CheckBoxEpingle = nullptr;
    QPlainTextEdit* MemoNotesAdd = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Puts a stored note in the fields.
    void setNote(const NoteRecord& note);
    // The note as it will be written: the name trimmed, the text as typed, the pin flag, and the
    // date typed (today when the field is empty).
    NoteRecord entry() const;
    // Tells the user what keeps the entry from being written, and gives the offending field the
    // focus; true when the entry can be written.
    bool checkEntry();

    static constexpr int NameMaxLength = 100;

public Q_SLOTS:
    // OK closes the editor only once the entry is valid, so that nothing typed is lost.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();

    const AppSettings& settings_;
};
