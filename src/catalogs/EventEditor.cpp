#include "EventEditor.h"

#include "data/InputRules.h"

#include <QVBoxLayout>

EventEditor::EventEditor(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddEpreuve"));
    setWindowTitle(QStringLiteral("Ajouter une épreuve"));
    LabeledEditEpreuve = newField("LabeledEditEpreuve", QStringLiteral("Nom de l'épreuve de tir sportif"),
                                  {FieldRule::Capitalize, 100, false});
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(24, 24, 24, 12);
    fields->addWidget(LabeledEditEpreuve);
    setContents(fields, QSize(609, 216));
}

QWidget* EventEditor::firstField() const {
    return LabeledEditEpreuve;
}

void EventEditor::setEntry(const EventRecord& e) {
    LabeledEditEpreuve->setText(e.epreuve);
}

EventRecord EventEditor::entry() const {
    return EventRecord{trimBlanks(LabeledEditEpreuve->text())};
}

bool EventEditor::loadEntry(Query& query, int key) {
    const std::optional<EventRecord> stored = EventRecord::read(query, key);
    if (!stored)
        return false;
    setEntry(*stored);
    return true;
}

bool EventEditor::checkEntry() {
    if (trimBlanks(LabeledEditEpreuve->text()).isEmpty())
        return refuse(Catalogs::events().mandatory, LabeledEditEpreuve);
    return true;
}

void EventEditor::insertEntry(Query& query) const {
    entry().insert(query);
}

void EventEditor::updateEntry(Query& query, int key) const {
    entry().update(query, key);
}
