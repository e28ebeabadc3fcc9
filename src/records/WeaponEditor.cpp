// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon editor: its fields, their rules and captions, and how an entry is read and checked.
#include "WeaponEditor.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "weaponfile/RgaSearchDialog.h"
#include "widgets/ColorList.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/FormControls.h"
#include "widgets/LabeledEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using EditorParts::field;

namespace {

// Every text the editor shows.
namespace Text {
// Returned by addCaption and editCaption for the command to set as the dialog's caption.
const QString addCaption = QStringLiteral("Ajouter une arme");
const QString editCaption = QStringLiteral("Modifier une arme");
const QString make = QStringLiteral("Marque");
const QString model = QStringLiteral("Modèle");
const QString rank = QStringLiteral("Classement");
const QString calibre = QStringLiteral("Calibre");
const QString type = QStringLiteral("Type");
const QString acquisitionDate = QStringLiteral("Date d'acquisition");
const QString color = QStringLiteral("Attribuer une couleur");
const QString remarks = QStringLiteral("Observations");
const QString options = QStringLiteral("Caractéristiques optionnelles");
const QString barrelLength = QStringLiteral("Longueur du canon (pouces)");
const QString twistRate = QStringLiteral("Pas de rayures (1/...)");
const QString optic = QStringLiteral("Lunette ou point rouge");
const QString moderator = QStringLiteral("Modérateur de son (MDS)");
const QString maintenance = QStringLiteral("Entretien");
const QString copperThreshold = QStringLiteral("Nombre de Tirs avant décuivrant ou déplombant");
const QString carbonThreshold = QStringLiteral("Nombre de Tirs avant décarbonant");
const QString moderatorThreshold = QStringLiteral("Nombre de Tirs avant nettoyage MDS");
const QString no = QStringLiteral("Non");
const QString yes = QStringLiteral("Oui");
// The two sentences are split by a CR-LF pair, so they show on two lines in the refusal message.
const QString entryRequiredText = QStringLiteral(
    "La marque ET le modèle de l'arme sont obligatoires\r\nEnregistrement de l'arme non valide");
} // namespace Text

// The designed client size; the constructor grows it to the size hint when the desktop font needs
// more room.
constexpr int ClientWidth = 651;
constexpr int ClientHeight = 555;
constexpr int Margin = 16;
constexpr int NumberWidth = 130; // the number fields and the yes/no lists

// A number field keeps its caption whole but its edit narrow.
LabeledEdit* numberField(QWidget* parent, const char* name, const QString& caption, int maxLength,
                         bool upper) {
    // The field keeps the integer rule and length limit of its caller; only the edit is narrowed,
    // so a long caption such as the thresholds' still shows whole above it.
    LabeledEdit* edit = field(parent, name, caption, {FieldRule::Integer, maxLength, upper});
    edit->edit()->setFixedWidth(NumberWidth);
    return edit;
}

QComboBox* yesNoList(QWidget* parent, const char* name) {
    // Item 0 is "Non" and item 1 is "Oui": entry stores the current index itself as the flag, so
    // this order is what maps No to 0 and Yes to 1.
    QComboBox* combo = EditorParts::dropDownList(parent, QString::fromLatin1(name), 2);
    combo->addItems({Text::no, Text::yes});
    combo->setCurrentIndex(0);
    combo->setFixedWidth(NumberWidth);
    return combo;
}

} // namespace

QString WeaponEditor::addCaption() {
    return Text::addCaption;
}

QString WeaponEditor::editCaption() {
    return Text::editCaption;
}

