// SPDX-License-Identifier: GPL-3.0-or-later
// The session editor: its fields and lists, their captions, and how an entry is read and checked.
#include "SessionEditor.h"

#include "data/Periods.h"

#include "catalogs/QuickAdd.h"
#include "data/Colors.h"
#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "data/Numbers.h"
#include "data/Prompt.h"
#include "register/ControlRecord.h"
#include "scores/SessionScoresPart.h"
#include "stock/StockRecords.h"
#include "widgets/Controls.h"
#include "widgets/DateEdit.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/FormControls.h"
#include "widgets/Icons.h"
#include "widgets/LabeledEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using EditorParts::field;

namespace {

// Every text the editor shows.
namespace Text {
const QString addCaption = QStringLiteral("Ajouter une session de tir");
const QString editCaption = QStringLiteral("Modifier une session de tir");
const QString date = QStringLiteral("Date de la session de tir");
const QString range = QStringLiteral("Lieu de la session de tir");
const QString event = QStringLiteral("Epreuve de tir");
const QString ammunition = QStringLiteral("Munition utilisée");
const QString optic = QStringLiteral("Optique utilisée");
const QString addRange = QStringLiteral("Ajouter un stand de tir");
const QString addEvent = QStringLiteral("Ajouter une épreuve de tir");
const QString addAmmunition = QStringLiteral("Ajouter une munition");
const QString addOptic = QStringLiteral("Ajouter une optique de visée");
const QString shots = QStringLiteral("Nombre de Tirs");
const QString stockLeft = QStringLiteral("En stock : %1");
const QString stockShort = QStringLiteral("En stock : %1 (séance au-delà du stock)");
const QString maintenance = QStringLiteral("Entretien après la session");
const QString copperCleaning = QStringLiteral("Nettoyage du canon - Décuivrant");
const QString carbonCleaning = QStringLiteral("Nettoyage du canon - Décarbonant");
const QString moderatorCleaning = QStringLiteral("Nettoyage du modérateur de son");
const QString weatherGroup = QStringLiteral(" Météo lors de la session de tir");
const QString weather = QStringLiteral("Météo");
const QString temperature = QStringLiteral("Température");
const QString wind = QStringLiteral("Vent");
const QString moderatorUsed = QStringLiteral("Utilisation du Modérateur De Son");
const QString results = QStringLiteral("Résultat de la session de tirs");
const QString controlled = QStringLiteral("Séance contrôlée");
const QString controller = QStringLiteral("Contrôleur (nom de la personne qui signe)");
const QString club = QStringLiteral("Club");
const QString controllerRequired =
    QStringLiteral("Une séance contrôlée doit porter le nom de la personne qui l'a contrôlée.");
const QString confirmUncontrolled =
    QStringLiteral("La séance ne sera plus contrôlée : son contrôle (contrôleur et club) sera retiré du "
                   "carnet de tir.\r\nÊtes-vous sûr(e) de vouloir continuer ?");
// One message covers every required field; checkEntry puts focus on the first one missing, in the
// order it tests them.
const QString entryRequiredText = QStringLiteral(
    "Les champs \"Date\", \"Lieu\", \"Epreuve\", \"Munition\" et \"Nombre de coups\" sont obligatoires");
// Shown when a readable date fails Periods::isRecordDate; an unreadable date gets
// entryRequiredText instead.
const QString dateOutOfRange =
    QStringLiteral("La date de la session doit être comprise entre le 01/01/1900 et le 31/12/2999.");
} // namespace Text

// The smallest size the editor takes; the constructor grows it to the minimum size hint when the
// contents need more.
constexpr int ClientWidth = 792;
constexpr int ClientHeight = 577;
constexpr int Margin = 16;
constexpr int TitleHeight = 36;
// Each catalog list shows up to 20 items when open.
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
    // The quick-add buttons take no keyboard focus and are not in the chainTabs list either: they
    // are reached by clicking.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A list with its caption above it and its quick-add button at the caption's right end.
QWidget* listBlock(QWidget* parent, QLabel* label, QToolButton* button, QComboBox* combo,
                   QLabel* aside = nullptr) {
    auto* box = new QWidget(parent);
    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(0, 0, 0, 0);
    // The caption takes all the spare width (stretch 1), which pushes the aside and the button to
    // the right end; everything is bottom-aligned so it sits just above the list.
    caption->addWidget(label, 1, Qt::AlignBottom);
    // Only the ammunition block passes an aside, its stock label.
    if (aside)
        caption->addWidget(aside, 0, Qt::AlignBottom);
    caption->addWidget(button, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addLayout(caption);
    layout->addWidget(combo);
    label->setBuddy(combo);
    // A fixed vertical policy keeps each block at its own height; the stretch at the end of the
    // left column takes the rest.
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

QString SessionEditor::controllerRequiredText() {
    return Text::controllerRequired;
}

SessionEditor::SessionEditor(Logbook& logbook, QWidget* parent) : EntryDialog(parent), logbook_(logbook) {
    setObjectName(QStringLiteral("FormAddSessions"));

    weaponTitle_ = new QLabel(this);
    weaponTitle_->setObjectName(QStringLiteral("PanelTitleArm"));
    weaponTitle_->setFixedHeight(TitleHeight);
    weaponTitle_->setAlignment(Qt::AlignCenter);
    weaponTitle_->setTextFormat(Qt::PlainText);
    weaponTitle_->setAutoFillBackground(true);
    QFont titleFont = weaponTitle_->font();
    titleFont.setBold(true);
    // The weapon title is drawn 1.3 times the default point size, in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    weaponTitle_->setFont(titleFont);

    // Left column: when, where, what.
    dateLabel_ = new QLabel(Text::date, this);
    dateLabel_->setObjectName(QStringLiteral("LabelDate"));
    date_ = Controls::dateField(this, "DateEditSession");
    // The filter catches focus leaving the date's text so that an emptied date can be put back to
    // today (see eventFilter).
    date_->lineEdit()->installEventFilter(this);

    rangeLabel_ = new QLabel(Text::range, this);
    rangeLabel_->setObjectName(QStringLiteral("LabelStands"));
    addRangeButton_ = quickAddButton(this, "SpeedBAddStand", Text::addRange);
    range_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxStands"), ListLines);
    eventLabel_ = new QLabel(Text::event, this);
    eventLabel_->setObjectName(QStringLiteral("LabelEpreuves"));
    addEventButton_ = quickAddButton(this, "SpeedBAddEpreuve", Text::addEvent);
    event_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxEpreuves"), ListLines);
    ammunitionLabel_ = new QLabel(Text::ammunition, this);
    ammunitionLabel_->setObjectName(QStringLiteral("LabelMunitions"));
    addAmmunitionButton_ = quickAddButton(this, "SpeedBAddMunitions", Text::addAmmunition);
    ammunition_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxMunitions"), ListLines);
    opticLabel_ = new QLabel(Text::optic, this);
    opticLabel_->setObjectName(QStringLiteral("LabelOptics"));
    addOpticButton_ = quickAddButton(this, "SpeedBAddOptique", Text::addOptic);
    optic_ = EditorParts::dropDownList(this, QStringLiteral("ComboBoxOptics"), ListLines);
    connect(addRangeButton_, &QToolButton::clicked, this, &SessionEditor::quickAddRange);
    connect(addEventButton_, &QToolButton::clicked, this, &SessionEditor::quickAddEvent);
    connect(addAmmunitionButton_, &QToolButton::clicked, this, &SessionEditor::quickAddAmmunition);
    connect(addOpticButton_, &QToolButton::clicked, this, &SessionEditor::quickAddOptic);

    shots_ = field(this, "LabeledEditTirs", Text::shots, {FieldRule::Integer, 0, false});
    setBold(shots_->label());
    shots_->edit()->setFixedWidth(130);

    // What is left of the ammunition after this session, for an ammunition whose stock is kept.
    stockLabel_ = new QLabel(this);
    stockLabel_->setObjectName(QStringLiteral("LabelEnStock"));
    stockLabel_->setTextFormat(Qt::PlainText);
    stockLabel_->hide();
    // A new ammunition or a new date reads the stock figure again from the logbook; a change to
    // the shot count only recomputes from the stock_ already read, so typing never queries the
    // logbook.
    connect(ammunition_, &QComboBox::currentIndexChanged, this, &SessionEditor::readStock);
    connect(date_, &DateEdit::dateChanged, this, &SessionEditor::readStock);
    connect(shots_, &LabeledEdit::textChanged, this, &SessionEditor::showStock);

    maintenanceGroup_ = new QGroupBox(Text::maintenance, this);
    maintenanceGroup_->setObjectName(QStringLiteral("GroupBoxEntretien"));
    copperCleaning_ = new QCheckBox(Text::copperCleaning, maintenanceGroup_);
    copperCleaning_->setObjectName(QStringLiteral("CheckBoxDecuivrant"));
    carbonCleaning_ = new QCheckBox(Text::carbonCleaning, maintenanceGroup_);
    carbonCleaning_->setObjectName(QStringLiteral("CheckBoxDecarbonant"));
    moderatorCleaning_ = new QCheckBox(Text::moderatorCleaning, maintenanceGroup_);
    moderatorCleaning_->setObjectName(QStringLiteral("CheckBoxNettoyageMds"));
    auto* maintenance = new QVBoxLayout(maintenanceGroup_);
    maintenance->setSpacing(6);
    for (QCheckBox* box : {copperCleaning_, carbonCleaning_, moderatorCleaning_}) {
        box->setCursor(Qt::PointingHandCursor);
        maintenance->addWidget(box);
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    // Left-aligned, the date field keeps its own width instead of spanning the column.
    left->addWidget(EditorParts::captioned(dateLabel_, date_, this), 0, Qt::AlignLeft);
    left->addWidget(listBlock(this, rangeLabel_, addRangeButton_, range_));
    left->addWidget(listBlock(this, eventLabel_, addEventButton_, event_));
    // The ammunition block carries the stock label in its caption row, between the caption and the
    // quick-add button.
    left->addWidget(listBlock(this, ammunitionLabel_, addAmmunitionButton_, ammunition_, stockLabel_));
    left->addWidget(listBlock(this, opticLabel_, addOpticButton_, optic_));
    left->addWidget(shots_);
    left->addSpacing(4);
    left->addWidget(maintenanceGroup_);
    left->addStretch(1);

    // Right column: the conditions and the results.
    weatherGroup_ = new QGroupBox(Text::weatherGroup, this);
    weatherGroup_->setObjectName(QStringLiteral("GroupBoxMeteo"));
    weather_ = field(weatherGroup_, "EditMeteo", Text::weather, {FieldRule::Capitalize, 40, false});
    temperature_ =
        field(weatherGroup_, "EditTemperature", Text::temperature, {FieldRule::Capitalize, 10, false});
    temperature_->edit()->setFixedWidth(130);
    wind_ = field(weatherGroup_, "EditVent", Text::wind, {FieldRule::Capitalize, 40, false});
    auto* weather = new QVBoxLayout(weatherGroup_);
    weather->setSpacing(8);
    weather->addWidget(weather_);
    weather->addWidget(temperature_);
    weather->addWidget(wind_);

    moderatorUsed_ = new QCheckBox(Text::moderatorUsed, this);
    moderatorUsed_->setObjectName(QStringLiteral("CheckBoxMDS"));
    moderatorUsed_->setCursor(Qt::PointingHandCursor);
    setBold(moderatorUsed_);

    resultsGroup_ = new QGroupBox(Text::results, this);
    resultsGroup_->setObjectName(QStringLiteral("GroupBoxResultats"));
    results_ = new QPlainTextEdit(resultsGroup_);
    results_->setObjectName(QStringLiteral("MemoResultats"));
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Enter starts a new line of the results; Tab leaves them.
    results_->setTabChangesFocus(true);
    auto* results = new QVBoxLayout(resultsGroup_);
    results->addWidget(results_);

    // The control sits under the results, which give up the height it needs: every other
    // control keeps its place.
    controlled_ = new QCheckBox(Text::controlled, this);
    controlled_->setObjectName(QStringLiteral("CheckBoxControlee"));
    controlled_->setCursor(Qt::PointingHandCursor);
    setBold(controlled_);
    controller_ = field(this, "EditControleur", Text::controller,
                        {FieldRule::Plain, ControlRecord::ControllerMaxLength, false});
    club_ = field(this, "EditClub", Text::club, {FieldRule::Plain, ControlRecord::ClubMaxLength, false});
    // Ticking fills the club with the proposal only when the club is blank, then enables both
    // fields and moves focus to the controller; unticking only disables them and keeps their
    // texts.
    connect(controlled_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked && club_->text().trimmed().isEmpty())
            club_->setText(proposedClub_);
        updateControlFields();
        if (checked)
            controller_->edit()->setFocus(Qt::OtherFocusReason);
    });
    // Run once here, the fields start in the state of the unticked box: disabled.
    updateControlFields();

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(weatherGroup_);
    right->addSpacing(2);
    right->addWidget(moderatorUsed_);
    right->addSpacing(2);
    // Stretch factor 1: the results take whatever height the column has left, so the control
    // fields below keep their own height.
    right->addWidget(resultsGroup_, 1);
    right->addWidget(controlled_);
    right->addWidget(controller_);
    right->addWidget(club_);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(Margin, 12, Margin, 10);
    columns->setSpacing(24);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    band_ = DialogParts::buttonBand(this, Margin);
    // The title goes in at index 0, above both columns, across the whole width.
    DialogParts::stackAboveBand(this, columns, band_.band)->insertWidget(0, weaponTitle_);
    // Scores, groups and pictures open from the band, so every field above keeps its place.
    scores_ = new SessionScoresPart(logbook_, this, [this] {
        return std::pair{comboKey(event_), event_->currentIndex() >= 0 ? event_->currentText() : QString()};
    });
    DialogParts::addToBandStart(band_, scores_->button());
    // A total from the scores part goes through writeTotalLine onto the first line of the results.
    connect(scores_, &SessionScoresPart::totalToWrite, this, &SessionEditor::writeTotalLine);
    DialogParts::chainTabs({date_,           range_,          event_,
                            ammunition_,     optic_,          shots_,
                            copperCleaning_, carbonCleaning_, moderatorCleaning_,
                            weather_,        temperature_,    wind_,
                            moderatorUsed_,  results_,        controlled_,
                            controller_,     club_,           scores_->button(),
                            band_.ok,        band_.cancel});

    // The results give up height before the dialog grows: it keeps its size with the control below them.
    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(minimumSizeHint()));
    // A new session starts on today; setSession replaces the date for a stored one.
    date_->setDate(Clock::today());
    // Every list starts with no item chosen, since each fill goes through loadCatalog.
    loadLists();
}

void SessionEditor::prepareShow() {
    DialogParts::showTextBeginnings(this);
    // Each showing starts with focus on the date.
    date_->setFocus(Qt::OtherFocusReason);
}

bool SessionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == date_->lineEdit() && event->type() == QEvent::FocusOut) {
        // The calendar popping up, a menu or another window taking over is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Any other reason, such as Tab or a click elsewhere in the dialog, counts as leaving the
        // field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            restoreTodayIfDateEmptied();
    }
    // The filter only watches: the event always goes on to the default handling.
    return QDialog::eventFilter(watched, event);
}

