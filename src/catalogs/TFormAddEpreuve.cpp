/*
 * Event editor dialog with one field, the event's name. SetEntry fills it from an EpreuveRecord
 * and Entry reads it back trimmed. The caller either fills it by key with LoadEntry or leaves it
 * empty for a new entry, then shows it and runs CheckEntry, which refuses a blank name. It then
 * calls InsertEntry or UpdateEntry, and both write Entry() through the given Query.
 */
#include "TFormAddEpreuve.h"

#include "data/InputRules.h"

#include <QVBoxLayout>

TFormAddEpreuve::TFormAddEpreuve(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddEpreuve"));
    setWindowTitle(QStringLiteral("Ajouter une épreuve"));
    LabeledEditEpreuve = NewField("LabeledEditEpreuve", QStringLiteral("Nom de l'épreuve de tir sportif"),
                                  {FieldRule::Capitalize, 100, false});
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(24, 24, 24, 12);
    fields->addWidget(LabeledEditEpreuve);
    setContents(fields, QSize(609, 216));
}

QWidget* TFormAddEpreuve::FirstField() const {
    return LabeledEditEpreuve;
}

void TFormAddEpreuve::SetEntry(const EpreuveRecord& e) {
    LabeledEditEpreuve->setText(e.epreuve);
}

EpreuveRecord TFormAddEpreuve::Entry() const {
    return EpreuveRecord{TrimBlanks(LabeledEditEpreuve->text())};
}

// Returns false and leaves the field untouched when no record can be read for this key, so the
// caller can treat the entry as gone.
bool TFormAddEpreuve::LoadEntry(Query& query, int key) {
    const std::optional<EpreuveRecord> stored = EpreuveRecord::Read(query, key);
    if (!stored)
        return false;
    SetEntry(*stored);
    return true;
}

bool TFormAddEpreuve::CheckEntry() {
    // The text is trimmed before the test, so a name made only of blanks is refused, just as Entry
    // would store it empty.
    if (TrimBlanks(LabeledEditEpreuve->text()).isEmpty())
        return Refuse(Catalogs::Epreuves().mandatory, LabeledEditEpreuve);
    return true;
}

void TFormAddEpreuve::InsertEntry(Query& query) const {
    Entry().Insert(query);
}

void TFormAddEpreuve::UpdateEntry(Query& query, int key) const {
    Entry().Update(query, key);
}
