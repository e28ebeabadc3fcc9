// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon's file: its fields, their checks, and the reference, authorisations and documents
// reached from it.
#include "WeaponFileDialog.h"

#include "DocumentsPanel.h"
#include "RgaSearchDialog.h"
#include "WeaponCategory.h"
#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "data/Numbers.h"
#include "register/Authorisation.h"
#include "register/AuthorisationEditor.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using EditorParts::field;

namespace {

namespace Text {
// Window titles, field captions and messages of the dialog. CaptionOf takes the weapon's name as
// %1, and BadCategory takes the category as typed, trimmed, as %1.
const QString Caption = QStringLiteral("Fiche de l'arme");
const QString CaptionOf = QStringLiteral("Fiche de l'arme : %1");
const QString Category = QStringLiteral("Catégorie (classement du RGA)");
const QString Reference = QStringLiteral("Référence RGA");
const QString SearchRga = QStringLiteral("Chercher dans le RGA…");
const QString Serial = QStringLiteral("Numéro de série");
const QString SiaNumber = QStringLiteral("Numéro dans le râtelier numérique (SIA)");
const QString SiaStatus = QStringLiteral("Statut SIA");
const QString SiaUnknown = QStringLiteral("Inconnu");
const QString SiaCertified = QStringLiteral("C (certifiée)");
const QString SiaProvisional = QStringLiteral("P (provisoire)");
const QString Price = QStringLiteral("Prix d'achat (€)");
const QString Seller = QStringLiteral("Vendeur");
const QString Value = QStringLiteral("Valeur à assurer (€)");
const QString HandedOn = QStringLiteral("Cédée le");
const QString Receiver = QStringLiteral("à (cessionnaire)");
const QString HandedOnHint =
    QStringLiteral("Une arme cédée garde ses séances mais ne compte plus parmi les armes détenues.");
const QString Remarks = QStringLiteral("Observations");
const QString Legal = QStringLiteral("Classement et râtelier numérique");
const QString Insurance = QStringLiteral("Achat, assurance et cession");
const QString Authorisations = QStringLiteral("Autorisations de l'arme (carnet de tir)");
const QString NoAuthorisation = QStringLiteral("Aucune autorisation n'est liée à cette arme.");
// %1 is the authorisation's label, and %2 and %3 are its start and end dates in short form, as
// loadAuthorisations fills them.
const QString AuthorisationLine = QStringLiteral("%1 : du %2 au %3");
const QString AddAuthorisation = QStringLiteral("Ajouter une autorisation…");
const QString AddAuthorisationCaption = QStringLiteral("Ajouter une autorisation");
const QString AuthorisationError = QStringLiteral("Erreur d'enregistrement de l'autorisation : ");
const QString Documents = QStringLiteral("Documents");
const QString BadAmount = QStringLiteral("Ce montant n'est pas un nombre.");
const QString BadCategory =
    QStringLiteral("« %1 » n'est pas une catégorie : écrivez-la comme le RGA, par exemple « B 1° », "
                   "« C 1° b) » ou « A1 ».");
const QString BadDate = QStringLiteral("La date de cession n'est pas une date valide.");
} // namespace Text

// Item i of the SIA status drop-down stands for kStatuses[i]: the empty status first, then C and
// P, in the order the constructor adds the items. setFile and entry both map through this array,
// so the items and the array must keep the same order.
const QString kStatuses[] = {QString(), QStringLiteral("C"), QStringLiteral("P")};

// Reads the edit's text as an amount through WeaponFile::readAmount. valid is set false for text
// that is no amount, and an empty text gives nothing.
std::optional<double> amountOf(const LabeledEdit* edit, bool* valid) {
    return WeaponFile::readAmount(edit->text(), valid);
}

// "1 250,50": the thousands apart, as the printed inventory shows it.
QString amountText(const std::optional<double>& amount) {
    // An amount never typed shows as an empty field, not as zero.
    return amount ? WeaponFile::amountText(*amount) : QString();
}

} // namespace

