// The event editor: its one field and its rule.

#include "EventEditor.h"

#include "data/InputRules.h"

#include <QVBoxLayout>

EventEditor::EventEditor(QWidget* parent) : RecordEditor(parent) {
    setObjectName(QStringLiteral("FormAddEpreuve"));
    setWindowTitle(QStringLiteral("Ajouter une épreuve"));
    name_ = newField("LabeledEditEpreuve", QStringLiteral("Nom de l'épreuve de tir sportif"),
                     {FieldRule::Capitalize, 100, false});
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(24, 24, 24, 12);
    fields->addWidget(name_);
    setContents(fields, QSize(609, 216));
}

QWidget* EventEditor::firstField() const {
    return name_;
}

void EventEditor::setEntry(const EventRecord& e) {
    name_->setText(e.epreuve);
}

EventRecord EventEditor::entry() const {
    EventRecord e;
    e.epreuve = trimBlanks(name_->text());
    return e;
}

bool EventEditor::checkEntry() {
    return requireFilled(Catalogs::events().mandatory, {name_});
}
