#include "NoteEditor.h"

#include "data/Settings.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/Seam.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every text the editor shows.
namespace Text {
const QString NameLabel = QStringLiteral("Nom de la note");
const QString DateLabel = QStringLiteral("Date");
const QString Pin = QStringLiteral("Epingler la note en haut de la liste");
const QString NameRequired = QStringLiteral("Le nom de la note est obligatoire");
const QString DateInvalid = QStringLiteral("La date de la note n'est pas valide");
} // namespace Text

constexpr int ClientWidth = 697;
constexpr int ClientHeight = 600;
constexpr int MemoWidth = 658;
constexpr int MemoHeight = 436;

} // namespace

NoteEditor::NoteEditor(const AppSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FormAddBlocNotes"));
    setFixedSize(ClientWidth, ClientHeight);

    LabelNomNote = new QLabel(Text::NameLabel, this);
    LabelNomNote->setObjectName(QStringLiteral("LabelNomNote"));
    LabeledEditNotes = new QLineEdit(this);
    LabeledEditNotes->setObjectName(QStringLiteral("LabeledEditNotes"));
    LabeledEditNotes->setMaxLength(NameMaxLength);
    LabelNomNote->setBuddy(LabeledEditNotes);

    Label3 = new QLabel(Text::DateLabel, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    DateEditNotes = new DateEdit(this);
    DateEditNotes->setObjectName(QStringLiteral("DateEditNotes"));
    Label3->setBuddy(DateEditNotes);

    CheckBoxEpingle = new QCheckBox(Text::Pin, this);
    CheckBoxEpingle->setObjectName(QStringLiteral("CheckBoxEpingle"));
    CheckBoxEpingle->setCursor(Qt::PointingHandCursor);

    MemoNotesAdd = new QPlainTextEdit(this);
    MemoNotesAdd->setObjectName(QStringLiteral("MemoNotesAdd"));
    MemoNotesAdd->setMinimumSize(MemoWidth, MemoHeight);
    MemoNotesAdd->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MemoNotesAdd->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Enter starts a new line in the text; Tab leaves it.
    MemoNotesAdd->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(20, 16, ClientWidth - 20 - MemoWidth, 10);
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(3);
    fields->addWidget(LabelNomNote, 0, 0);
    fields->addWidget(LabeledEditNotes, 1, 0);
    fields->addWidget(Label3, 0, 1);
    fields->addWidget(DateEditNotes, 1, 1);
    fields->setColumnStretch(0, 1);
    fields->addItem(new QSpacerItem(0, 9), 2, 0);
    fields->addWidget(CheckBoxEpingle, 3, 0, 1, 2);
    fields->addItem(new QSpacerItem(0, 10), 4, 0);
    fields->addWidget(MemoNotesAdd, 5, 0, 1, 2);
    fields->setRowStretch(5, 1);

    const DialogParts::ButtonBand band =
        DialogParts::buttonBand(this, 20, ClientWidth - 20 - MemoWidth, DialogParts::BandHeight);
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields, 1);
    layout->addWidget(band.band);

    setTabOrder(LabeledEditNotes, DateEditNotes);
    setTabOrder(DateEditNotes, CheckBoxEpingle);
    setTabOrder(CheckBoxEpingle, MemoNotesAdd);
    setTabOrder(MemoNotesAdd, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
}

void NoteEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void NoteEditor::prepareShow() {
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    QFont font = MemoNotesAdd->font();
    font.setPointSize(settings_.notesFontSize);
    MemoNotesAdd->setFont(font);
    LabeledEditNotes->setFocus(Qt::OtherFocusReason);
}

void NoteEditor::setNote(const NoteRecord& note) {
    LabeledEditNotes->setText(note.name);
    MemoNotesAdd->setPlainText(note.note);
    CheckBoxEpingle->setChecked(note.pinned == 1);
    if (note.hasDate)
        DateEditNotes->setDate(note.date.date());
    else
        DateEditNotes->clear();
}

NoteRecord NoteEditor::entry() const {
    NoteRecord note;
    note.name = LabeledEditNotes->text().trimmed();
    note.note = MemoNotesAdd->toPlainText();
    note.pinned = CheckBoxEpingle->isChecked() ? 1 : 0;
    // An empty date field stands for today.
    note.date = DateValue::fromDate(DateEditNotes->date().value_or(QDate::currentDate()));
    note.hasDate = true;
    return note;
}

bool NoteEditor::checkEntry() {
    if (LabeledEditNotes->text().trimmed().isEmpty()) {
        prompt().plain(Text::NameRequired);
        LabeledEditNotes->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!DateEditNotes->isEmpty() && !DateEditNotes->date()) {
        prompt().plain(Text::DateInvalid);
        DateEditNotes->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void NoteEditor::accept() {
    if (checkEntry())
        QDialog::accept();
}