void SessionEditor::restoreTodayIfDateEmptied() {
    // A blank date never stays blank once the field is left; a date that is filled but unreadable
    // is kept for checkEntry to refuse.
    if (date_->text().isEmpty())
        date_->setDate(Clock::today());
}

void SessionEditor::setWeaponTitle(const QString& caption, int color) {
    weaponTitle_->setText(caption);
    const QColor background = intToColor(color);
    QPalette p = weaponTitle_->palette();
    p.setColor(QPalette::Window, background);
    // As on the main window's title: dark text on light colours, light text on dark ones.
    p.setColor(QPalette::WindowText, background.lightness() > 140 ? Qt::black : Qt::white);
    weaponTitle_->setPalette(p);
}

void SessionEditor::setSession(const SessionRecord& session, int key) {
    // Stored before the date and the ammunition change, since those changes call readStock, which
    // passes this key on to StockRule.
    sessionKey_ = key;
    date_->setDate(session.date.date());
    // A key no item carries (no optic, a deleted catalog entry) leaves its list without a choice.
    selectComboKey(range_, session.idstand);
    selectComboKey(event_, session.idepreuve);
    selectComboKey(ammunition_, session.idmunition);
    selectComboKey(optic_, session.idoptique);
    shots_->setText(QString::number(session.tirs));
    // The stored "\r\n" breaks become "\n" for editing; entry() turns them back, so "10\r\n9" is
    // shown as two lines and stored as it was.
    results_->setPlainText(QString(session.resultat).replace(StoredLineBreak, QStringLiteral("\n")));
    // Only the stored value 1 ticks a box; any other value leaves it unticked.
    moderatorUsed_->setChecked(session.mds == 1);
    copperCleaning_->setChecked(session.decuivrant == 1);
    carbonCleaning_->setChecked(session.decarbonnant == 1);
    moderatorCleaning_->setChecked(session.cleanemds == 1);
    weather_->setText(session.meteo);
    temperature_->setText(session.temperature);
    wind_->setText(session.vent);
}

