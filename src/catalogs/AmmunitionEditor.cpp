#include "AmmunitionEditor.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr FieldOptions Text50{FieldRule::Plain, 50, false};
constexpr FieldOptions Upper50{FieldRule::Plain, 50, true};
constexpr FieldOptions Capitalize50{FieldRule::Capitalize, 50, false};
constexpr FieldOptions Decimal10{FieldRule::Decimal, 10, false};
} // namespace

AmmunitionEditor::AmmunitionEditor(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddMunitions"));
    setWindowTitle(QStringLiteral("Ajouter une munition"));

    LabeledEditFabriquant = newField("LabeledEditFabriquant", QStringLiteral("Fabriquant"), Upper50);
    LabeledEditreference = newField("LabeledEditreference", QStringLiteral("Référence"), Upper50);
    LabeledEditCalibre = newField("LabeledEditCalibre", QStringLiteral("Calibre"), Text50);
    LabeledEditPoidsBalle = newField("LabeledEditPoidsBalle", QStringLiteral("Poids de la balle"), Decimal10);
    LabeledEditVelocite = newField("LabeledEditVelocite", QStringLiteral("Vélocité"), Decimal10);
    LabeledEditBalistique =
        newField("LabeledEditBalistique", QStringLiteral("Coefficient balistique"), Decimal10);
    LabeledEditFctTrainee = newField("LabeledEditFctTrainee", QStringLiteral("Fonction trainée (G1,...)"),
                                     {FieldRule::Plain, 10, true});
    LabeledEditFctTrainee->setText(QStringLiteral("G1"));
    LabeledEditEnergie =
        newField("LabeledEditEnergie", QStringLiteral("Energie"), {FieldRule::Integer, 10, true});
    LabeledEditPrixUnit = newField("LabeledEditPrixUnit", QStringLiteral("Prix unitaire"), Decimal10);

    GroupBox1 = new QGroupBox(QStringLiteral("Caractéristiques annexes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LabeledEditNomBalle =
        newField("LabeledEditNomBalle", QStringLiteral("Nom de la balle"), Capitalize50, GroupBox1);
    LabeledEditTypeBalle =
        newField("LabeledEditTypeBalle", QStringLiteral("Type de balle"), Capitalize50, GroupBox1);
    LabeledEditAmorce =
        newField("LabeledEditAmorce", QStringLiteral("Nom de l'amorce"), Capitalize50, GroupBox1);
    LabeledEditPoudre =
        newField("LabeledEditPoudre", QStringLiteral("Nom de la poudre"), Capitalize50, GroupBox1);
    LabeledEditPoidsPoudre = newField("LabeledEditPoidsPoudre", QStringLiteral("Poids de la poudre"),
                                      {FieldRule::Decimal, 10, true}, GroupBox1);
    LabeledEditLongueurTotale = newField(
        "LabeledEditLongueurTotale", QStringLiteral("Longueur totale de la munition"), Decimal10, GroupBox1);
    LabeledEditLongueurEtui =
        newField("LabeledEditLongueurEtui", QStringLiteral("Longueur de l'étui"), Decimal10, GroupBox1);

    auto* ballistics = new QHBoxLayout;
    ballistics->setContentsMargins(0, 0, 0, 0);
    ballistics->setSpacing(12);
    ballistics->addWidget(LabeledEditBalistique, 1);
    ballistics->addWidget(LabeledEditFctTrainee, 1);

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
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QWidget* AmmunitionEditor::firstField() const {
    return LabeledEditFabriquant;
}

void AmmunitionEditor::setEntry(const AmmunitionRecord& e) {
    LabeledEditFabriquant->setText(e.fabriquant);
    LabeledEditreference->setText(e.reference);
    LabeledEditCalibre->setText(e.calibre);
    LabeledEditPoidsBalle->setText(showNumber(e.poidsballe, NumberPattern::UpTo2));
    LabeledEditVelocite->setText(showNumber(e.velocite, NumberPattern::UpTo2));
    LabeledEditBalistique->setText(showNumber(e.balistique, NumberPattern::Fixed3));
    LabeledEditFctTrainee->setText(e.fcttrainee);
    LabeledEditEnergie->setText(QString::number(e.energie));
    LabeledEditPrixUnit->setText(showNumber(e.prixunitaire, NumberPattern::Fixed2));
    LabeledEditNomBalle->setText(e.balle);
    LabeledEditTypeBalle->setText(e.typeballe);
    LabeledEditAmorce->setText(e.amorce);
    LabeledEditPoudre->setText(e.poudre);
    LabeledEditPoidsPoudre->setText(showNumber(e.poidspoudre, NumberPattern::UpTo2));
    LabeledEditLongueurTotale->setText(showNumber(e.longueurtotale, NumberPattern::UpTo2));
    LabeledEditLongueurEtui->setText(showNumber(e.longueuretui, NumberPattern::UpTo2));
}

AmmunitionRecord AmmunitionEditor::entry() const {
    AmmunitionRecord e;
    e.fabriquant = trimBlanks(LabeledEditFabriquant->text());
    e.reference = trimBlanks(LabeledEditreference->text());
    e.calibre = trimBlanks(LabeledEditCalibre->text());
    e.poidsballe = floatFromText(LabeledEditPoidsBalle, 0);
    e.velocite = floatFromText(LabeledEditVelocite, 0);
    e.balistique = floatFromText(LabeledEditBalistique, 0);
    e.energie = intFromText(LabeledEditEnergie, 0);
    e.balle = trimBlanks(LabeledEditNomBalle->text());
    e.typeballe = trimBlanks(LabeledEditTypeBalle->text());
    e.amorce = trimBlanks(LabeledEditAmorce->text());
    e.poudre = trimBlanks(LabeledEditPoudre->text());
    e.poidspoudre = floatFromText(LabeledEditPoidsPoudre, 0);
    e.longueurtotale = floatFromText(LabeledEditLongueurTotale, 0);
    e.longueuretui = floatFromText(LabeledEditLongueurEtui, 0);
    e.prixunitaire = floatFromText(LabeledEditPrixUnit, 0);
    e.fcttrainee = trimBlanks(LabeledEditFctTrainee->text());
    return e;
}

bool AmmunitionEditor::loadEntry(Query& query, int key) {
    const std::optional<AmmunitionRecord> stored = AmmunitionRecord::read(query, key);
    if (!stored)
        return false;
    setEntry(*stored);
    return true;
}

bool AmmunitionEditor::checkEntry() {
    const QString& message = Catalogs::ammunition().mandatory;
    if (trimBlanks(LabeledEditFabriquant->text()).isEmpty())
        return refuse(message, LabeledEditFabriquant);
    if (trimBlanks(LabeledEditreference->text()).isEmpty())
        return refuse(message, LabeledEditreference);
    return true;
}

void AmmunitionEditor::insertEntry(Query& query) const {
    entry().insert(query);
}

void AmmunitionEditor::updateEntry(Query& query, int key) const {
    entry().update(query, key);
}
