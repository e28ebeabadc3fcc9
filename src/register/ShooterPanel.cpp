// SPDX-License-Identifier: GPL-3.0-or-later
// The shooter's file tab: the details form and the authorisations list with its three commands.
#include "ShooterPanel.h"

#include "ShooterFile.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/Prompt.h"
#include "data/WeaponsModel.h"
#include "register/AuthorisationEditor.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Text = RegisterText;

ShooterPanel::ShooterPanel(Logbook& logbook, const WeaponsModel& weapons, QWidget* parent)
    : QWidget(parent), logbook_(logbook), weapons_(weapons) {
    // Each field gets an object name, a label and a three-part rule; the first name alone uses
    // Capitalize, and the name alone has true as the rule's last part.
    name_ = EditorParts::field(this, "EditNomTireur", Text::Name, {FieldRule::Plain, 60, true});
    firstName_ =
        EditorParts::field(this, "EditPrenomTireur", Text::FirstName, {FieldRule::Capitalize, 60, false});
    licence_ = EditorParts::field(this, "EditLicence", Text::Licence, {FieldRule::Plain, 30, false});
    club_ = EditorParts::field(this, "EditClubTireur", Text::Club, {FieldRule::Plain, 100, false});
    licenceEnd_ = Controls::dateField(this, "DateEditFinLicence");
    certificate_ = Controls::dateField(this, "DateEditCertificat");
    plannedApplication_ = Controls::dateField(this, "DateEditDemandePrevue");
    // The save button calls saveShooter directly, so the details are written only on this click,
    // never while typing.
    saveButton_ =
        Controls::button(this, "ButtonEnregistrerFiche", Text::SaveShooter, this, &ShooterPanel::saveShooter);

    // Name, first name and licence share one row with equal stretch, so extra width is split
    // evenly between the three.
    auto* identity = new QHBoxLayout;
    for (LabeledEdit* e : {name_, firstName_, licence_})
        identity->addWidget(e, 1);
    auto* dates = new QFormLayout;
    dates->addRow(Text::LicenceEnd, licenceEnd_);
    dates->addRow(Text::Certificate, certificate_);
    dates->addRow(Text::PlannedApplication, plannedApplication_);
    // The group box owns its layout: the identity row, the club beneath it, then the three dates,
    // and the save button kept to the right.
    auto* fileBox = new QGroupBox(Text::ShooterTab, this);
    auto* file = new QVBoxLayout(fileBox);
    file->addLayout(identity);
    file->addWidget(club_);
    file->addLayout(dates);
    file->addWidget(saveButton_, 0, Qt::AlignRight);

    // The view shows the panel's own authorisations_ model; the panel fills it through
    // loadAuthorisations, never the view.
    authorisationsView_ = new QTableView(this);
    authorisationsView_->setObjectName(QStringLiteral("GridAutorisations"));
    authorisationsView_->setModel(&authorisations_);
    // Whole single rows and no in-place editing: the current index always names one authorisation,
    // and every change goes through the editor dialog.
    authorisationsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    authorisationsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    authorisationsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    authorisationsView_->verticalHeader()->hide();
    // Only the label column stretches, taking whatever width the other columns leave.
    authorisationsView_->horizontalHeader()->setSectionResizeMode(AuthorisationsModel::Label,
                                                                  QHeaderView::Stretch);
    // A double click does what the edit button does: editAuthorisation acts on the current row,
    // whichever cell was clicked.
    connect(authorisationsView_, &QTableView::doubleClicked, this, &ShooterPanel::editAuthorisation);
    addButton_ = Controls::button(this, "ButtonAjouterAutorisation", Text::AddAuthorisation, this,
                                  &ShooterPanel::addAuthorisation);
    editButton_ = Controls::button(this, "ButtonModifierAutorisation", Text::EditAuthorisation, this,
                                   &ShooterPanel::editAuthorisation);
    deleteButton_ = Controls::button(this, "ButtonSupprimerAutorisation", Text::DeleteAuthorisation, this,
                                     &ShooterPanel::deleteAuthorisation);
    // The stretch after the three buttons keeps them together at the top of the column.
    auto* commands = new QVBoxLayout;
    commands->addWidget(addButton_);
    commands->addWidget(editButton_);
    commands->addWidget(deleteButton_);
    commands->addStretch(1);
    auto* authBox = new QGroupBox(Text::Authorisations, this);
    auto* auth = new QHBoxLayout(authBox);
    auth->addWidget(authorisationsView_, 1);
    auth->addLayout(commands);

    // The authorisations box gets stretch 1, so it alone grows with the panel's height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileBox);
    layout->addWidget(authBox, 1);
}

// Builds nothing and writes nothing: the fields only show what ShooterFile::read finds through a
// fresh query, replacing any unsaved typing.
void ShooterPanel::loadShooter() {
    const ShooterFile file = ShooterFile::read(logbook_.query());
    name_->setText(file.nom);
    firstName_->setText(file.prenom);
    licence_->setText(file.licence);
    club_->setText(file.club);
    licenceEnd_->setDate(file.finlicence);
    certificate_->setDate(file.datecertificat);
    plannedApplication_->setDate(file.datedemande);
}