SessionRecord SessionEditor::entry() const {
    SessionRecord s;
    // An unreadable date falls back to today here; checkEntry is where such a date is refused.
    s.date = DateValue::fromDate(date_->date().value_or(Clock::today()));
    s.idstand = comboKey(range_);
    s.idepreuve = comboKey(event_);
    s.idmunition = comboKey(ammunition_);
    s.idoptique = comboKey(optic_);
    // A shot count that cannot be read gives 0 here; checkEntry is where it is refused.
    s.tirs = intFromText(shots_, 0);
    s.mds = moderatorUsed_->isChecked() ? 1 : 0;
    s.decuivrant = copperCleaning_->isChecked() ? 1 : 0;
    s.decarbonnant = carbonCleaning_->isChecked() ? 1 : 0;
    s.cleanemds = moderatorCleaning_->isChecked() ? 1 : 0;
    // Each "\n" is written back as the stored "\r\n".
    s.resultat = results_->toPlainText().replace(QLatin1Char('\n'), StoredLineBreak);
    s.meteo = weather_->text();
    s.temperature = temperature_->text();
    s.vent = wind_->text();
    return s;
}

bool SessionEditor::checkEntry() {
    // A date that cannot be read, or a shot count that is no number (pasted, then confirmed with
    // Enter before the field was left), is as missing as an empty one.
    int shots = 0;
    // A year typed with a slip (3026 for 2026) would be stored out of every period's reach, yet
    // counted in the totals and the cleaning counters.
    if (const std::optional<QDate> day = date_->date(); day && !Periods::isRecordDate(*day))
        return refuse(Text::dateOutOfRange, date_);
    // Only the first missing field is reported: with neither a range nor an event chosen, focus
    // goes to the range list.
    QWidget* missing = nullptr;
    if (!date_->date())
        missing = date_;
    else if (comboKey(range_) == -1)
        missing = range_;
    else if (comboKey(event_) == -1)
        missing = event_;
    else if (comboKey(ammunition_) == -1)
        missing = ammunition_;
    else if (!textToInt(shots_->text(), shots))
        missing = shots_;
    if (missing)
        return refuse(Text::entryRequiredText, missing);
    // A control nobody signed would be worth nothing in the register.
    if (isControlled() && controller().isEmpty())
        return refuse(Text::controllerRequired, controller_->edit());
    // Unticked on a session the register holds: its entry there goes, said once before it does.
    if (askBeforeUncontrolling_ && !isControlled()) {
        // Answering no leaves the flag set, so the question is asked again at the next attempt.
        if (!prompt().confirm(Text::confirmUncontrolled)) {
            controlled_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Once confirmed, a later checkEntry in the same editing does not ask again.
        askBeforeUncontrolling_ = false;
    }
    return true;
}

void SessionEditor::setControl(bool controlled, const QString& controller, const QString& club) {
    controller_->setText(controller);
    club_->setText(club);
    // Set after the fields, so that a stored empty club is not replaced by the proposal.
    const QSignalBlocker blocker(controlled_);
    controlled_->setChecked(controlled);
    // The question before unticking is armed only for a session loaded as controlled.
    askBeforeUncontrolling_ = controlled;
    updateControlFields();
}

void SessionEditor::setProposedClub(const QString& club) {
    proposedClub_ = club;
}

bool SessionEditor::isControlled() const {
    return controlled_->isChecked();
}

QString SessionEditor::controller() const {
    return controller_->text().trimmed();
}

QString SessionEditor::club() const {
    return club_->text().trimmed();
}

void SessionEditor::updateControlFields() {
    // Both fields follow the box; disabling them does not clear them, and controller() and club()
    // still return their texts.
    controller_->setEnabled(controlled_->isChecked());
    club_->setEnabled(controlled_->isChecked());
}

void SessionEditor::writeTotalLine(const QString& line) {
    QStringList lines = results_->toPlainText().split(QLatin1Char('\n'));
    // A total replaces the first line when that line starts with the same text before the colon:
    // "Total: 95" replaces a first line "Total: 90 sur 100".
    if (!lines.isEmpty() && lines.first().startsWith(line.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':')))
        lines.first() = line;
    else if (lines == QStringList{QString()})
        lines = QStringList{line};
    else
        lines.prepend(line);
    results_->setPlainText(lines.join(QLatin1Char('\n')));
}

