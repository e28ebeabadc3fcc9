#include "WeaponEditor.h"

#include "EditorParts.h"
#include "data/Formats.h"
#include "data/InputRules.h"
#include "widgets/ColorList.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/FormControls.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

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
const QString addCaption = QStringLiteral("Ajouter une arme");
const QString editCaption = QStringLiteral("Modifier une arme");
const QString Marque = QStringLiteral("Marque");
const QString Modele = QStringLiteral("Modèle");
const QString Rang = QStringLiteral("Classement");
const QString Calibre = QStringLiteral("Calibre");
const QString Type = QStringLiteral("Type");
const QString DateAchat = QStringLiteral("Date d'acquisition");
const QString Color = QStringLiteral("Attribuer une couleur");
const QString Observations = QStringLiteral("Observations");
const QString Options = QStringLiteral("Caractéristiques optionnelles");
const QString CanonLength = QStringLiteral("Longueur du canon (pouces)");
const QString Rayures = QStringLiteral("Pas de rayures (1/...)");
const QString Optique = QStringLiteral("Lunette ou point rouge");
const QString MDS = QStringLiteral("Modérateur de son (MDS)");
const QString Entretien = QStringLiteral("Entretien");
const QString Decuivrant = QStringLiteral("Nombre de Tirs avant décuivrant ou déplombant");
const QString Decarbonant = QStringLiteral("Nombre de Tirs avant décarbonant");
const QString CleanMDS = QStringLiteral("Nombre de Tirs avant nettoyage MDS");
const QString No = QStringLiteral("Non");
const QString Yes = QStringLiteral("Oui");
const QString entryRequiredText = QStringLiteral(
    "La marque ET le modèle de l'arme sont obligatoires\r\nEnregistrement de l'arme non valide");
} // namespace Text

constexpr int ClientWidth = 651;
constexpr int ClientHeight = 555;
constexpr int Margin = 16;
constexpr int NumberWidth = 130; // the number fields and the yes/no lists

// A number field keeps its caption whole but its edit narrow.
LabeledEdit* numberField(QWidget* parent, const char* name, const QString& caption, int maxLength,
                         bool upper) {
    LabeledEdit* edit = field(parent, name, caption, {FieldRule::Integer, maxLength, upper});
    edit->edit()->setFixedWidth(NumberWidth);
    return edit;
}

