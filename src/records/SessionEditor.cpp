#include "SessionEditor.h"

#include "EditorParts.h"
#include "catalogs/QuickAdd.h"
#include "data/Logbook.h"
#include "data/FormHelpers.h"
#include "data/Formats.h"
#include "data/InputRules.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/FormControls.h"
#include "widgets/Icons.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using EditorParts::field;

namespace {

// Every text the editor shows.
namespace Text {
const QString addCaption = QStringLiteral("Ajouter une session de tir");
const QString editCaption = QStringLiteral("Modifier une session de tir");
const QString Date = QStringLiteral("Date de la session de tir");
const QString Stands = QStringLiteral("Lieu de la session de tir");
const QString Epreuves = QStringLiteral("Epreuve de tir");
const QString Munitions = QStringLiteral("Munition utilisée");
const QString Optics = QStringLiteral("Optique utilisée");
const QString AddStand = QStringLiteral("Ajouter un stand de tir");
const QString AddEpreuve = QStringLiteral("Ajouter une épreuve de tir");
const QString AddMunitions = QStringLiteral("Ajouter une munition");
const QString AddOptique = QStringLiteral("Ajouter une optique de visée");
const QString Tirs = QStringLiteral("Nombre de Tirs");
const QString Entretien = QStringLiteral("Entretien après la session");
const QString Decuivrant = QStringLiteral("Nettoyage du canon - Décuivrant");
const QString Decarbonant = QStringLiteral("Nettoyage du canon - Décarbonant");
const QString NettoyageMds = QStringLiteral("Nettoyage du modérateur de son");
const QString MeteoGroup = QStringLiteral(" Météo lors de la session de tir");
const QString Meteo = QStringLiteral("Météo");
const QString Temperature = QStringLiteral("Température");
const QString Vent = QStringLiteral("Vent");
const QString MDS = QStringLiteral("Utilisation du Modérateur De Son");
const QString Resultats = QStringLiteral("Résultat de la session de tirs");
const QString entryRequiredText = QStringLiteral(
    "Les champs \"Date\", \"Lieu\", \"Epreuve\", \"Munition\" et \"Nombre de coups\" sont obligatoires");
} // namespace Text

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 577;
constexpr int Margin = 16;
constexpr int TitleHeight = 36;
constexpr int ListLines = 20;
// The results keep Windows line breaks in the logbook, as other programs reading it expect.
const QString StoredLineBreak = QStringLiteral("\r\n");

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QToolButton* quickAddButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(Icons::get("ajouter"));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(22, 22);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A list with its caption above it and its quick-add button at the caption's right end.
QWidget* listBlock(QWidget* parent, QLabel* label, QToolButton* button, QComboBox* combo) {
    auto* box = new QWidget(parent);
    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(0, 0, 0, 0);
    caption->addWidget(label, 1, Qt::AlignBottom);
    caption->addWidget(button, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addLayout(caption);
    layout->addWidget(combo);
    label->setBuddy(combo);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

} // namespace

QString SessionEditor::addCaption() {
    return Text::addCaption;
}

QString SessionEditor::editCaption() {
    return Text::editCaption;
}

QString SessionEditor::entryRequiredText() {
    return Text::entryRequiredText;
}

SessionEditor::SessionEditor(Logbook& dataModule, QWidget* parent)
    : QDialog(parent), dm_(dataModule) {
    setObjectName(QStringLiteral("FormAddSessions"));

    PanelTitleArm = new QLabel(this);
    PanelTitleArm->setObjectName(QStringLiteral("PanelTitleArm"));
    PanelTitleArm->setFixedHeight(TitleHeight);
    PanelTitleArm->setAlignment(Qt::AlignCenter);
    PanelTitleArm->setTextFormat(Qt::PlainText);
    PanelTitleArm->setAutoFillBackground(true);
    QFont titleFont = PanelTitleArm->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    PanelTitleArm->setFont(titleFont);

    // Left column: when, where, what.
    LabelDate = new QLabel(Text::Date, this);
    LabelDate->setObjectName(QStringLiteral("LabelDate"));
    DateEditSession = new DateEdit(this);
    DateEditSession->setObjectName(QStringLiteral("DateEditSession"));
    DateEditSession->setFixedWidth(150);
    DateEditSession->lineEdit()->installEventFilter(this);

    LabelStands = new QLabel(Text::Stands, this);
    LabelStands->setObjectName(QStringLiteral("LabelStands"));
    SpeedBAddStand = quickAddButton(this, "SpeedBAddStand", Text::AddStand);
    ComboBoxStands = EditorParts::dropDownList(this, QStringLiteral("ComboBoxStands"), ListLines);
    LabelEpreuves = new QLabel(Text::Epreuves, this);
    LabelEpreuves->setObjectName(QStringLiteral("LabelEpreuves"));
    SpeedBAddEpreuve = quickAddButton(this, "SpeedBAddEpreuve", Text::AddEpreuve);
    ComboBoxEpreuves = EditorParts::dropDownList(this, QStringLiteral("ComboBoxEpreuves"), ListLines);
    LabelMunitions = new QLabel(Text::Munitions, this);
    LabelMunitions->setObjectName(QStringLiteral("LabelMunitions"));
    SpeedBAddMunitions = quickAddButton(this, "SpeedBAddMunitions", Text::AddMunitions);
    ComboBoxMunitions = EditorParts::dropDownList(this, QStringLiteral("ComboBoxMunitions"), ListLines);
    LabelOptics = new QLabel(Text::Optics, this);
    LabelOptics->setObjectName(QStringLiteral("LabelOptics"));
    SpeedBAddOptique = quickAddButton(this, "SpeedBAddOptique", Text::AddOptique);
    ComboBoxOptics = EditorParts::dropDownList(this, QStringLiteral("ComboBoxOptics"), ListLines);
    connect(SpeedBAddStand, &QToolButton::clicked, this, &SessionEditor::quickAddRange);
    connect(SpeedBAddEpreuve, &QToolButton::clicked, this, &SessionEditor::quickAddEvent);
    connect(SpeedBAddMunitions, &QToolButton::clicked, this, &SessionEditor::quickAddAmmunition);
    connect(SpeedBAddOptique, &QToolButton::clicked, this, &SessionEditor::quickAddOptic);

    LabeledEditTirs = field(this, "LabeledEditTirs", Text::Tirs, {FieldRule::Integer, 0, false});
    setBold(LabeledEditTirs->label());
    LabeledEditTirs->edit()->setFixedWidth(130);

    GroupBoxEntretien = new QGroupBox(Text::Entretien, this);
    GroupBoxEntretien->setObjectName(QStringLiteral("GroupBoxEntretien"));
    CheckBoxDecuivrant = new QCheckBox(Text::Decuivrant, GroupBoxEntretien);
    CheckBoxDecuivrant->setObjectName(QStringLiteral("CheckBoxDecuivrant"));
    CheckBoxDecarbonant = new QCheckBox(Text::Decarbonant, GroupBoxEntretien);
    CheckBoxDecarbonant->setObjectName(QStringLiteral("CheckBoxDecarbonant"));
    CheckBoxNettoyageMds = new QCheckBox(Text::NettoyageMds, GroupBoxEntretien);
    CheckBoxNettoyageMds->setObjectName(QStringLiteral("CheckBoxNettoyageMds"));
    auto* entretien = new QVBoxLayout(GroupBoxEntretien);
    entretien->setSpacing(6);
    for (QCheckBox* box : {CheckBoxDecuivrant, CheckBoxDecarbonant, CheckBoxNettoyageMds}) {
        box->setCursor(Qt::PointingHandCursor);
        entretien->addWidget(box);
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(EditorParts::captioned(LabelDate, DateEditSession, this), 0, Qt::AlignLeft);
    left->addWidget(listBlock(this, LabelStands, SpeedBAddStand, ComboBoxStands));
    left->addWidget(listBlock(this, LabelEpreuves, SpeedBAddEpreuve, ComboBoxEpreuves));
    left->addWidget(listBlock(this, LabelMunitions, SpeedBAddMunitions, ComboBoxMunitions));
    left->addWidget(listBlock(this, LabelOptics, SpeedBAddOptique, ComboBoxOptics));
    left->addWidget(LabeledEditTirs);
    left->addSpacing(4);
    left->addWidget(GroupBoxEntretien);
    left->addStretch(1);

    // Right column: the conditions and the results.
    GroupBoxMeteo = new QGroupBox(Text::MeteoGroup, this);
    GroupBoxMeteo->setObjectName(QStringLiteral("GroupBoxMeteo"));
    EditMeteo = field(GroupBoxMeteo, "EditMeteo", Text::Meteo, {FieldRule::Capitalize, 40, false});
    EditTemperature =
        field(GroupBoxMeteo, "EditTemperature", Text::Temperature, {FieldRule::Capitalize, 10, false});
    EditTemperature->edit()->setFixedWidth(130);
    EditVent = field(GroupBoxMeteo, "EditVent", Text::Vent, {FieldRule::Capitalize, 40, false});
    auto* meteo = new QVBoxLayout(GroupBoxMeteo);
    meteo->setSpacing(8);
    meteo->addWidget(EditMeteo);
    meteo->addWidget(EditTemperature);
    meteo->addWidget(EditVent);

    CheckBoxMDS = new QCheckBox(Text::MDS, this);
    CheckBoxMDS->setObjectName(QStringLiteral("CheckBoxMDS"));
    CheckBoxMDS->setCursor(Qt::PointingHandCursor);
    setBold(CheckBoxMDS);

    GroupBoxResultats = new QGroupBox(Text::Resultats, this);
    GroupBoxResultats->setObjectName(QStringLiteral("GroupBoxResultats"));
    MemoResultats = new QPlainTextEdit(GroupBoxResultats);
    MemoResultats->setObjectName(QStringLiteral("MemoResultats"));
    MemoResultats->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MemoResultats->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Enter starts a new line of the results; Tab leaves them.
    MemoResultats->setTabChangesFocus(true);
    auto* resultats = new QVBoxLayout(GroupBoxResultats);
    resultats->addWidget(MemoResultats);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(GroupBoxMeteo);
    right->addSpacing(2);
    right->addWidget(CheckBoxMDS);
    right->addSpacing(2);
    right->addWidget(GroupBoxResultats, 1);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(Margin, 12, Margin, 10);
    columns->setSpacing(24);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    const DialogParts::ButtonBand band = DialogParts::buttonBand(this, Margin);
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTitleArm);
    layout->addLayout(columns, 1);
    layout->addWidget(band.band);

    setTabOrder(DateEditSession, ComboBoxStands);
    setTabOrder(ComboBoxStands, ComboBoxEpreuves);
    setTabOrder(ComboBoxEpreuves, ComboBoxMunitions);
    setTabOrder(ComboBoxMunitions, ComboBoxOptics);
    setTabOrder(ComboBoxOptics, LabeledEditTirs);
    setTabOrder(LabeledEditTirs, CheckBoxDecuivrant);
    setTabOrder(CheckBoxDecuivrant, CheckBoxDecarbonant);
    setTabOrder(CheckBoxDecarbonant, CheckBoxNettoyageMds);
    setTabOrder(CheckBoxNettoyageMds, EditMeteo);
    setTabOrder(EditMeteo, EditTemperature);
    setTabOrder(EditTemperature, EditVent);
    setTabOrder(EditVent, CheckBoxMDS);
    setTabOrder(CheckBoxMDS, MemoResultats);
    setTabOrder(MemoResultats, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(sizeHint()));
    initialize();
}

void SessionEditor::initialize() {
    DateEditSession->setDate(Clock::today());
    loadRanges();
    loadEvents();
    loadAmmunition();
    loadOptics();
}

void SessionEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void SessionEditor::prepareShow() {
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    DateEditSession->setFocus(Qt::OtherFocusReason);
}

bool SessionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DateEditSession->lineEdit() && event->type() == QEvent::FocusOut) {
        // The calendar popping up, a menu or another window taking over is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leaveSessionDate();
    }
    return QDialog::eventFilter(watched, event);
}