void SessionEditor::finishTyping() {
    // The base class runs first; an Ok pressed while the date still has focus never produces a
    // focus-out, so the emptied date is restored here instead.
    EntryDialog::finishTyping();
    if (focusWidget() == date_->lineEdit())
        restoreTodayIfDateEmptied();
}

void SessionEditor::loadLists() {
    loadRanges();
    loadEvents();
    loadAmmunition();
    loadOptics();
}

void SessionEditor::loadRanges() {
    // Each reload goes through loadCatalog, so the list ends with no item chosen.
    EditorParts::loadCatalog(range_, logbook_.query(), CatalogLists::Ranges);
}

void SessionEditor::loadEvents() {
    EditorParts::loadCatalog(event_, logbook_.query(), CatalogLists::Events);
}

void SessionEditor::loadAmmunition() {
    EditorParts::loadCatalog(ammunition_, logbook_.query(), CatalogLists::Ammunition);
}

void SessionEditor::loadOptics() {
    EditorParts::loadCatalog(optic_, logbook_.query(), CatalogLists::Optics);
}

void SessionEditor::quickAddRange() {
    // A reload happens only when the quick add reports success; it clears the choice in that list,
    // as every loadCatalog does.
    if (QuickAdd::range(logbook_, this))
        loadRanges();
}