QComboBox* yesNoList(QWidget* parent, const char* name) {
    QComboBox* combo = EditorParts::dropDownList(parent, QString::fromLatin1(name), 2);
    combo->addItems({Text::No, Text::Yes});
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

QString WeaponEditor::entryRequiredText() {
    return Text::entryRequiredText;
}

WeaponEditor::WeaponEditor(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("FormArm"));

    LabeledEditMarque = field(this, "LabeledEditMarque", Text::Marque, {FieldRule::Plain, 50, true});
    LabeledEditModele = field(this, "LabeledEditModele", Text::Modele, {FieldRule::Capitalize, 50, false});
    LabelRang = new QLabel(Text::Rang, this);
    LabelRang->setObjectName(QStringLiteral("LabelRang"));
    ComboBoxRang = EditorParts::dropDownList(this, QStringLiteral("ComboBoxRang"), 26);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        ComboBoxRang->addItem(QString(QLatin1Char(letter)));
    ComboBoxRang->setCurrentIndex(0);
    ComboBoxRang->setFixedWidth(90);

    LabeledEditCalibre = field(this, "LabeledEditCalibre", Text::Calibre, {FieldRule::Plain, 40, false});
    LabeledEditType = field(this, "LabeledEditType", Text::Type, {FieldRule::Capitalize, 60, false});

    LabelDateAchat = new QLabel(Text::DateAchat, this);
    LabelDateAchat->setObjectName(QStringLiteral("LabelDateAchat"));
    DateEditAchat = new DateEdit(this);
    DateEditAchat->setObjectName(QStringLiteral("DateEditAchat"));
    DateEditAchat->setFixedWidth(150);
    LabelColor = new QLabel(Text::Color, this);
    LabelColor->setObjectName(QStringLiteral("LabelColor"));
    ColorBox = new ColorList(this);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setCursor(Qt::PointingHandCursor);

    LabeledEditObservations =
        field(this, "LabeledEditObservations", Text::Observations, {FieldRule::Capitalize, 150, false});

    GroupBoxOptions = new QGroupBox(Text::Options, this);
    GroupBoxOptions->setObjectName(QStringLiteral("GroupBoxOptions"));
    LabeledEditCanonLength =
        numberField(GroupBoxOptions, "LabeledEditCanonLength", Text::CanonLength, 10, true);
    LabeledEditRayures = numberField(GroupBoxOptions, "LabeledEditRayures", Text::Rayures, 10, true);
    LabelOptique = new QLabel(Text::Optique, GroupBoxOptions);
    LabelOptique->setObjectName(QStringLiteral("LabelOptique"));
    ComboBoxOptique = yesNoList(GroupBoxOptions, "ComboBoxOptique");
    LabelMDS = new QLabel(Text::MDS, GroupBoxOptions);
    LabelMDS->setObjectName(QStringLiteral("LabelMDS"));
    ComboBoxMDS = yesNoList(GroupBoxOptions, "ComboBoxMDS");
    auto* options = new QVBoxLayout(GroupBoxOptions);
    options->setSpacing(14);
    options->addWidget(LabeledEditCanonLength);
    options->addWidget(LabeledEditRayures);
    options->addWidget(EditorParts::captioned(LabelOptique, ComboBoxOptique, GroupBoxOptions));
    options->addWidget(EditorParts::captioned(LabelMDS, ComboBoxMDS, GroupBoxOptions));
    options->addStretch(1);

    GroupBoxEntretien = new QGroupBox(Text::Entretien, this);
    GroupBoxEntretien->setObjectName(QStringLiteral("GroupBoxEntretien"));
    LabeledEditdecuivrant =
        numberField(GroupBoxEntretien, "LabeledEditdecuivrant", Text::Decuivrant, 6, false);
    LabeledEditDecarbonant =
        numberField(GroupBoxEntretien, "LabeledEditDecarbonant", Text::Decarbonant, 6, false);
    LabeledEditCleanMDS = numberField(GroupBoxEntretien, "LabeledEditCleanMDS", Text::CleanMDS, 6, false);
    auto* entretien = new QVBoxLayout(GroupBoxEntretien);
    entretien->setSpacing(14);
    entretien->addWidget(LabeledEditdecuivrant);
    entretien->addWidget(LabeledEditDecarbonant);
    entretien->addWidget(LabeledEditCleanMDS);
    entretien->addStretch(1);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(Margin, 12, Margin, 10);
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(10);
    fields->addWidget(LabeledEditMarque, 0, 0);
    fields->addWidget(LabeledEditModele, 0, 1);
    fields->addWidget(EditorParts::captioned(LabelRang, ComboBoxRang, this), 0, 2);
    fields->addWidget(LabeledEditCalibre, 1, 0);
    fields->addWidget(LabeledEditType, 1, 1, 1, 2);
    fields->addWidget(EditorParts::captioned(LabelDateAchat, DateEditAchat, this), 2, 0, Qt::AlignLeft);
    fields->addWidget(EditorParts::captioned(LabelColor, ColorBox, this), 2, 1, 1, 2);
    fields->addWidget(LabeledEditObservations, 3, 0, 1, 3);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(16);
    groups->addWidget(GroupBoxOptions, 1);
    groups->addWidget(GroupBoxEntretien, 1);
    fields->addLayout(groups, 4, 0, 1, 3);
    fields->setRowStretch(4, 1);
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(1, 1);

    const DialogParts::ButtonBand band = DialogParts::buttonBand(this, Margin);
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields, 1);
    layout->addWidget(band.band);

    setTabOrder(LabeledEditMarque, LabeledEditModele);
    setTabOrder(LabeledEditModele, ComboBoxRang);
    setTabOrder(ComboBoxRang, LabeledEditCalibre);
    setTabOrder(LabeledEditCalibre, LabeledEditType);
    setTabOrder(LabeledEditType, DateEditAchat);
    setTabOrder(DateEditAchat, ColorBox);
    setTabOrder(ColorBox, LabeledEditObservations);
    setTabOrder(LabeledEditObservations, LabeledEditCanonLength);
    setTabOrder(LabeledEditCanonLength, LabeledEditRayures);
    setTabOrder(LabeledEditRayures, ComboBoxOptique);
    setTabOrder(ComboBoxOptique, ComboBoxMDS);
    setTabOrder(ComboBoxMDS, LabeledEditdecuivrant);
    setTabOrder(LabeledEditdecuivrant, LabeledEditDecarbonant);
    setTabOrder(LabeledEditDecarbonant, LabeledEditCleanMDS);
    setTabOrder(LabeledEditCleanMDS, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    // The designed size, or more when the desktop font needs it: nothing may be cut.
    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(sizeHint()));
}

void WeaponEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void WeaponEditor::prepareShow() {
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    LabeledEditMarque->setFocus(Qt::OtherFocusReason);
}

void WeaponEditor::setWeapon(const WeaponRecord& weapon) {
    LabeledEditMarque->setText(weapon.marque);
    LabeledEditModele->setText(weapon.modele);
    stored_ = weapon;
    ComboBoxRang->setCurrentIndex(
        ComboBoxRang->findText(weapon.rang, Qt::MatchExactly | Qt::MatchCaseSensitive));
    LabeledEditType->setText(weapon.type);
    LabeledEditCalibre->setText(weapon.calibre);
    LabeledEditObservations->setText(weapon.observations);
    DateEditAchat->setDate(weapon.dateachat.date());
    LabeledEditCanonLength->setText(QString::number(weapon.longueurcanon));
    LabeledEditRayures->setText(QString::number(weapon.pasrayures));
    ComboBoxOptique->setCurrentIndex(weapon.optique == 0 || weapon.optique == 1 ? weapon.optique : -1);
    ComboBoxMDS->setCurrentIndex(weapon.mds == 0 || weapon.mds == 1 ? weapon.mds : -1);
    LabeledEditdecuivrant->setText(QString::number(weapon.maxtirdecuivrant));
    LabeledEditDecarbonant->setText(QString::number(weapon.maxtirdecarbonant));
    LabeledEditCleanMDS->setText(QString::number(weapon.maxtirmoderateur));
    ColorBox->setColorValue(weapon.color);
}

WeaponRecord WeaponEditor::entry() const {
    WeaponRecord w;
    w.marque = trimBlanks(LabeledEditMarque->text());
    w.modele = trimBlanks(LabeledEditModele->text());
    w.rang = ComboBoxRang->currentIndex() >= 0 ? ComboBoxRang->currentText() : stored_.rang;
    w.type = trimBlanks(LabeledEditType->text());
    w.calibre = trimBlanks(LabeledEditCalibre->text());
    const std::optional<QDate> typed = DateEditAchat->date();
    if (mode_ == Mode::Add) {
        // An empty or unreadable date is the day the weapon is entered.
        w.dateachat = DateValue::fromDate(typed.value_or(Clock::today()));
    } else if (DateEditAchat->isEmpty()) {
        w.dateachat = DateValue(0); // no date: 30/12/1899
    } else {
        w.dateachat = typed ? DateValue::fromDate(*typed) : stored_.dateachat;
    }
    w.observations = trimBlanks(LabeledEditObservations->text());
    w.longueurcanon = intFromText(LabeledEditCanonLength, 0);
    w.pasrayures = intFromText(LabeledEditRayures, 0);
    // A stored flag the lists do not offer is kept as it was.
    w.optique = ComboBoxOptique->currentIndex() >= 0 ? ComboBoxOptique->currentIndex() : stored_.optique;
    w.mds = ComboBoxMDS->currentIndex() >= 0 ? ComboBoxMDS->currentIndex() : stored_.mds;
    w.maxtirdecuivrant = intFromText(LabeledEditdecuivrant, 0);
    w.maxtirdecarbonant = intFromText(LabeledEditDecarbonant, 0);
    w.maxtirmoderateur = intFromText(LabeledEditCleanMDS, 0);
    w.color = ColorBox->colorValue();
    return w;
}

bool WeaponEditor::checkEntry() {
    LabeledEdit* missing = nullptr;
    if (trimBlanks(LabeledEditMarque->text()).isEmpty())
        missing = LabeledEditMarque;
    else if (trimBlanks(LabeledEditModele->text()).isEmpty())
        missing = LabeledEditModele;
    if (!missing)
        return true;
    prompt().plain(Text::entryRequiredText);
    missing->setFocus(Qt::OtherFocusReason);
    return false;
}

void WeaponEditor::accept() {
    if (checkEntry())
        QDialog::accept();
}
