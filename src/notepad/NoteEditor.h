// SPDX-License-Identifier: GPL-3.0-or-later
// NoteEditor: the dialog that adds a note to the notepad or changes one.
#pragma once

#include "NoteRecord.h"

#include "widgets/EntryDialog.h"

struct AppSettings;
class DateEdit;
class QCheckBox;
class QDate;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The note editor, used both to add a note and to change one. The caller sets the caption and,
// for a change, the four fields; after OK it reads the entry.
class NoteEditor : public EntryDialog {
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
    bool checkEntry() override;

    static constexpr int NameMaxLength = 100;

private:
    // The text takes the notes' font size, typing starts in the name.
    void prepareShow() override;

    QLabel* nameLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    DateEdit* date_ = nullptr;
    QCheckBox* pinned_ = nullptr;
    QPlainTextEdit* text_ = nullptr;

    const AppSettings& settings_;
};