// Builds five parts stacked above the button band: legal fields, insurance and handing-on fields,
// remarks, the authorisations list, and the documents panel, which alone takes the spare height
// (stretch 1). The reference's categories are read once here, so the completer and category() use
// that list for the dialog's whole life. The date and receiver fields start disabled because the
// check box starts unticked.
WeaponFileDialog::WeaponFileDialog(Logbook& logbook, int weapon, const QString& weaponName, QWidget* parent)
    : EntryDialog(parent), logbook_(logbook), weapon_(weapon), weaponName_(weaponName) {
    setObjectName(QStringLiteral("FormFicheArme"));
    setWindowTitle(Text::CaptionOf.arg(weaponName));

    auto* legal = new QGroupBox(Text::Legal, this);
    category_ = field(legal, "LabeledEditCategorie", Text::Category,
                      {FieldRule::Plain, WeaponFile::CategoryMaxLength, false});
    // The categories offered as one types, as the reference writes them; what is typed otherwise
    // ("Catégorie B", "cat. c 1 b") is written so when the field is left.
    referenceCategories_ = RgaReference::categories(RgaReference::defaultPath());
    auto* categories = new QCompleter(WeaponCategory::offered(referenceCategories_), category_);
    categories->setCaseSensitivity(Qt::CaseInsensitive);
    category_->edit()->setCompleter(categories);
    // When the field is left, a readable category is rewritten in the reference's form. Text that
    // cannot be read is left as typed, so checkEntry can still point at it. The comparison skips
    // setting text that is already the same.
    connect(category_->edit(), &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<QString> read = category(); read && *read != category_->text())
            category_->setText(*read);
    });
    reference_ = field(legal, "LabeledEditRefRga", Text::Reference,
                       {FieldRule::Plain, WeaponFile::ReferenceMaxLength, true});
    searchRga_ = Controls::button(legal, "ButtonChercherRga", Text::SearchRga, this,
                                  &WeaponFileDialog::searchReference);
    serial_ = field(legal, "LabeledEditNumSerie", Text::Serial,
                    {FieldRule::Plain, WeaponFile::SerialMaxLength, false});
    siaNumber_ = field(legal, "LabeledEditNumSia", Text::SiaNumber,
                       {FieldRule::Plain, WeaponFile::SiaNumberMaxLength, false});
    auto* siaLabel = new QLabel(Text::SiaStatus, legal);
    // Three items, in the order of kStatuses.
    siaStatus_ = EditorParts::dropDownList(legal, QStringLiteral("ComboBoxStatutSia"), 3);
    siaStatus_->addItems({Text::SiaUnknown, Text::SiaCertified, Text::SiaProvisional});
    auto* legalGrid = new QGridLayout(legal);
    legalGrid->addWidget(category_, 0, 0);
    legalGrid->addWidget(reference_, 0, 1);
    legalGrid->addWidget(searchRga_, 0, 2, Qt::AlignBottom);
    legalGrid->addWidget(serial_, 1, 0);
    legalGrid->addWidget(siaNumber_, 1, 1);
    legalGrid->addWidget(EditorParts::captioned(siaLabel, siaStatus_, legal), 1, 2);

    auto* insurance = new QGroupBox(Text::Insurance, this);
    // Plain fields: an amount is typed and shown with its thousands apart ("1 250,50"), which a
    // decimal field would refuse; the entry's check reads it.
    price_ = field(insurance, "LabeledEditPrixAchat", Text::Price, {FieldRule::Plain, 16, false});
    seller_ = field(insurance, "LabeledEditVendeur", Text::Seller,
                    {FieldRule::Plain, WeaponFile::NameMaxLength, false});
    value_ = field(insurance, "LabeledEditValeur", Text::Value, {FieldRule::Plain, 16, false});
    // On leaving either amount field, the text is rewritten in display form only when readAmount
    // returns an amount, for example "1250.5" becomes "1 250,50". valid is not looked at here; a
    // bad amount is refused by checkEntry on confirmation.
    for (LabeledEdit* amount : {price_, value_})
        connect(amount->edit(), &QLineEdit::editingFinished, this, [amount] {
            bool valid = true;
            if (const std::optional<double> read = amountOf(amount, &valid))
                amount->setText(amountText(read));
        });
    handedOn_ = new QCheckBox(Text::HandedOn, insurance);
    handedOn_->setObjectName(QStringLiteral("CheckBoxCedee"));
    handedOnDate_ = Controls::dateField(insurance, "DateEditCession");
    receiver_ = field(insurance, "LabeledEditCessionnaire", Text::Receiver,
                      {FieldRule::Plain, WeaponFile::NameMaxLength, false});
    auto* hint = new QLabel(Text::HandedOnHint, insurance);
    hint->setWordWrap(true);
    // Ticking or unticking the box enables or disables the date and the receiver together.
    connect(handedOn_, &QCheckBox::toggled, this, &WeaponFileDialog::updateHandedOn);
    auto* handedOnRow = new QHBoxLayout;
    handedOnRow->addWidget(handedOn_);
    handedOnRow->addWidget(handedOnDate_);
    handedOnRow->addStretch(1);
    auto* insuranceGrid = new QGridLayout(insurance);
    insuranceGrid->addWidget(price_, 0, 0);
    insuranceGrid->addWidget(seller_, 0, 1);
    insuranceGrid->addWidget(value_, 0, 2);
    insuranceGrid->addLayout(handedOnRow, 1, 0, Qt::AlignBottom);
    insuranceGrid->addWidget(receiver_, 1, 1, 1, 2);
    insuranceGrid->addWidget(hint, 2, 0, 1, 3);

    remarks_ = field(this, "LabeledEditObservations", Text::Remarks,
                     {FieldRule::Plain, WeaponFile::ObservationsMaxLength, false});

    auto* authorisations = new QGroupBox(Text::Authorisations, this);
    authorisations_ = new QListWidget(authorisations);
    authorisations_->setObjectName(QStringLiteral("ListAutorisations"));
    // The list is kept a few lines high, so the documents panel below gets the remaining height.
    authorisations_->setMaximumHeight(70);
    addAuthorisation_ = Controls::button(authorisations, "ButtonAjouterAutorisation", Text::AddAuthorisation,
                                         this, &WeaponFileDialog::addAuthorisation);
    auto* authorisationsRow = new QHBoxLayout(authorisations);
    authorisationsRow->addWidget(authorisations_, 1);
    authorisationsRow->addWidget(addAuthorisation_, 0, Qt::AlignTop);

    auto* documents = new QGroupBox(Text::Documents, this);
    // The panel receives the logbook and the weapon's key, not the dialog's fields.
    documents_ = new DocumentsPanel(logbook_, weapon_, documents);
    auto* documentsLayout = new QVBoxLayout(documents);
    documentsLayout->addWidget(documents_);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(16, 12, 16, 8);
    fields->addWidget(legal);
    fields->addWidget(insurance);
    fields->addWidget(remarks_);
    fields->addWidget(authorisations);
    fields->addWidget(documents, 1);
    band_ = DialogParts::buttonBand(this, 16);
    DialogParts::stackAboveBand(this, fields, band_.band);
    // At least 820 by 780, and larger when the contents' size hint needs more.
    resize(QSize(820, 780).expandedTo(sizeHint()));

    // Both calls need widgets created above: the list, the check box, the date and the receiver.
    loadAuthorisations();
    updateHandedOn();
}

