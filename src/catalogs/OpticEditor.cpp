// SPDX-License-Identifier: GPL-3.0-or-later
// The optics editor: its fields, their layout and their rules.

#include "OpticEditor.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "widgets/DateEdit.h"
#include "widgets/EditorParts.h"
#include "widgets/FormControls.h"
#include "widgets/Icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Every text the editor shows.
namespace Text {
const QString Make = QStringLiteral("Marque");
const QString Model = QStringLiteral("Modèle");
const QString Zoom = QStringLiteral("Variation du zoom");
const QString MountHeight = QStringLiteral("Hauteur de la lunette");
const QString PurchaseDate = QStringLiteral("Date d'acquisition");
const QString Options = QStringLiteral("Caractéristiques optionnelles");
const QString Reticle = QStringLiteral("Réticule");
const QString FocalPlane = QStringLiteral("Plan focal (FFP - SFP)");
const QString Illumination = QStringLiteral("Illumination du réticule");
const QString No = QStringLiteral("Non");
const QString Yes = QStringLiteral("Oui");
const QString AdjustmentUnit = QStringLiteral("Système de mesure angulaire");
const QString Mrad = QStringLiteral("MRAD");
const QString Moa = QStringLiteral("MOA");
const QString ClickValue = QStringLiteral("Valeur d'un clic");
} // namespace Text

// The list cannot be typed into, so its value is always one of the items, and the first item
// starts current: "Non" for illumination and "MRAD" for the unit. With two items each, two visible
// rows show the whole list.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setCursor(Qt::PointingHandCursor);
    combo->setMaxVisibleItems(2);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

using EditorParts::captioned;

OpticEditor::OpticEditor(QWidget* parent) : RecordEditor(parent) {
    setObjectName(QStringLiteral("FormAddOptic"));
    setWindowIcon(Icons::get("optiques"));

    make_ = newField("LabeledEditMarque", Text::Make, {FieldRule::Plain, 50, true});
    modelName_ = newField("LabeledEditModele", Text::Model, {FieldRule::Plain, 50, true});
    zoom_ = newField("LabeledEditZoom", Text::Zoom, {FieldRule::Plain, 20, false});
    // The Integer field is read back by intFromText with 0 as its fallback.
    mountHeight_ = newField("LabeledEditHauteur", Text::MountHeight, {FieldRule::Integer, 2, false});
    purchaseDateLabel_ = new QLabel(Text::PurchaseDate, this);
    purchaseDateLabel_->setObjectName(QStringLiteral("Label3"));
    purchaseDate_ = new DateEdit(this);
    purchaseDate_->setObjectName(QStringLiteral("DateEditAchat"));

    // The optional fields are made with the group as their parent and laid out inside it, apart
    // from the top grid.
    optionsGroup_ = new QGroupBox(Text::Options, this);
    optionsGroup_->setObjectName(QStringLiteral("GroupBox1"));
    reticle_ = newField("LabeledEditReticule", Text::Reticle, {FieldRule::Plain, 20, true}, optionsGroup_);
    focalPlane_ = newField("LabeledEditFocal", Text::FocalPlane, {FieldRule::Plain, 10, true}, optionsGroup_);
    illuminationLabel_ = new QLabel(Text::Illumination, optionsGroup_);
    illuminationLabel_->setObjectName(QStringLiteral("Label1"));
    illumination_ = pickList(optionsGroup_, "ComboBoxIllumination", {Text::No, Text::Yes});
    adjustmentUnitLabel_ = new QLabel(Text::AdjustmentUnit, optionsGroup_);
    adjustmentUnitLabel_->setObjectName(QStringLiteral("Label2"));
    adjustmentUnit_ = pickList(optionsGroup_, "ComboBoxSystMesure", {Text::Mrad, Text::Moa});
    clickValue_ =
        newField("LabeledEditclicvalue", Text::ClickValue, {FieldRule::Plain, 5, false}, optionsGroup_);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(20);
    top->setVerticalSpacing(10);
    top->addWidget(make_, 0, 0);
    top->addWidget(modelName_, 0, 1);
    top->addWidget(zoom_, 1, 0);
    top->addWidget(mountHeight_, 1, 1);
    // The date has no caption of its own, so its label is joined to it through captioned() and
    // takes one grid cell.
    top->addWidget(captioned(purchaseDateLabel_, purchaseDate_, this), 2, 0);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);

    auto* optional = new QGridLayout(optionsGroup_);
    optional->setContentsMargins(12, 10, 12, 12);
    optional->setHorizontalSpacing(20);
    optional->setVerticalSpacing(10);
    optional->addWidget(reticle_, 0, 0);
    optional->addWidget(focalPlane_, 0, 1);
    optional->addWidget(captioned(illuminationLabel_, illumination_, optionsGroup_), 1, 0);
    optional->addWidget(captioned(adjustmentUnitLabel_, adjustmentUnit_, optionsGroup_), 1, 1);
    optional->addWidget(clickValue_, 2, 0);
    optional->setColumnStretch(0, 1);
    optional->setColumnStretch(1, 1);

    // The top grid and the options group become the editor's contents at 605×445.
    setContents(top, optionsGroup_, QSize(605, 445));

    // Tab order follows the layout: the top grid row by row, then the group row by row.
    setTabChain({make_, modelName_, zoom_, mountHeight_, purchaseDate_, reticle_, focalPlane_, illumination_,
                 adjustmentUnit_, clickValue_});
    // Gives entry() a date to fall back on even before prepareAdd() or setEntry() is called.
    defaultDate_ = Clock::today();
}

