// NoteEditor: the dialog that adds a note to the notepad or changes one.
#pragma once

#include "NoteRecord.h"

#include <QDialog>

struct AppSettings;
class DateEdit;
class QCheckBox;
class QDate;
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

    // Puts a stored note in the fields.
    void setNote(const NoteRecord& note);
    // The date a new note starts with.
    void setDate(const QDate& date);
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
    // Enter and Escape go to OK and Cancel, the text takes the notes' font size, typing starts in
    // the name.
    void prepareShow();

    QLabel* nameLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    DateEdit* date_ = nullptr;
    QCheckBox* pinned_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QFrame* bevel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    const AppSettings& settings_;
};