QString WeaponFileDialog::caption() {
    return Text::Caption;
}

// Before the dialog shows, text fields show the beginning of their text, and focus goes to the
// serial number rather than to the category, which comes first.
void WeaponFileDialog::prepareShow() {
    DialogParts::showTextBeginnings(this);
    serial_->setFocus(Qt::OtherFocusReason);
}

// Fills every field from a stored file. While the weapon is held, the date field is preset to
// today, so ticking the box later offers today's date; entry ignores the date while the box is
// unticked. updateHandedOn is called directly because setChecked emits no toggled signal when the
// state does not change.
void WeaponFileDialog::setFile(const WeaponFile& file) {
    category_->setText(file.categorie);
    reference_->setText(file.refrga);
    serial_->setText(file.numserie);
    siaNumber_->setText(file.numsia);
    // Example: statutsia "P" is found at index 2 and selects the third item. A status not in
    // kStatuses selects index 0, the unknown status.
    const auto status = std::find(std::begin(kStatuses), std::end(kStatuses), file.statutsia);
    siaStatus_->setCurrentIndex(status == std::end(kStatuses) ? 0 : int(status - std::begin(kStatuses)));
    price_->setText(amountText(file.prixachat));
    seller_->setText(file.vendeur);
    value_->setText(amountText(file.valeur));
    handedOn_->setChecked(file.handedOn());
    handedOnDate_->setDate(file.handedOn() ? file.datecession : Clock::today());
    receiver_->setText(file.cessionnaire);
    remarks_->setText(file.observations);
    updateHandedOn();
}

