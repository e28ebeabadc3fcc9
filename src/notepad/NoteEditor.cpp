// SPDX-License-Identifier: GPL-3.0-or-later
// The note editor: its fields and captions, and how a note is read from them and checked.
#include "NoteEditor.h"

#include "data/Periods.h"
#include "data/Settings.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Every text the editor shows.
namespace Text {
const QString nameLabel = QStringLiteral("Nom de la note");
const QString dateLabel = QStringLiteral("Date");
const QString pin = QStringLiteral("Epingler la note en haut de la liste");
const QString nameRequired = QStringLiteral("Le nom de la note est obligatoire");
const QString dateInvalid = QStringLiteral("La date de la note n'est pas valide");
const QString dateOutOfRange =
    QStringLiteral("La date de la note doit être comprise entre le 01/01/1900 et le 31/12/2999.");
} // namespace Text

constexpr int ClientWidth = 697;
constexpr int ClientHeight = 600;
// The text's smallest width also sets the right margin of the field grid and of the button band:
// 697 - 20 - 658 = 19 pixels, so the name, date, text and buttons share one right edge.
constexpr int MemoWidth = 658;
constexpr int MemoHeight = 436;

} // namespace

NoteEditor::NoteEditor(const AppSettings& settings, QWidget* parent)
    : EntryDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FormAddBlocNotes"));
    setFixedSize(ClientWidth, ClientHeight);

    nameLabel_ = new QLabel(Text::nameLabel, this);
    nameLabel_->setObjectName(QStringLiteral("LabelNomNote"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("LabeledEditNotes"));
    // Typing stops at NameMaxLength (100) characters; entry() and checkEntry() then trim what was
    // typed.
    name_->setMaxLength(NameMaxLength);
    nameLabel_->setBuddy(name_);

    dateLabel_ = new QLabel(Text::dateLabel, this);
    dateLabel_->setObjectName(QStringLiteral("Label3"));
    date_ = new DateEdit(this);
    date_->setObjectName(QStringLiteral("DateEditNotes"));
    dateLabel_->setBuddy(date_);

    pinned_ = new QCheckBox(Text::pin, this);
    pinned_->setObjectName(QStringLiteral("CheckBoxEpingle"));
    pinned_->setCursor(Qt::PointingHandCursor);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("MemoNotesAdd"));
    text_->setMinimumSize(MemoWidth, MemoHeight);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Enter starts a new line in the text; Tab leaves it.
    text_->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    // The margins are 20 left, 16 top, 19 right and 10 bottom, matching the band built below.
    fields->setContentsMargins(20, 16, ClientWidth - 20 - MemoWidth, 10);
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(3);
    fields->addWidget(nameLabel_, 0, 0);
    fields->addWidget(name_, 1, 0);
    fields->addWidget(dateLabel_, 0, 1);
    fields->addWidget(date_, 1, 1);
    // Only the name column stretches, so the date keeps its own width and the name takes the rest
    // of the row.
    fields->setColumnStretch(0, 1);
    // Empty rows 2 and 4 put 9- and 10-pixel gaps above the pin box and above the text.
    fields->addItem(new QSpacerItem(0, 9), 2, 0);
    fields->addWidget(pinned_, 3, 0, 1, 2);
    fields->addItem(new QSpacerItem(0, 10), 4, 0);
    fields->addWidget(text_, 5, 0, 1, 2);
    // Row 5 takes all the spare height, so the text grows and the fields above keep their size.
    fields->setRowStretch(5, 1);

    // The band gets the grid's left and right margins, which puts OK and Cancel in line with the
    // text.
    band_ = DialogParts::buttonBand(this, 20, ClientWidth - 20 - MemoWidth, DialogParts::BandHeight);
    DialogParts::stackAboveBand(this, fields, band_.band);
    // Tab goes from the name through the date, pin box and text to OK, then Cancel.
    DialogParts::chainTabs({name_, date_, pinned_, text_, band_.ok, band_.cancel});
}

void NoteEditor::prepareShow() {
    DialogParts::showTextBeginnings(this);
    QFont font = text_->font();
    // The size is read from the settings each time the editor is shown, so a changed setting
    // applies to the next note opened.
    font.setPointSize(settings_.notesFontSize);
    text_->setFont(font);
    name_->setFocus(Qt::OtherFocusReason);
}

void NoteEditor::setNote(const NoteRecord& note) {
    name_->setText(note.name);
    text_->setPlainText(note.note);
    // Only a stored 1 checks the box; any other value shows the note as not pinned.
    pinned_->setChecked(note.pinned == 1);
    // A NULL date leaves the field empty, and entry() then reads that as today.
    if (note.hasDate)
        date_->setDate(note.date.date());
    else
        date_->clear();
}

void NoteEditor::setDate(const QDate& date) {
    date_->setDate(date);
}

NoteRecord NoteEditor::entry() const {
    NoteRecord note;
    note.name = name_->text().trimmed();
    note.note = text_->toPlainText();
    note.pinned = pinned_->isChecked() ? 1 : 0;
    // An empty date field stands for today.
    note.date = DateValue::fromDate(date_->date().value_or(QDate::currentDate()));
    // Always true: an empty field has just been replaced by today's date.
    note.hasDate = true;
    return note;
}

bool NoteEditor::checkEntry() {
    // A name of blanks only is refused as empty, the same way entry() trims it.
    if (name_->text().trimmed().isEmpty())
        return refuse(Text::nameRequired, name_);
    // Text that is there but does not read as a date: the field is not empty, yet date() holds
    // nothing.
    if (!date_->isEmpty() && !date_->date())
        return refuse(Text::dateInvalid, date_);
    // The range check runs only on a date that reads; an empty field passes here and becomes today
    // in entry().
    if (const std::optional<QDate> day = date_->date(); day && !Periods::isRecordDate(*day))
        return refuse(Text::dateOutOfRange, date_);
    return true;
}
