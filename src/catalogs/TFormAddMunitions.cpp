/*
 * Ammunition editor dialog with sixteen labelled fields: nine sit in a two-column grid at the top
 * and seven in a group box of side data, and an explicit tab chain runs through all of them.
 * SetEntry formats a MunitionRecord into the fields and Entry parses them back, trimming the texts
 * and reading numbers with the default 0. The caller fills it by key with LoadEntry or leaves it
 * empty for a new entry, then shows it and runs CheckEntry, which requires the manufacturer and
 * the reference. It then calls InsertEntry or UpdateEntry, and both write Entry() through a Query.
 */
#include "TFormAddMunitions.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These option sets are shared by several fields below, so fields of the same kind are set up the
// same way.
constexpr FieldOptions Text50{FieldRule::Plain, 50, false};
constexpr FieldOptions Upper50{FieldRule::Plain, 50, true};
constexpr FieldOptions Capitalize50{FieldRule::Capitalize, 50, false};
constexpr FieldOptions Decimal10{FieldRule::Decimal, 10, false};
} // namespace

TFormAddMunitions::TFormAddMunitions(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddMunitions"));
    setWindowTitle(QStringLiteral("Ajouter une munition"));

    LabeledEditFabriquant = NewField("LabeledEditFabriquant", QStringLiteral("Fabriquant"), Upper50);
    LabeledEditreference = NewField("LabeledEditreference", QStringLiteral("Référence"), Upper50);
    LabeledEditCalibre = NewField("LabeledEditCalibre", QStringLiteral("Calibre"), Text50);
    LabeledEditPoidsBalle = NewField("LabeledEditPoidsBalle", QStringLiteral("Poids de la balle"), Decimal10);
    LabeledEditVelocite = NewField("LabeledEditVelocite", QStringLiteral("Vélocité"), Decimal10);
    LabeledEditBalistique =
        NewField("LabeledEditBalistique", QStringLiteral("Coefficient balistique"), Decimal10);
    LabeledEditFctTrainee = NewField("LabeledEditFctTrainee", QStringLiteral("Fonction trainée (G1,...)"),
                                     {FieldRule::Plain, 10, true});
    // The drag function starts as "G1" for a new entry; SetEntry replaces it with the stored text
    // when an entry is being edited.
    LabeledEditFctTrainee->setText(QStringLiteral("G1"));
    LabeledEditEnergie =
        NewField("LabeledEditEnergie", QStringLiteral("Energie"), {FieldRule::Integer, 10, true});
    LabeledEditPrixUnit = NewField("LabeledEditPrixUnit", QStringLiteral("Prix unitaire"), Decimal10);

    // The group box is created before its seven fields so that each can be given it as parent; the
    // grid layout built on it further down places them.
    GroupBox1 = new QGroupBox(QStringLiteral("Caractéristiques annexes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LabeledEditNomBalle =
        NewField("LabeledEditNomBalle", QStringLiteral("Nom de la balle"), Capitalize50, GroupBox1);
    LabeledEditTypeBalle =
        NewField("LabeledEditTypeBalle", QStringLiteral("Type de balle"), Capitalize50, GroupBox1);
    LabeledEditAmorce =
        NewField("LabeledEditAmorce", QStringLiteral("Nom de l'amorce"), Capitalize50, GroupBox1);
    LabeledEditPoudre =
        NewField("LabeledEditPoudre", QStringLiteral("Nom de la poudre"), Capitalize50, GroupBox1);
    LabeledEditPoidsPoudre = NewField("LabeledEditPoidsPoudre", QStringLiteral("Poids de la poudre"),
                                      {FieldRule::Decimal, 10, true}, GroupBox1);
    LabeledEditLongueurTotale = NewField(
        "LabeledEditLongueurTotale", QStringLiteral("Longueur totale de la munition"), Decimal10, GroupBox1);
    LabeledEditLongueurEtui =
        NewField("LabeledEditLongueurEtui", QStringLiteral("Longueur de l'étui"), Decimal10, GroupBox1);

    // The ballistic coefficient and the drag function share one grid cell, and their equal stretch
    // of 1 splits it evenly.
    auto* ballistics = new QHBoxLayout;
    ballistics->setContentsMargins(0, 0, 0, 0);
    ballistics->setSpacing(12);
    ballistics->addWidget(LabeledEditBalistique, 1);
    ballistics->addWidget(LabeledEditFctTrainee, 1);

    // A grid of four rows and two equal columns: manufacturer and reference, calibre and bullet
    // weight, velocity and the ballistics pair, then energy and unit price.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(20);
    top->setVerticalSpacing(10);
    top->addWidget(LabeledEditFabriquant, 0, 0);
    top->addWidget(LabeledEditreference, 0, 1);
    top->addWidget(LabeledEditCalibre, 1, 0);
    top->addWidget(LabeledEditPoidsBalle, 1, 1);
    top->addWidget(LabeledEditVelocite, 2, 0);
    top->addLayout(ballistics, 2, 1);
    top->addWidget(LabeledEditEnergie, 3, 0);
    top->addWidget(LabeledEditPrixUnit, 3, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);

    // Passing GroupBox1 makes this grid its layout. The case length sits beside the powder weight
    // in row 2, and the total length stands alone in row 3.
    auto* annexes = new QGridLayout(GroupBox1);
    annexes->setContentsMargins(12, 10, 12, 12);
    annexes->setHorizontalSpacing(20);
    annexes->setVerticalSpacing(10);
    annexes->addWidget(LabeledEditNomBalle, 0, 0);
    annexes->addWidget(LabeledEditTypeBalle, 0, 1);
    annexes->addWidget(LabeledEditAmorce, 1, 0);
    annexes->addWidget(LabeledEditPoudre, 1, 1);
    annexes->addWidget(LabeledEditPoidsPoudre, 2, 0);
    annexes->addWidget(LabeledEditLongueurEtui, 2, 1);
    annexes->addWidget(LabeledEditLongueurTotale, 3, 0);
    annexes->setColumnStretch(0, 1);
    annexes->setColumnStretch(1, 1);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(20, 16, 20, 12);
    fields->setSpacing(16);
    fields->addLayout(top);
    fields->addWidget(GroupBox1);
    // The top grid and the group box are stacked 16 pixels apart inside a 605 by 579 contents
    // area.
    setContents(fields, QSize(605, 579));

    // Tab follows the fields as they are laid out, row by row.
    const QList<QWidget*> order{LabeledEditFabriquant,
                                LabeledEditreference,
                                LabeledEditCalibre,
                                LabeledEditPoidsBalle,
                                LabeledEditVelocite,
                                LabeledEditBalistique,
                                LabeledEditFctTrainee,
                                LabeledEditEnergie,
                                LabeledEditPrixUnit,
                                LabeledEditNomBalle,
                                LabeledEditTypeBalle,
                                LabeledEditAmorce,
                                LabeledEditPoudre,
                                LabeledEditPoidsPoudre,
                                LabeledEditLongueurEtui,
                                LabeledEditLongueurTotale,
                                ButtonOk,
                                ButtonCancel};
    // Each call links one widget after the one before it, 17 links for the 18 widgets, ending on
    // ButtonOk and then ButtonCancel. Without this, Tab would follow the order of creation, which
    // puts the total length before the case length even though the layout shows them the other way
    // round.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QWidget* TFormAddMunitions::FirstField() const {
    return LabeledEditFabriquant;
}

void TFormAddMunitions::SetEntry(const MunitionRecord& e) {
    LabeledEditFabriquant->setText(e.fabriquant);
    LabeledEditreference->setText(e.reference);
    LabeledEditCalibre->setText(e.calibre);
    // Weights, velocity and lengths use UpTo2, the ballistic coefficient uses Fixed3 and the price
    // uses Fixed2. The energy goes through QString::number instead, so an energy of 0 shows as
    // "0".
    LabeledEditPoidsBalle->setText(ShowNumber(e.poidsballe, NumberPattern::UpTo2));
    LabeledEditVelocite->setText(ShowNumber(e.velocite, NumberPattern::UpTo2));
    LabeledEditBalistique->setText(ShowNumber(e.balistique, NumberPattern::Fixed3));
    LabeledEditFctTrainee->setText(e.fcttrainee);
    LabeledEditEnergie->setText(QString::number(e.energie));
    LabeledEditPrixUnit->setText(ShowNumber(e.prixunitaire, NumberPattern::Fixed2));
    LabeledEditNomBalle->setText(e.balle);
    LabeledEditTypeBalle->setText(e.typeballe);
    LabeledEditAmorce->setText(e.amorce);
    LabeledEditPoudre->setText(e.poudre);
    LabeledEditPoidsPoudre->setText(ShowNumber(e.poidspoudre, NumberPattern::UpTo2));
    LabeledEditLongueurTotale->setText(ShowNumber(e.longueurtotale, NumberPattern::UpTo2));
    LabeledEditLongueurEtui->setText(ShowNumber(e.longueuretui, NumberPattern::UpTo2));
}

MunitionRecord TFormAddMunitions::Entry() const {
    MunitionRecord e;
    e.fabriquant = TrimBlanks(LabeledEditFabriquant->text());
    e.reference = TrimBlanks(LabeledEditreference->text());
    e.calibre = TrimBlanks(LabeledEditCalibre->text());
    // A decimal shown empty because it was 0 reads back as 0 through the default, so loading an
    // entry and saving it unchanged keeps its numbers.
    e.poidsballe = FloatFromText(LabeledEditPoidsBalle, 0);
    e.velocite = FloatFromText(LabeledEditVelocite, 0);
    e.balistique = FloatFromText(LabeledEditBalistique, 0);
    e.energie = IntFromText(LabeledEditEnergie, 0);
    e.balle = TrimBlanks(LabeledEditNomBalle->text());
    e.typeballe = TrimBlanks(LabeledEditTypeBalle->text());
    e.amorce = TrimBlanks(LabeledEditAmorce->text());
    e.poudre = TrimBlanks(LabeledEditPoudre->text());
    e.poidspoudre = FloatFromText(LabeledEditPoidsPoudre, 0);
    e.longueurtotale = FloatFromText(LabeledEditLongueurTotale, 0);
    e.longueuretui = FloatFromText(LabeledEditLongueurEtui, 0);
    e.prixunitaire = FloatFromText(LabeledEditPrixUnit, 0);
    e.fcttrainee = TrimBlanks(LabeledEditFctTrainee->text());
    return e;
}

bool TFormAddMunitions::LoadEntry(Query& query, int key) {
    const std::optional<MunitionRecord> stored = MunitionRecord::Read(query, key);
    if (!stored)
        return false;
    SetEntry(*stored);
    return true;
}

bool TFormAddMunitions::CheckEntry() {
    // The manufacturer is checked before the reference, so when both are empty Refuse reports the
    // manufacturer field; both tests trim first, so blanks alone count as empty.
    const QString& message = Catalogs::Munitions().mandatory;
    if (TrimBlanks(LabeledEditFabriquant->text()).isEmpty())
        return Refuse(message, LabeledEditFabriquant);
    if (TrimBlanks(LabeledEditreference->text()).isEmpty())
        return Refuse(message, LabeledEditreference);
    return true;
}

// Insert and update both go through Entry(), so they store the same trimmed and parsed values that
// CheckEntry has just tested.
void TFormAddMunitions::InsertEntry(Query& query) const {
    Entry().Insert(query);
}

void TFormAddMunitions::UpdateEntry(Query& query, int key) const {
    Entry().Update(query, key);
}