void SessionEditor::leaveSessionDate() {
    if (DateEditSession->text().isEmpty())
        DateEditSession->setDate(Clock::today());
}

void SessionEditor::setWeaponTitle(const QString& caption, int color) {
    PanelTitleArm->setText(caption);
    const QColor background = intToColor(color);
    QPalette p = PanelTitleArm->palette();
    p.setColor(QPalette::Window, background);
    // As on the main window's title: dark text on light colours, light text on dark ones.
    p.setColor(QPalette::WindowText, background.lightness() > 140 ? Qt::black : Qt::white);
    PanelTitleArm->setPalette(p);
}

void SessionEditor::setSession(const SessionRecord& session) {
    DateEditSession->setDate(session.date.date());
    // A key no item carries (no optic, a deleted catalog entry) leaves its list without a choice.
    selectComboKey(ComboBoxStands, session.idstand);
    selectComboKey(ComboBoxEpreuves, session.idepreuve);
    selectComboKey(ComboBoxMunitions, session.idmunition);
    selectComboKey(ComboBoxOptics, session.idoptique);
    LabeledEditTirs->setText(QString::number(session.tirs));
    MemoResultats->setPlainText(QString(session.resultat).replace(StoredLineBreak, QStringLiteral("\n")));
    CheckBoxMDS->setChecked(session.mds == 1);
    CheckBoxDecuivrant->setChecked(session.decuivrant == 1);
    CheckBoxDecarbonant->setChecked(session.decarbonnant == 1);
    CheckBoxNettoyageMds->setChecked(session.cleanemds == 1);
    EditMeteo->setText(session.meteo);
    EditTemperature->setText(session.temperature);
    EditVent->setText(session.vent);
}

