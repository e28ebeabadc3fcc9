#include "OptionsDialog.h"

#include "data/Settings.h"
#include "widgets/DialogParts.h"
#include "widgets/Seam.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Every text the dialog shows.
namespace Text {
const QString Caption = QStringLiteral("Options du programme");
const QString DirDatasLabel = QStringLiteral("Dossier par défaut des bases de données des comptes");
const QString Change = QStringLiteral("Changer");
// Nothing before the bar: no tool tip, only the status bar line of the main window.
const QString ChangeHint = QStringLiteral("|Parcourir à la recherche d'un dossier");
const QString DataBaseLabel = QStringLiteral("Nom et emplacement de la base de données ouverte");
const QString NoDataBase = QStringLiteral("Aucune base de données ouverte");
const QString GoTo = QStringLiteral("Aller à");
const QString GoToHint = QStringLiteral("Afficher le dossier contenant la base de données");
const QString SortAscending = QStringLiteral("Trier la grille des Sessions dans le sens ascendant");
const QString notesFontSize = QStringLiteral("taille de la police du texte des notes");
const QString ConfirmExit = QStringLiteral("Demander confirmation avant de quitter le programme");
const QString ChooseFolder = QStringLiteral("Sélectionner le dossier des Base de données");
} // namespace Text

constexpr int ClientWidth = 566;
constexpr int ClientHeight = 335;
constexpr int Margin = 16;
constexpr int BottomBandHeight = 49;

// The arrows step between 9 and 14, but a typed number is taken as it is: the dialog decides
// what an out-of-range size becomes when it is confirmed, not the spin edit while typing.
class SizeSpinEdit : public QSpinBox {
public:
    explicit SizeSpinEdit(QWidget* parent) : QSpinBox(parent) { setRange(0, 99); }

    void stepBy(int steps) override {
        setValue(qBound(AppSettings::MinNotesFontSize, value() + steps, AppSettings::MaxNotesFontSize));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() < AppSettings::MaxNotesFontSize)
            enabled |= StepUpEnabled;
        if (value() > AppSettings::MinNotesFontSize)
            enabled |= StepDownEnabled;
        return enabled;
    }
};

QPushButton* sideButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

} // namespace