QWidget* OpticEditor::firstField() const {
    return make_;
}

void OpticEditor::prepareAdd() {
    // Today is read again on each add, so an editor that is reused does not keep an older date.
    defaultDate_ = Clock::today();
    purchaseDate_->setDate(defaultDate_);
}

void OpticEditor::setEntry(const OpticRecord& e) {
    make_->setText(e.marque);
    modelName_->setText(e.modele);
    zoom_->setText(e.zoom);
    // A height of 0 is shown as "0", not as an empty field.
    mountHeight_->setText(QString::number(e.hauteur));
    // A stored entry without a date keeps its field empty; today is written if it stays so.
    defaultDate_ = e.hasDate && e.dateachat.date().isValid() ? e.dateachat.date() : Clock::today();
    // Only a flagged date is shown. An invalid one is still set here, even though the fallback
    // above is today.
    if (e.hasDate)
        purchaseDate_->setDate(e.dateachat.date());
    else
        purchaseDate_->clear();
    reticle_->setText(e.reticule);
    focalPlane_->setText(e.planfocal);
    // Any nonzero value shows "Oui"; for example 2 shows index 1 and is saved back as 1.
    illumination_->setCurrentIndex(e.illumination == 0 ? 0 : 1);
    // Only "MRAD" exactly; anything else, small letters or nothing included, is taken as MOA.
    adjustmentUnit_->setCurrentIndex(e.typereglage == QLatin1String("MRAD") ? 0 : 1);
    // The click value is shown and stored exactly as typed, without trimming.
    clickValue_->setText(e.valeurreglage100);
}

OpticRecord OpticEditor::entry() const {
    OpticRecord e;
    e.marque = trimBlanks(make_->text());
    e.modele = trimBlanks(modelName_->text());
    // A field that is empty or not a number saves a height of 0.
    e.hauteur = intFromText(mountHeight_, 0);
    e.zoom = trimBlanks(zoom_->text());
    // An empty field, or one that reads as no date, writes the date the command put in it.
    e.dateachat = DateValue::fromDate(purchaseDate_->date().value_or(defaultDate_));
    // A date is always written, so a saved entry always has the flag set, even one loaded without
    // a date.
    e.hasDate = true;
    e.reticule = trimBlanks(reticle_->text());
    e.planfocal = trimBlanks(focalPlane_->text());
    // Index 1 ("Oui") saves 1; index 0 saves 0.
    e.illumination = illumination_->currentIndex() == 1 ? 1 : 0;
    // The item text, "MRAD" or "MOA", is stored; setEntry() tests it against "MRAD".
    e.typereglage = adjustmentUnit_->currentText();
    e.valeurreglage100 = clickValue_->text();
    return e;
}

bool OpticEditor::checkEntry() {
    // Only make and model are checked against the optics catalog's mandatory list; every other
    // field may stay empty.
    return requireFilled(Catalogs::optics().mandatory, {make_, modelName_});
}