void SessionEditor::quickAddEvent() {
    if (QuickAdd::event(logbook_, this))
        loadEvents();
}

void SessionEditor::quickAddAmmunition() {
    if (QuickAdd::ammunition(logbook_, this))
        loadAmmunition();
}

void SessionEditor::readStock() {
    // Cleared first, so every case that reads no stock leaves stock_ empty and the label hidden.
    stock_.reset();
    const int ammunition = comboKey(ammunition_);
    const std::optional<QDate> day = date_->date();
    // A stock is read only for a chosen ammunition key above zero, on a readable date, and when
    // that ammunition has stock records in the logbook.
    if (ammunition > 0 && day && hasStockRecords(logbook_.query(), ammunition))
        stock_ = StockRule::ofAmmunition(logbook_.query(), ammunition, *day, sessionKey_);
    showStock();
}

void SessionEditor::showStock() {
    const std::optional<QDate> day = date_->date();
    if (!stock_ || !day) {
        stockLabel_->hide();
        return;
    }
    int shots = 0;
    // A count that is no number, or is negative, is previewed as 0 shots.
    if (!textToInt(shots_->text(), shots) || shots < 0)
        shots = 0;
    // The result can go below zero; for example, when afterSession gives -30 the label reads "En
    // stock : -30 (séance au-delà du stock)" in red.
    const qint64 left = StockRule::afterSession(*stock_, *day, shots);
    // A warning only: the session is what happened, whatever the stock says.
    stockLabel_->setText((left < 0 ? Text::stockShort : Text::stockLeft).arg(left));
    QPalette p = stockLabel_->palette();
    // A result of zero or more goes back to the dialog's own text colour, undoing an earlier red.
    p.setColor(QPalette::WindowText, left < 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    stockLabel_->setPalette(p);
    stockLabel_->show();
}

QString SessionEditor::stockText() const {
    // Empty whenever the label is hidden, that is when no stock was read or the date cannot be
    // read.
    return stockLabel_->isHidden() ? QString() : stockLabel_->text();
}

void SessionEditor::quickAddOptic() {
    // The optics list is reloaded only when an optic was added, and it then has no item chosen.
    if (QuickAdd::optic(logbook_, this))
        loadOptics();
}
