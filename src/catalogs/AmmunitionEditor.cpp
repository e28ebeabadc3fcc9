// SPDX-License-Identifier: GPL-3.0-or-later
// The ammunition editor: its fields, their layout and their rules.

#include "AmmunitionEditor.h"

#include "data/InputRules.h"
#include "widgets/FormControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Every text the editor shows.
namespace Text {
// Each caption is shown as written; AddCaption is also the window title the constructor sets
// before any caller changes it.
const QString AddCaption = QStringLiteral("Ajouter une munition");
const QString Maker = QStringLiteral("Fabriquant");
const QString Reference = QStringLiteral("Référence");
const QString Calibre = QStringLiteral("Calibre");
const QString BulletWeight = QStringLiteral("Poids de la balle");
const QString Velocity = QStringLiteral("Vélocité");
const QString BallisticCoefficient = QStringLiteral("Coefficient balistique");
const QString DragFunction = QStringLiteral("Fonction trainée (G1,...)");
// The constructor puts this into the drag-function field, so a new entry starts with it; setEntry
// replaces it with the stored text, even an empty one.
const QString DefaultDragFunction = QStringLiteral("G1");
const QString Energy = QStringLiteral("Energie");
const QString UnitPrice = QStringLiteral("Prix unitaire");
const QString Details = QStringLiteral("Caractéristiques annexes");
const QString BulletName = QStringLiteral("Nom de la balle");
const QString BulletType = QStringLiteral("Type de balle");
const QString Primer = QStringLiteral("Nom de l'amorce");
const QString Powder = QStringLiteral("Nom de la poudre");
const QString PowderWeight = QStringLiteral("Poids de la poudre");
const QString OverallLength = QStringLiteral("Longueur totale de la munition");
const QString CaseLength = QStringLiteral("Longueur de l'étui");
} // namespace Text

// These shared option sets let fields with the same rule and settings use one constant; the drag
// function, energy and powder weight pass their own combinations inline.
constexpr FieldOptions Text50{FieldRule::Plain, 50, false};
constexpr FieldOptions Upper50{FieldRule::Plain, 50, true};
constexpr FieldOptions Capitalize50{FieldRule::Capitalize, 50, false};
constexpr FieldOptions Decimal10{FieldRule::Decimal, 10, false};
} // namespace

// The order of steps matters: fields are made first, then placed in layouts, then setContents
// sizes the window and puts the button band below, and only then is the tab chain set, since it
// links the last field to the band's buttons.
AmmunitionEditor::AmmunitionEditor(QWidget* parent) : RecordEditor(parent) {
    setObjectName(QStringLiteral("FormAddMunitions"));
    setWindowTitle(Text::AddCaption);

    // Each object name is given to the field by newField, so each field can be found by that name.
    maker_ = newField("LabeledEditFabriquant", Text::Maker, Upper50);
    reference_ = newField("LabeledEditreference", Text::Reference, Upper50);
    calibre_ = newField("LabeledEditCalibre", Text::Calibre, Text50);
    bulletWeight_ = newField("LabeledEditPoidsBalle", Text::BulletWeight, Decimal10);
    velocity_ = newField("LabeledEditVelocite", Text::Velocity, Decimal10);
    ballisticCoefficient_ = newField("LabeledEditBalistique", Text::BallisticCoefficient, Decimal10);
    dragFunction_ = newField("LabeledEditFctTrainee", Text::DragFunction, {FieldRule::Plain, 10, true});
    dragFunction_->setText(Text::DefaultDragFunction);
    energy_ = newField("LabeledEditEnergie", Text::Energy, {FieldRule::Integer, 10, true});
    unitPrice_ = newField("LabeledEditPrixUnit", Text::UnitPrice, Decimal10);

    // The group exists before its fields so they can be created as its children; its own grid is
    // installed on it further down.
    detailsGroup_ = new QGroupBox(Text::Details, this);
    detailsGroup_->setObjectName(QStringLiteral("GroupBox1"));
    bulletName_ = newField("LabeledEditNomBalle", Text::BulletName, Capitalize50, detailsGroup_);
    bulletType_ = newField("LabeledEditTypeBalle", Text::BulletType, Capitalize50, detailsGroup_);
    primer_ = newField("LabeledEditAmorce", Text::Primer, Capitalize50, detailsGroup_);
    powder_ = newField("LabeledEditPoudre", Text::Powder, Capitalize50, detailsGroup_);
    powderWeight_ =
        newField("LabeledEditPoidsPoudre", Text::PowderWeight, {FieldRule::Decimal, 10, true}, detailsGroup_);
    overallLength_ = newField("LabeledEditLongueurTotale", Text::OverallLength, Decimal10, detailsGroup_);
    caseLength_ = newField("LabeledEditLongueurEtui", Text::CaseLength, Decimal10, detailsGroup_);

    // The ballistic coefficient and the drag function share one cell of the top grid (row 2,
    // column 1), each taking half of it through the equal stretch factors.
    auto* ballistics = new QHBoxLayout;
    ballistics->setContentsMargins(0, 0, 0, 0);
    ballistics->setSpacing(12);
    ballistics->addWidget(ballisticCoefficient_, 1);
    ballistics->addWidget(dragFunction_, 1);

    // Two equally stretched columns, four rows: maker and reference, calibre and bullet weight,
    // velocity and the ballistics pair, energy and unit price.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(20);
    top->setVerticalSpacing(10);
    top->addWidget(maker_, 0, 0);
    top->addWidget(reference_, 0, 1);
    top->addWidget(calibre_, 1, 0);
    top->addWidget(bulletWeight_, 1, 1);
    top->addWidget(velocity_, 2, 0);
    top->addLayout(ballistics, 2, 1);
    top->addWidget(energy_, 3, 0);
    top->addWidget(unitPrice_, 3, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);

    // Overall length sits alone on the last row, after case length; the tab chain below keeps the
    // same order.
    auto* annexes = new QGridLayout(detailsGroup_);
    annexes->setContentsMargins(12, 10, 12, 12);
    annexes->setHorizontalSpacing(20);
    annexes->setVerticalSpacing(10);
    annexes->addWidget(bulletName_, 0, 0);
    annexes->addWidget(bulletType_, 0, 1);
    annexes->addWidget(primer_, 1, 0);
    annexes->addWidget(powder_, 1, 1);
    annexes->addWidget(powderWeight_, 2, 0);
    annexes->addWidget(caseLength_, 2, 1);
    annexes->addWidget(overallLength_, 3, 0);
    annexes->setColumnStretch(0, 1);
    annexes->setColumnStretch(1, 1);

    // The group goes under the top grid, and the window is fixed at 605 by 579.
    setContents(top, detailsGroup_, QSize(605, 579));

    // Tab follows the fields as they are laid out, row by row.
    setTabChain({maker_, reference_, calibre_, bulletWeight_, velocity_, ballisticCoefficient_, dragFunction_,
                 energy_, unitPrice_, bulletName_, bulletType_, primer_, powder_, powderWeight_, caseLength_,
                 overallLength_});
}

