#include "RangeEditor.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QVBoxLayout>

namespace {
constexpr int FieldWidth = 450;
}

RangeEditor::RangeEditor(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddStands"));

    LabeledEditNom = newField("LabeledEditNom", QStringLiteral("Nom du stand ou lieu de Tir"),
                              {FieldRule::Plain, 50, true});
    LabeledEditAdresse =
        newField("LabeledEditAdresse", QStringLiteral("Adresse"), {FieldRule::Capitalize, 80, false});
    LabeledEditCodePostal =
        newField("LabeledEditCodePostal", QStringLiteral("Code postal"), {FieldRule::Integer, 10, false});
    LabeledEditVille =
        newField("LabeledEditVille", QStringLiteral("Ville"), {FieldRule::Capitalize, 50, false});
    LabeledEditPays = newField("LabeledEditPays", QStringLiteral("Pays"), {FieldRule::Capitalize, 30, false});
    LabeledEditTelephone =
        newField("LabeledEditTelephone", QStringLiteral("Téléphone"), {FieldRule::Plain, 30, false});

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(27, 16, 27, 12);
    fields->setSpacing(12);
    for (LabeledEdit* field : {LabeledEditNom, LabeledEditAdresse, LabeledEditCodePostal, LabeledEditVille,
                               LabeledEditPays, LabeledEditTelephone}) {
        field->setFixedWidth(FieldWidth);
        fields->addWidget(field);
    }
    setContents(fields, QSize(504, 430));
}

QWidget* RangeEditor::firstField() const {
    return LabeledEditNom;
}

void RangeEditor::setEntry(const RangeRecord& e) {
    LabeledEditNom->setText(e.name);
    LabeledEditAdresse->setText(e.adresse);
    LabeledEditCodePostal->setText(QString::number(e.departement));
    LabeledEditVille->setText(e.ville);
    LabeledEditPays->setText(e.pays);
    LabeledEditTelephone->setText(e.telephone);
}

RangeRecord RangeEditor::entry() const {
    RangeRecord e;
    e.name = trimBlanks(LabeledEditNom->text());
    e.adresse = trimBlanks(LabeledEditAdresse->text());
    e.departement = intFromText(LabeledEditCodePostal, 0);
    e.ville = trimBlanks(LabeledEditVille->text());
    e.pays = trimBlanks(LabeledEditPays->text());
    e.telephone = trimBlanks(LabeledEditTelephone->text());
    return e;
}

bool RangeEditor::loadEntry(Query& query, int key) {
    const std::optional<RangeRecord> stored = RangeRecord::read(query, key);
    if (!stored)
        return false;
    setEntry(*stored);
    return true;
}

bool RangeEditor::checkEntry() {
    if (trimBlanks(LabeledEditNom->text()).isEmpty())
        return refuse(Catalogs::ranges().mandatory, LabeledEditNom);
    return true;
}

void RangeEditor::insertEntry(Query& query) const {
    entry().insert(query);
}

void RangeEditor::updateEntry(Query& query, int key) const {
    entry().update(query, key);
}