SessionRecord SessionEditor::entry() const {
    SessionRecord s;
    s.date = DateValue::fromDate(DateEditSession->date().value_or(Clock::today()));
    s.idstand = comboKey(ComboBoxStands);
    s.idepreuve = comboKey(ComboBoxEpreuves);
    s.idmunition = comboKey(ComboBoxMunitions);
    s.idoptique = comboKey(ComboBoxOptics);
    s.tirs = intFromText(LabeledEditTirs, 0);
    s.mds = CheckBoxMDS->isChecked() ? 1 : 0;
    s.decuivrant = CheckBoxDecuivrant->isChecked() ? 1 : 0;
    s.decarbonnant = CheckBoxDecarbonant->isChecked() ? 1 : 0;
    s.cleanemds = CheckBoxNettoyageMds->isChecked() ? 1 : 0;
    s.resultat = MemoResultats->toPlainText().replace(QLatin1Char('\n'), StoredLineBreak);
    s.meteo = EditMeteo->text();
    s.temperature = EditTemperature->text();
    s.vent = EditVent->text();
    return s;
}

bool SessionEditor::checkEntry() {
    // A date that cannot be read, or a shot count that is no number (pasted, then confirmed with
    // Enter before the field was left), is as missing as an empty one.
    int tirs = 0;
    QWidget* missing = nullptr;
    if (!DateEditSession->date())
        missing = DateEditSession;
    else if (comboKey(ComboBoxStands) == -1)
        missing = ComboBoxStands;
    else if (comboKey(ComboBoxEpreuves) == -1)
        missing = ComboBoxEpreuves;
    else if (comboKey(ComboBoxMunitions) == -1)
        missing = ComboBoxMunitions;
    else if (!textToInt(LabeledEditTirs->text(), tirs))
        missing = LabeledEditTirs;
    if (!missing)
        return true;
    prompt().plain(Text::entryRequiredText);
    missing->setFocus(Qt::OtherFocusReason);
    return false;
}

void SessionEditor::accept() {
    if (checkEntry())
        QDialog::accept();
}

void SessionEditor::loadRanges() {
    EditorParts::loadCatalog(ComboBoxStands, dm_.query(), CatalogLists::Stands);
}

void SessionEditor::loadEvents() {
    EditorParts::loadCatalog(ComboBoxEpreuves, dm_.query(), CatalogLists::Epreuves);
}

void SessionEditor::loadAmmunition() {
    EditorParts::loadCatalog(ComboBoxMunitions, dm_.query(), CatalogLists::Munitions);
}

void SessionEditor::loadOptics() {
    EditorParts::loadCatalog(ComboBoxOptics, dm_.query(), CatalogLists::Optics);
}

void SessionEditor::quickAddRange() {
    if (QuickAdd::range(dm_, this))
        loadRanges();
}

void SessionEditor::quickAddEvent() {
    if (QuickAdd::event(dm_, this))
        loadEvents();
}

void SessionEditor::quickAddAmmunition() {
    if (QuickAdd::ammunition(dm_, this))
        loadAmmunition();
}

void SessionEditor::quickAddOptic() {
    if (QuickAdd::optic(dm_, this))
        loadOptics();
}