// The mode is kept because entry reads the acquisition date differently for an added weapon and
// for a changed one.
WeaponEditor::WeaponEditor(Mode mode, QWidget* parent) : EntryDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("FormArm"));

    make_ = field(this, "LabeledEditMarque", Text::make, {FieldRule::Plain, 50, true});
    model_ = field(this, "LabeledEditModele", Text::model, {FieldRule::Capitalize, 50, false});
    rankLabel_ = new QLabel(Text::rank, this);
    rankLabel_->setObjectName(QStringLiteral("LabelRang"));
    rank_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxRang"), 26);
    // The rank list holds the 26 letters A to Z, one item each, with A selected until setWeapon
    // chooses another.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        rank_->addItem(QString(QLatin1Char(letter)));
    rank_->setCurrentIndex(0);
    rank_->setFixedWidth(90);

    calibre_ = field(this, "LabeledEditCalibre", Text::calibre, {FieldRule::Plain, 40, false});
    type_ = field(this, "LabeledEditType", Text::type, {FieldRule::Capitalize, 60, false});

    acquisitionDateLabel_ = new QLabel(Text::acquisitionDate, this);
    acquisitionDateLabel_->setObjectName(QStringLiteral("LabelDateAchat"));
    acquisitionDate_ = Controls::dateField(this, "DateEditAchat");
    colorLabel_ = new QLabel(Text::color, this);
    colorLabel_->setObjectName(QStringLiteral("LabelColor"));
    color_ = new ColorList(this);
    color_->setObjectName(QStringLiteral("ColorBox"));
    color_->setCursor(Qt::PointingHandCursor);

    remarks_ = field(this, "LabeledEditObservations", Text::remarks, {FieldRule::Capitalize, 150, false});

    optionsGroup_ = new QGroupBox(Text::options, this);
    optionsGroup_->setObjectName(QStringLiteral("GroupBoxOptions"));
    barrelLength_ = numberField(optionsGroup_, "LabeledEditCanonLength", Text::barrelLength, 10, true);
    twistRate_ = numberField(optionsGroup_, "LabeledEditRayures", Text::twistRate, 10, true);
    opticLabel_ = new QLabel(Text::optic, optionsGroup_);
    opticLabel_->setObjectName(QStringLiteral("LabelOptique"));
    hasOptic_ = yesNoList(optionsGroup_, "ComboBoxOptique");
    moderatorLabel_ = new QLabel(Text::moderator, optionsGroup_);
    moderatorLabel_->setObjectName(QStringLiteral("LabelMDS"));
    hasModerator_ = yesNoList(optionsGroup_, "ComboBoxMDS");
    auto* options = new QVBoxLayout(optionsGroup_);
    options->setSpacing(14);
    options->addWidget(barrelLength_);
    options->addWidget(twistRate_);
    options->addWidget(EditorParts::captioned(opticLabel_, hasOptic_, optionsGroup_));
    options->addWidget(EditorParts::captioned(moderatorLabel_, hasModerator_, optionsGroup_));
    options->addStretch(1);

    maintenanceGroup_ = new QGroupBox(Text::maintenance, this);
    maintenanceGroup_->setObjectName(QStringLiteral("GroupBoxEntretien"));
    copperThreshold_ =
        numberField(maintenanceGroup_, "LabeledEditdecuivrant", Text::copperThreshold, 6, false);
    carbonThreshold_ =
        numberField(maintenanceGroup_, "LabeledEditDecarbonant", Text::carbonThreshold, 6, false);
    moderatorThreshold_ =
        numberField(maintenanceGroup_, "LabeledEditCleanMDS", Text::moderatorThreshold, 6, false);
    auto* maintenance = new QVBoxLayout(maintenanceGroup_);
    maintenance->setSpacing(14);
    maintenance->addWidget(copperThreshold_);
    maintenance->addWidget(carbonThreshold_);
    maintenance->addWidget(moderatorThreshold_);
    maintenance->addStretch(1);

    // Three columns: make, model and rank on the first row; the wider fields span columns 1 and 2
    // or all three, and row 4, the two groups, takes the spare height.
    auto* fields = new QGridLayout;
    fields->setContentsMargins(Margin, 12, Margin, 10);
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(10);
    fields->addWidget(make_, 0, 0);
    fields->addWidget(model_, 0, 1);
    fields->addWidget(EditorParts::captioned(rankLabel_, rank_, this), 0, 2);
    fields->addWidget(calibre_, 1, 0);
    fields->addWidget(type_, 1, 1, 1, 2);
    fields->addWidget(EditorParts::captioned(acquisitionDateLabel_, acquisitionDate_, this), 2, 0,
                      Qt::AlignLeft);
    fields->addWidget(EditorParts::captioned(colorLabel_, color_, this), 2, 1, 1, 2);
    fields->addWidget(remarks_, 3, 0, 1, 3);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(16);
    groups->addWidget(optionsGroup_, 1);
    groups->addWidget(maintenanceGroup_, 1);
    fields->addLayout(groups, 4, 0, 1, 3);
    fields->setRowStretch(4, 1);
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(1, 1);

    band_ = DialogParts::buttonBand(this, Margin);
    // Left of the band, away from the documented fields and buttons.
    searchRga_ = new QPushButton(QStringLiteral("Chercher dans le RGA…"), band_.band);
    searchRga_->setObjectName(QStringLiteral("ButtonChercherRga"));
    searchRga_->setAutoDefault(false);
    connect(searchRga_, &QPushButton::clicked, this, &WeaponEditor::searchReference);
    // When the third item of the band's layout is a box layout, taken as the row of OK and Cancel,
    // the search button is put first in it; otherwise it stays a child of the band without a place
    // in a layout.
    if (auto* buttons = qobject_cast<QBoxLayout*>(band_.ok->parentWidget()->layout()->itemAt(2)->layout()))
        buttons->insertWidget(0, searchRga_);
    DialogParts::stackAboveBand(this, fields, band_.band);
    // This order is the Tab order of the dialog; the search button is not in the chain.
    DialogParts::chainTabs({make_, model_, rank_, calibre_, type_, acquisitionDate_, color_, remarks_,
                            barrelLength_, twistRate_, hasOptic_, hasModerator_, copperThreshold_,
                            carbonThreshold_, moderatorThreshold_, band_.ok, band_.cancel});

    // The designed size, or more when the desktop font needs it: nothing may be cut.
    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(sizeHint()));
}