// prepareShow gives this field the focus each time the editor is opened.
QWidget* AmmunitionEditor::firstField() const {
    return maker_;
}

// The ballistic coefficient always gets three decimals and the unit price two, while weights,
// velocity and lengths use UpTo2; these are the same patterns the catalog list uses in its cells,
// so editor and list show a value alike.
void AmmunitionEditor::setEntry(const AmmunitionRecord& e) {
    maker_->setText(e.fabriquant);
    reference_->setText(e.reference);
    calibre_->setText(e.calibre);
    bulletWeight_->setText(showNumber(e.poidsballe, NumberPattern::UpTo2));
    velocity_->setText(showNumber(e.velocite, NumberPattern::UpTo2));
    ballisticCoefficient_->setText(showNumber(e.balistique, NumberPattern::Fixed3));
    dragFunction_->setText(e.fcttrainee);
    energy_->setText(QString::number(e.energie));
    unitPrice_->setText(showNumber(e.prixunitaire, NumberPattern::Fixed2));
    bulletName_->setText(e.balle);
    bulletType_->setText(e.typeballe);
    primer_->setText(e.amorce);
    powder_->setText(e.poudre);
    powderWeight_->setText(showNumber(e.poidspoudre, NumberPattern::UpTo2));
    overallLength_->setText(showNumber(e.longueurtotale, NumberPattern::UpTo2));
    caseLength_->setText(showNumber(e.longueuretui, NumberPattern::UpTo2));
}

// All sixteen fields are read back; the order of the assignments does not matter, since each goes
// to its own member of a fresh record.
AmmunitionRecord AmmunitionEditor::entry() const {
    AmmunitionRecord e;
    e.fabriquant = trimBlanks(maker_->text());
    e.reference = trimBlanks(reference_->text());
    e.calibre = trimBlanks(calibre_->text());
    e.poidsballe = floatFromText(bulletWeight_, 0);
    e.velocite = floatFromText(velocity_, 0);
    e.balistique = floatFromText(ballisticCoefficient_, 0);
    e.energie = intFromText(energy_, 0);
    e.balle = trimBlanks(bulletName_->text());
    e.typeballe = trimBlanks(bulletType_->text());
    e.amorce = trimBlanks(primer_->text());
    e.poudre = trimBlanks(powder_->text());
    e.poidspoudre = floatFromText(powderWeight_, 0);
    e.longueurtotale = floatFromText(overallLength_, 0);
    e.longueuretui = floatFromText(caseLength_, 0);
    e.prixunitaire = floatFromText(unitPrice_, 0);
    e.fcttrainee = trimBlanks(dragFunction_->text());
    return e;
}

// The maker is checked before the reference, so when both are blank the refusal points at the
// maker; every other field may stay empty.
bool AmmunitionEditor::checkEntry() {
    return requireFilled(Catalogs::ammunition().mandatory, {maker_, reference_});
}
