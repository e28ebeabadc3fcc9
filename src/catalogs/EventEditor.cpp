// SPDX-License-Identifier: GPL-3.0-or-later
// The event editor: its one field and its rule.

#include "EventEditor.h"

#include "data/InputRules.h"

#include <QVBoxLayout>

namespace {

// Every text the editor shows.
namespace Text {
const QString AddCaption = QStringLiteral("Ajouter une épreuve");
const QString Name = QStringLiteral("Nom de l'épreuve de tir sportif");
} // namespace Text

} // namespace

EventEditor::EventEditor(QWidget* parent) : RecordEditor(parent) {
    setObjectName(QStringLiteral("FormAddEpreuve"));
    setWindowTitle(Text::AddCaption);
    // The name field follows the Capitalize rule.
    name_ = newField("LabeledEditEpreuve", Text::Name, {FieldRule::Capitalize, 100, false});
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(24, 24, 24, 12);
    fields->addWidget(name_);
    // The layout's margins are larger at the top and sides (24) than at the bottom (12).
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
    // Blanks around the name are dropped before the record is built.
    e.epreuve = trimBlanks(name_->text());
    return e;
}

bool EventEditor::checkEntry() {
    // Only the name field is checked against the events catalog's list of mandatory fields.
    return requireFilled(Catalogs::events().mandatory, {name_});
}