// The make and model as typed, joined by a space and trimmed, are the starting search; both empty
// give an empty text. A cancelled search leaves every field as it was, while a chosen model
// overwrites make, model, type and calibre and is kept in chosen_.
void WeaponEditor::searchReference() {
    const QString typed = QString(make_->text() + QLatin1Char(' ') + model_->text()).trimmed();
    const std::optional<RgaWeaponModel> model = RgaSearchDialog::choose(this, typed);
    if (!model)
        return;
    make_->setText(model->marque);
    model_->setText(model->modele);
    type_->setText(RgaSearchDialog::typeForEditor(model->type));
    calibre_->setText(model->calibre);
    chosen_ = model;
}

// Focus goes to the make after the text beginnings are shown, so typing starts there.
void WeaponEditor::prepareShow() {
    DialogParts::showTextBeginnings(this);
    make_->setFocus(Qt::OtherFocusReason);
}

// The whole record is kept in stored_ so that entry can fall back to stored values the fields
// cannot show.
void WeaponEditor::setWeapon(const WeaponRecord& weapon) {
    make_->setText(weapon.marque);
    model_->setText(weapon.modele);
    stored_ = weapon;
    // A rank that is not one of the letters A to Z gives -1, leaving nothing selected; entry then
    // keeps the stored rank instead of writing an empty one.
    rank_->setCurrentIndex(rank_->findText(weapon.rang, Qt::MatchExactly | Qt::MatchCaseSensitive));
    type_->setText(weapon.type);
    calibre_->setText(weapon.calibre);
    remarks_->setText(weapon.observations);
    // Day 0 is how "no date" is stored (and what an empty column reads as): shown empty.
    acquisitionDate_->setDate(weapon.dateachat.days() == 0 ? QDate() : weapon.dateachat.date());
    // Numbers are shown even when zero, so an unset length appears as "0" rather than an empty
    // field.
    barrelLength_->setText(QString::number(weapon.longueurcanon));
    twistRate_->setText(QString::number(weapon.pasrayures));
    // A stored flag other than 0 or 1, say 2, selects nothing (-1) so that entry keeps 2 instead
    // of turning it into "Non".
    hasOptic_->setCurrentIndex(weapon.optique == 0 || weapon.optique == 1 ? weapon.optique : -1);
    hasModerator_->setCurrentIndex(weapon.mds == 0 || weapon.mds == 1 ? weapon.mds : -1);
    copperThreshold_->setText(QString::number(weapon.maxtirdecuivrant));
    carbonThreshold_->setText(QString::number(weapon.maxtirdecarbonant));
    moderatorThreshold_->setText(QString::number(weapon.maxtirmoderateur));
    color_->setColorValue(weapon.color);
}

void WeaponEditor::setAcquisitionDate(const QDate& date) {
    acquisitionDate_->setDate(date);
}

// Texts are trimmed of blanks; the numbers fall back to 0 as passed to intFromText, and each list
// with no selection falls back to the value in stored_.
WeaponRecord WeaponEditor::entry() const {
    WeaponRecord w;
    w.marque = trimBlanks(make_->text());
    w.modele = trimBlanks(model_->text());
    w.rang = rank_->currentIndex() >= 0 ? rank_->currentText() : stored_.rang;
    w.type = trimBlanks(type_->text());
    w.calibre = trimBlanks(calibre_->text());
    // Empty when the field holds no readable date; the three branches below decide what that means
    // for each mode.
    const std::optional<QDate> typed = acquisitionDate_->date();
    if (mode_ == Mode::Add) {
        // An empty or unreadable date is the day the weapon is entered.
        w.dateachat = DateValue::fromDate(typed.value_or(Clock::today()));
    } else if (acquisitionDate_->isEmpty()) {
        w.dateachat = DateValue(0); // no date: 30/12/1899
    } else {
        // A changed weapon whose date field holds text that does not read as a date keeps its
        // stored date, e.g. a half-typed "12/0" leaves the earlier day in place.
        w.dateachat = typed ? DateValue::fromDate(*typed) : stored_.dateachat;
    }
    w.observations = trimBlanks(remarks_->text());
    w.longueurcanon = intFromText(barrelLength_, 0);
    w.pasrayures = intFromText(twistRate_, 0);
    // A stored flag the lists do not offer is kept as it was.
    w.optique = hasOptic_->currentIndex() >= 0 ? hasOptic_->currentIndex() : stored_.optique;
    w.mds = hasModerator_->currentIndex() >= 0 ? hasModerator_->currentIndex() : stored_.mds;
    w.maxtirdecuivrant = intFromText(copperThreshold_, 0);
    w.maxtirdecarbonant = intFromText(carbonThreshold_, 0);
    w.maxtirmoderateur = intFromText(moderatorThreshold_, 0);
    // The colour is read as the list's value, the same form setWeapon gave it.
    w.color = color_->colorValue();
    return w;
}

// The make is checked before the model, so with both empty the refusal points at the make; one
// refusal text covers both fields, and with both filled the entry is accepted.
bool WeaponEditor::checkEntry() {
    LabeledEdit* missing = nullptr;
    if (trimBlanks(make_->text()).isEmpty())
        missing = make_;
    else if (trimBlanks(model_->text()).isEmpty())
        missing = model_;
    return missing ? refuse(Text::entryRequiredText, missing) : true;
}
