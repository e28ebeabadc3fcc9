// SPDX-License-Identifier: GPL-3.0-or-later
// The shooting-range editor: its fields, their layout and their rules.

#include "RangeEditor.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QVBoxLayout>

namespace {

// Every text the editor shows.
namespace Text {
// Labels of the six fields, in the order the form stacks them from top to bottom.
const QString Name = QStringLiteral("Nom du stand ou lieu de Tir");
const QString Address = QStringLiteral("Adresse");
const QString PostCode = QStringLiteral("Code postal");
const QString City = QStringLiteral("Ville");
const QString Country = QStringLiteral("Pays");
const QString Telephone = QStringLiteral("Téléphone");
} // namespace Text

// Each field gets this width so the six boxes line up in one column: the 504-pixel-wide contents
// less the 27-pixel margins on each side leave exactly 450.
constexpr int FieldWidth = 450;
} // namespace

RangeEditor::RangeEditor(QWidget* parent) : RecordEditor(parent) {
    setObjectName(QStringLiteral("FormAddStands"));

    // The name is the only field that checkEntry requires; the other five may be left empty.
    name_ = newField("LabeledEditNom", Text::Name, {FieldRule::Plain, 50, true});
    address_ = newField("LabeledEditAdresse", Text::Address, {FieldRule::Capitalize, 80, false});
    postalCode_ = newField("LabeledEditCodePostal", Text::PostCode, {FieldRule::Integer, 10, false});
    city_ = newField("LabeledEditVille", Text::City, {FieldRule::Capitalize, 50, false});
    country_ = newField("LabeledEditPays", Text::Country, {FieldRule::Capitalize, 30, false});
    telephone_ = newField("LabeledEditTelephone", Text::Telephone, {FieldRule::Plain, 30, false});

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(27, 16, 27, 12);
    fields->setSpacing(12);
    // The order of this list is the order of the fields on screen, top to bottom.
    for (LabeledEdit* field : {name_, address_, postalCode_, city_, country_, telephone_}) {
        field->setFixedWidth(FieldWidth);
        fields->addWidget(field);
    }
    setContents(fields, QSize(504, 430));
}

QWidget* RangeEditor::firstField() const {
    return name_;
}

void RangeEditor::setEntry(const RangeRecord& e) {
    name_->setText(e.name);
    address_->setText(e.adresse);
    // departement is stored as a number, so a stored 0 shows as "0" and not as an empty box;
    // entry() reads the text back with the default 0.
    postalCode_->setText(QString::number(e.departement));
    city_->setText(e.ville);
    country_->setText(e.pays);
    telephone_->setText(e.telephone);
}

RangeRecord RangeEditor::entry() const {
    RangeRecord e;
    e.name = trimBlanks(name_->text());
    e.adresse = trimBlanks(address_->text());
    e.departement = intFromText(postalCode_, 0);
    e.ville = trimBlanks(city_->text());
    e.pays = trimBlanks(country_->text());
    e.telephone = trimBlanks(telephone_->text());
    return e;
}

// requireFilled gets the catalog's mandatory message and the list of fields that must not be
// empty, which here holds only the name.
bool RangeEditor::checkEntry() {
    return requireFilled(Catalogs::ranges().mandatory, {name_});
}