// The weapon id to name map is rebuilt on each call from the weapons list, so a renamed weapon
// shows its new name after the next reload.
void ShooterPanel::loadAuthorisations() {
    QHash<int, QString> names;
    for (const WeaponRow& w : weapons_.rows())
        names.insert(w.carrier.id, w.name);
    authorisations_.setRows(Authorisation::readAll(logbook_.query()), names);
}

bool ShooterPanel::readDate(DateEdit* field, QDate& date) {
    // The date is cleared first, so an empty field leaves a null QDate and still counts as read.
    date = QDate();
    if (field->isEmpty())
        return true;
    const std::optional<QDate> typed = field->date();
    // A date that cannot be parsed, or that Periods::isRecordDate refuses, is reported with the
    // typed text and takes the focus, so the user lands on the bad field.
    if (!typed || !Periods::isRecordDate(*typed)) {
        prompt().plain(Text::ShooterDateUnreadable.arg(field->text()));
        field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    date = *typed;
    return true;
}

void ShooterPanel::saveShooter() {
    ShooterFile file;
    // The dates are read in screen order and the first bad one stops the save before anything is
    // written; the dates after it are not checked.
    if (!readDate(licenceEnd_, file.finlicence) || !readDate(certificate_, file.datecertificat) ||
        !readDate(plannedApplication_, file.datedemande))
        return;
    file.nom = name_->text().trimmed();
    file.prenom = firstName_->text().trimmed();
    file.licence = licence_->text().trimmed();
    file.club = club_->text().trimmed();
    // The logbook runs the write and reports a failure with ShooterError; only its boolean result
    // is kept here.
    const bool saved = logbook_.write(Logbook::WriteKind::Update, Text::ShooterError,
                                      [&](Query& query) { file.write(query); });
    // Reloading after the write, whatever its outcome, makes the fields show what is stored,
    // trimmed text included.
    loadShooter();
    if (saved)
        prompt().information(Text::ShooterSaved);
}

const Authorisation* ShooterPanel::currentAuthorisation() const {
    const QModelIndex current = authorisationsView_->currentIndex();
    // Null when no row is current, which makes edit and delete do nothing.
    return current.isValid() ? authorisations_.row(current.row()) : nullptr;
}

namespace {
// Pairs of weapon id and name, in the order of the weapons list.
AuthorisationEditor::WeaponChoices weaponChoices(const WeaponsModel& weapons) {
    AuthorisationEditor::WeaponChoices choices;
    for (const WeaponRow& w : weapons.rows())
        choices.emplace_back(w.carrier.id, w.name);
    return choices;
}

// Built from the editor alone: the result carries no id, so an update must be given the stored key
// separately.
Authorisation authorisationOf(const AuthorisationEditor& editor) {
    Authorisation a;
    a.libelle = editor.label();
    a.idarme = editor.weaponKey();
    a.datedebut = DateValue::fromDate(editor.start());
    a.datefin = DateValue::fromDate(editor.end());
    return a;
}
} // namespace

std::optional<Authorisation> ShooterPanel::enterAuthorisation(const Authorisation* stored) {
    AuthorisationEditor editor(weaponChoices(weapons_), this);
    // Each call builds a new editor, titled for adding when there is no stored authorisation and
    // prefilled with its values when there is.
    editor.setWindowTitle(stored ? Text::EditAuthorisationCaption : Text::AddAuthorisationCaption);
    if (stored)
        editor.setAuthorisation(stored->libelle, stored->idarme, stored->datedebut.date(),
                                stored->datefin.date());
    if (!editor.confirmEntry())
        return std::nullopt;
    return authorisationOf(editor);
}

void ShooterPanel::addAuthorisation() {
    const std::optional<Authorisation> entry = enterAuthorisation(nullptr);
    if (!entry)
        return;
    // The list is reloaded whether or not the insert succeeded; a failure is reported by the
    // logbook with AuthorisationError.
    logbook_.write(Logbook::WriteKind::Insert, Text::AuthorisationError,
                   [&](Query& query) { entry->insert(query); });
    loadAuthorisations();
}

void ShooterPanel::editAuthorisation() {
    const Authorisation* current = currentAuthorisation();
    if (!current)
        return;
    // The key comes from the stored row, because the entry the editor returns has none.
    const int key = current->id;
    const std::optional<Authorisation> entry = enterAuthorisation(current);
    if (!entry)
        return;
    logbook_.write(Logbook::WriteKind::Update, Text::AuthorisationError,
                   [&](Query& query) { entry->update(query, key); });
    loadAuthorisations();
}

void ShooterPanel::deleteAuthorisation() {
    const Authorisation* current = currentAuthorisation();
    if (!current)
        return;
    const int key = current->id;
    // The question names the authorisation by its label; a refusal leaves the logbook and the list
    // as they are.
    if (!prompt().confirm(Text::ConfirmDeleteAuthorisation.arg(current->libelle)))
        return;
    logbook_.write(Logbook::WriteKind::Delete, Text::AuthorisationError,
                   [&](Query& query) { Authorisation::remove(query, key); });
    loadAuthorisations();
}