OptionsDialog::OptionsDialog(const AppSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(Text::Caption);
    setFixedSize(ClientWidth, ClientHeight);

    Label4 = new QLabel(Text::DirDatasLabel, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    EditDirDatas = new QLineEdit(this);
    EditDirDatas->setObjectName(QStringLiteral("EditDirDatas"));
    EditDirDatas->setReadOnly(true);
    QPalette white = EditDirDatas->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    EditDirDatas->setPalette(white);
    Label4->setBuddy(EditDirDatas);
    ButtonDirData = sideButton(Text::Change, QStringLiteral("ButtonDirData"), this);
    ButtonDirData->setToolTip(Text::ChangeHint);
    ButtonDirData->installEventFilter(this);

    Label5 = new QLabel(Text::DataBaseLabel, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    EditDataBaseName = new QLineEdit(this);
    EditDataBaseName->setObjectName(QStringLiteral("EditDataBaseName"));
    EditDataBaseName->setReadOnly(true);
    // Shown on the window's face: it only tells, nothing here changes it.
    QPalette face = EditDataBaseName->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    EditDataBaseName->setPalette(face);
    // The two paths can be selected and copied with the mouse; the keyboard goes to what changes.
    EditDirDatas->setFocusPolicy(Qt::ClickFocus);
    EditDataBaseName->setFocusPolicy(Qt::ClickFocus);
    Label5->setBuddy(EditDataBaseName);
    ButtonGoDirDB = sideButton(Text::GoTo, QStringLiteral("ButtonGoDirDB"), this);
    ButtonGoDirDB->setToolTip(Text::GoToHint);

    CheckBoxTriSesssionsAsc = new QCheckBox(Text::SortAscending, this);
    CheckBoxTriSesssionsAsc->setObjectName(QStringLiteral("CheckBoxTriSesssionsAsc"));
    SpinEditSizeNotes = new SizeSpinEdit(this);
    SpinEditSizeNotes->setObjectName(QStringLiteral("SpinEditSizeNotes"));
    SpinEditSizeNotes->setFixedWidth(60);
    SpinEditSizeNotes->setAlignment(Qt::AlignRight);
    Label1 = new QLabel(Text::notesFontSize, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(SpinEditSizeNotes);
    CheckExitAppli = new QCheckBox(Text::ConfirmExit, this);
    CheckExitAppli->setObjectName(QStringLiteral("CheckExitAppli"));

    auto* fields = new QGridLayout;
    fields->setContentsMargins(Margin, Margin, Margin, Margin);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(4);
    fields->addWidget(Label4, 0, 0, 1, 2);
    fields->addWidget(EditDirDatas, 1, 0);
    fields->addWidget(ButtonDirData, 1, 1);
    fields->addItem(new QSpacerItem(0, 16), 2, 0);
    fields->addWidget(Label5, 3, 0, 1, 2);
    fields->addWidget(EditDataBaseName, 4, 0);
    fields->addWidget(ButtonGoDirDB, 4, 1);
    fields->addItem(new QSpacerItem(0, 28), 5, 0);
    fields->addWidget(CheckBoxTriSesssionsAsc, 6, 0, 1, 2);
    auto* size = new QHBoxLayout;
    size->setSpacing(8);
    size->addWidget(SpinEditSizeNotes);
    size->addWidget(Label1);
    size->addStretch(1);
    fields->addItem(new QSpacerItem(0, 12), 7, 0);
    fields->addLayout(size, 8, 0, 1, 2);
    fields->addItem(new QSpacerItem(0, 12), 9, 0);
    fields->addWidget(CheckExitAppli, 10, 0, 1, 2);
    fields->setRowStretch(11, 1);
    fields->setColumnStretch(0, 1);

    const DialogParts::ButtonBand band = DialogParts::buttonBand(this, Margin, BottomBandHeight);
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields, 1);
    layout->addWidget(band.band);

    connect(ButtonDirData, &QPushButton::clicked, this, &OptionsDialog::chooseDataFolder);
    connect(ButtonGoDirDB, &QPushButton::clicked, this, &OptionsDialog::openLogbookFolder);

    // The settings come in at creation; they go back only when the caller confirms them.
    EditDirDatas->setText(settings.dataFolder);
    CheckBoxTriSesssionsAsc->setChecked(settings.sessionsAscending);
    SpinEditSizeNotes->setValue(settings.notesFontSize);
    CheckExitAppli->setChecked(settings.askBeforeQuitting);
}

void OptionsDialog::applyTo(AppSettings& settings) const {
    settings.dataFolder = EditDirDatas->text();
    settings.sessionsAscending = CheckBoxTriSesssionsAsc->isChecked();
    const int size = SpinEditSizeNotes->value();
    settings.notesFontSize = size >= AppSettings::MinNotesFontSize && size <= AppSettings::MaxNotesFontSize
                             ? size
                             : AppSettings::MinNotesFontSize;
    settings.askBeforeQuitting = CheckExitAppli->isChecked();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void OptionsDialog::prepareShow() {
    // Enter confirms, Escape cancels (QDialog's own handling of Escape).
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    const bool open = settings_.logbookOpen && QFileInfo(settings_.logbookPath).isFile();
    EditDataBaseName->setText(open ? settings_.logbookPath : Text::NoDataBase);
    EditDataBaseName->setCursorPosition(0);
}

void OptionsDialog::chooseDataFolder() {
    const QString folder = seam().existingDirectory(this, Text::ChooseFolder, EditDirDatas->text());
    if (!folder.isEmpty())
        EditDirDatas->setText(folder);
}

void OptionsDialog::openLogbookFolder() {
    // Only a full path names the open logbook: the "no logbook" text, read as a name relative to
    // the working folder, must never open anything.
    const QFileInfo file(EditDataBaseName->text());
    if (EditDataBaseName->text().isEmpty() || !file.isAbsolute() || !file.isFile())
        return;
    seam().openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // A hint that starts with "|" has no short part: nothing to show as a tool tip.
    if (event->type() == QEvent::ToolTip) {
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->toolTip().startsWith(QLatin1Char('|')))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