// Builds a file from the fields without refusing anything; valid is collected but never read, so
// checkEntry must run first. While the box is unticked, datecession stays null and cessionnaire
// stays empty, whatever those fields hold, so the file reads as held.
WeaponFile WeaponFileDialog::entry() const {
    WeaponFile file;
    // A readable category is stored in the reference's form; an unreadable one is kept as typed,
    // trimmed.
    file.categorie = category().value_or(category_->text().trimmed());
    file.refrga = reference_->text().trimmed();
    file.numserie = serial_->text().trimmed();
    file.numsia = siaNumber_->text().trimmed();
    // std::max keeps the index at 0 or above, because a combo box with no current item reports -1.
    file.statutsia = kStatuses[std::max(0, siaStatus_->currentIndex())];
    bool valid = true;
    file.prixachat = amountOf(price_, &valid);
    file.vendeur = seller_->text().trimmed();
    file.valeur = amountOf(value_, &valid);
    if (handedOn_->isChecked()) {
        // A date field with no valid date gives a null date, which handedOn() reads as still held;
        // checkEntry refuses that case before this point.
        file.datecession = handedOnDate_->date().value_or(QDate());
        file.cessionnaire = receiver_->text().trimmed();
    }
    file.observations = remarks_->text().trimmed();
    return file;
}

// Returns the typed text as it stands when the imported reference lists it exactly. Otherwise
// WeaponCategory::read rewrites other spellings into the reference's form or gives nothing.
std::optional<QString> WeaponFileDialog::category() const {
    const QString typed = category_->text().trimmed();
    // A category the reference itself gives is taken as it writes it.
    if (referenceCategories_.contains(typed))
        return typed;
    return WeaponCategory::read(typed);
}

// Refuses on the first bad field in screen order: category, price, value, then the date of handing
// on. refuse is given that field. The date is checked only while the box is ticked.
bool WeaponFileDialog::checkEntry() {
    if (!category())
        return refuse(Text::BadCategory.arg(category_->text().trimmed()), category_);
    for (LabeledEdit* amount : {price_, value_}) {
        bool valid = true;
        amountOf(amount, &valid);
        if (!valid)
            return refuse(Text::BadAmount, amount);
    }
    if (handedOn_->isChecked() && !handedOnDate_->date())
        return refuse(Text::BadDate, handedOnDate_);
    return true;
}

void WeaponFileDialog::updateHandedOn() {
    handedOnDate_->setEnabled(handedOn_->isChecked());
    receiver_->setEnabled(handedOn_->isChecked());
}

// The search starts from the typed reference, or from the weapon's name when the reference is
// empty. Cancelling leaves both fields untouched. A chosen model overwrites the category and the
// reference, and nothing is stored until the dialog is confirmed.
void WeaponFileDialog::searchReference() {
    const QString start = reference_->text().trimmed().isEmpty() ? weaponName_ : reference_->text().trimmed();
    const std::optional<RgaWeaponModel> model = RgaSearchDialog::choose(this, start);
    if (!model)
        return;
    category_->setText(model->categorie);
    reference_->setText(model->reference);
}

// Reads every authorisation in the logbook and keeps those whose weapon key is this weapon. When
// none match, a single line saying so is added, so the list never shows empty.
void WeaponFileDialog::loadAuthorisations() {
    authorisations_->clear();
    for (const Authorisation& a : Authorisation::readAll(logbook_.query()))
        if (a.idarme == weapon_)
            authorisations_->addItem(Text::AuthorisationLine.arg(a.libelle, Formats::shortDate(a.datedebut),
                                                                 Formats::shortDate(a.datefin)));
    if (authorisations_->count() == 0)
        authorisations_->addItem(Text::NoAuthorisation);
}

// Opens the authorisation editor with this weapon as its only choice, starting today and ending
// where Authorisation::proposedEnd puts it. A confirmed entry is inserted at once in its own
// write, apart from the dialog's confirmation, and then the list is read again. Cancelling the
// editor writes nothing.
void WeaponFileDialog::addAuthorisation() {
    AuthorisationEditor editor({{weapon_, weaponName_}}, this);
    editor.setWindowTitle(Text::AddAuthorisationCaption);
    editor.setAuthorisation(QString(), weapon_, Clock::today(), Authorisation::proposedEnd(Clock::today()));
    if (!editor.confirmEntry())
        return;
    Authorisation a;
    a.libelle = editor.label();
    // The key comes from the editor, which was offered only this weapon.
    a.idarme = editor.weaponKey();
    a.datedebut = DateValue::fromDate(editor.start());
    a.datefin = DateValue::fromDate(editor.end());
    // AuthorisationError is handed to the write as the start of the message for a failure.
    logbook_.write(Logbook::WriteKind::Insert, Text::AuthorisationError,
                   [&](Query& query) { a.insert(query); });
    loadAuthorisations();
}
