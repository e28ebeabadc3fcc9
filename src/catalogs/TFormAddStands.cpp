/*
 * Shooting-range editor dialog with six fields stacked in one column of fixed width. SetEntry
 * shows a StandRecord and Entry reads it back, trimming the texts and turning the postal code into
 * a whole number. The caller fills it by key with LoadEntry or leaves it empty, shows it, and runs
 * CheckEntry, which requires a non-blank name. It then calls InsertEntry or UpdateEntry, both
 * writing Entry() through a Query.
 */
#include "TFormAddStands.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QVBoxLayout>

namespace {
// The 504-pixel-wide contents, less 27-pixel margins on each side, leave exactly this width, so
// every field spans the form.
constexpr int FieldWidth = 450;
}

TFormAddStands::TFormAddStands(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddStands"));

    LabeledEditNom = NewField("LabeledEditNom", QStringLiteral("Nom du stand ou lieu de Tir"),
                              {FieldRule::Plain, 50, true});
    LabeledEditAdresse =
        NewField("LabeledEditAdresse", QStringLiteral("Adresse"), {FieldRule::Capitalize, 80, false});
    LabeledEditCodePostal =
        NewField("LabeledEditCodePostal", QStringLiteral("Code postal"), {FieldRule::Integer, 10, false});
    LabeledEditVille =
        NewField("LabeledEditVille", QStringLiteral("Ville"), {FieldRule::Capitalize, 50, false});
    LabeledEditPays = NewField("LabeledEditPays", QStringLiteral("Pays"), {FieldRule::Capitalize, 30, false});
    LabeledEditTelephone =
        NewField("LabeledEditTelephone", QStringLiteral("Téléphone"), {FieldRule::Plain, 30, false});

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(27, 16, 27, 12);
    fields->setSpacing(12);
    // The fields are added in this order, which is also their top-to-bottom order on screen.
    for (LabeledEdit* field : {LabeledEditNom, LabeledEditAdresse, LabeledEditCodePostal, LabeledEditVille,
                               LabeledEditPays, LabeledEditTelephone}) {
        field->setFixedWidth(FieldWidth);
        fields->addWidget(field);
    }
    setContents(fields, QSize(504, 430));
}

QWidget* TFormAddStands::FirstField() const {
    return LabeledEditNom;
}

void TFormAddStands::SetEntry(const StandRecord& e) {
    LabeledEditNom->setText(e.name);
    LabeledEditAdresse->setText(e.adresse);
    LabeledEditCodePostal->setText(QString::number(e.departement));
    LabeledEditVille->setText(e.ville);
    LabeledEditPays->setText(e.pays);
    LabeledEditTelephone->setText(e.telephone);
}

StandRecord TFormAddStands::Entry() const {
    StandRecord e;
    e.name = TrimBlanks(LabeledEditNom->text());
    e.adresse = TrimBlanks(LabeledEditAdresse->text());
    e.departement = IntFromText(LabeledEditCodePostal, 0);
    e.ville = TrimBlanks(LabeledEditVille->text());
    e.pays = TrimBlanks(LabeledEditPays->text());
    e.telephone = TrimBlanks(LabeledEditTelephone->text());
    return e;
}

// When nothing can be read for the key, the fields stay as they were and false tells the caller
// that the entry is gone.
bool TFormAddStands::LoadEntry(Query& query, int key) {
    const std::optional<StandRecord> stored = StandRecord::Read(query, key);
    if (!stored)
        return false;
    SetEntry(*stored);
    return true;
}

bool TFormAddStands::CheckEntry() {
    // Only the name is mandatory; it is trimmed first, so a name of blanks alone is refused.
    if (TrimBlanks(LabeledEditNom->text()).isEmpty())
        return Refuse(Catalogs::Stands().mandatory, LabeledEditNom);
    return true;
}

// Both writes build the record through Entry(), so they store exactly the trimmed values that were
// checked.
void TFormAddStands::InsertEntry(Query& query) const {
    Entry().Insert(query);
}

void TFormAddStands::UpdateEntry(Query& query, int key) const {
    Entry().Update(query, key);
}
