// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: its fields, the folder choice, and the copy of its fields back to the settings.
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

namespace {

// Every text the dialog shows.
namespace Text {
const QString Caption = QStringLiteral("Options du programme");
const QString DataFolderLabel = QStringLiteral("Dossier par défaut des bases de données des comptes");
const QString Change = QStringLiteral("Changer");
// Nothing before the bar: no tool tip, only the status bar line of the main window.
const QString ChangeHint = QStringLiteral("|Parcourir à la recherche d'un dossier");
const QString LogbookLabel = QStringLiteral("Nom et emplacement de la base de données ouverte");
const QString NoLogbook = QStringLiteral("Aucune base de données ouverte");
const QString GoTo = QStringLiteral("Aller à");
const QString GoToHint = QStringLiteral("Afficher le dossier contenant la base de données");
const QString SortAscending = QStringLiteral("Trier la grille des Sessions dans le sens ascendant");
const QString NotesFontSize = QStringLiteral("taille de la police du texte des notes");
const QString ConfirmExit = QStringLiteral("Demander confirmation avant de quitter le programme");
const QString ChooseFolder = QStringLiteral("Sélectionner le dossier des Base de données");
} // namespace Text

constexpr int ClientWidth = 566;
constexpr int ClientHeight = 335;
constexpr int Margin = 16;
constexpr int BottomBandHeight = 49;

// The arrows step between 9 and 14, but a typed number is taken as it is: the dialog decides
// what an out-of-range size becomes when it is confirmed, not the spin box while typing.
class FontSizeSpinBox : public QSpinBox {
public:
    explicit FontSizeSpinBox(QWidget* parent) : QSpinBox(parent) { setRange(0, 99); }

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
    : EntryDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(Text::Caption);
    setFixedSize(ClientWidth, ClientHeight);

    dataFolderLabel_ = new QLabel(Text::DataFolderLabel, this);
    dataFolderLabel_->setObjectName(QStringLiteral("Label4"));
    dataFolderEdit_ = new QLineEdit(this);
    dataFolderEdit_->setObjectName(QStringLiteral("EditDirDatas"));
    dataFolderEdit_->setReadOnly(true);
    QPalette white = dataFolderEdit_->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    dataFolderEdit_->setPalette(white);
    dataFolderLabel_->setBuddy(dataFolderEdit_);
    chooseFolderButton_ = sideButton(Text::Change, QStringLiteral("ButtonDirData"), this);
    chooseFolderButton_->setToolTip(Text::ChangeHint);
    chooseFolderButton_->installEventFilter(this);

    logbookLabel_ = new QLabel(Text::LogbookLabel, this);
    logbookLabel_->setObjectName(QStringLiteral("Label5"));
    logbookPathEdit_ = new QLineEdit(this);
    logbookPathEdit_->setObjectName(QStringLiteral("EditDataBaseName"));
    logbookPathEdit_->setReadOnly(true);
    // Shown on the window's face: it only tells, nothing here changes it.
    QPalette face = logbookPathEdit_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    logbookPathEdit_->setPalette(face);
    // The two paths can be selected and copied with the mouse; the keyboard goes to what changes.
    dataFolderEdit_->setFocusPolicy(Qt::ClickFocus);
    logbookPathEdit_->setFocusPolicy(Qt::ClickFocus);
    logbookLabel_->setBuddy(logbookPathEdit_);
    openFolderButton_ = sideButton(Text::GoTo, QStringLiteral("ButtonGoDirDB"), this);
    openFolderButton_->setToolTip(Text::GoToHint);

    sortAscendingCheck_ = new QCheckBox(Text::SortAscending, this);
    sortAscendingCheck_->setObjectName(QStringLiteral("CheckBoxTriSesssionsAsc"));
    notesFontSizeSpin_ = new FontSizeSpinBox(this);
    notesFontSizeSpin_->setObjectName(QStringLiteral("SpinEditSizeNotes"));
    notesFontSizeSpin_->setFixedWidth(60);
    notesFontSizeSpin_->setAlignment(Qt::AlignRight);
    notesFontSizeLabel_ = new QLabel(Text::NotesFontSize, this);
    notesFontSizeLabel_->setObjectName(QStringLiteral("Label1"));
    notesFontSizeLabel_->setBuddy(notesFontSizeSpin_);
    confirmQuitCheck_ = new QCheckBox(Text::ConfirmExit, this);
    confirmQuitCheck_->setObjectName(QStringLiteral("CheckExitAppli"));

    auto* fields = new QGridLayout;
    fields->setContentsMargins(Margin, Margin, Margin, Margin);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(4);
    fields->addWidget(dataFolderLabel_, 0, 0, 1, 2);
    fields->addWidget(dataFolderEdit_, 1, 0);
    fields->addWidget(chooseFolderButton_, 1, 1);
    fields->addItem(new QSpacerItem(0, 16), 2, 0);
    fields->addWidget(logbookLabel_, 3, 0, 1, 2);
    fields->addWidget(logbookPathEdit_, 4, 0);
    fields->addWidget(openFolderButton_, 4, 1);
    fields->addItem(new QSpacerItem(0, 28), 5, 0);
    fields->addWidget(sortAscendingCheck_, 6, 0, 1, 2);
    auto* size = new QHBoxLayout;
    size->setSpacing(8);
    size->addWidget(notesFontSizeSpin_);
    size->addWidget(notesFontSizeLabel_);
    size->addStretch(1);
    fields->addItem(new QSpacerItem(0, 12), 7, 0);
    fields->addLayout(size, 8, 0, 1, 2);
    fields->addItem(new QSpacerItem(0, 12), 9, 0);
    fields->addWidget(confirmQuitCheck_, 10, 0, 1, 2);
    fields->setRowStretch(11, 1);
    fields->setColumnStretch(0, 1);

    band_ = DialogParts::buttonBand(this, Margin, BottomBandHeight);
    DialogParts::stackAboveBand(this, fields, band_.band);

    connect(chooseFolderButton_, &QPushButton::clicked, this, &OptionsDialog::chooseDataFolder);
    connect(openFolderButton_, &QPushButton::clicked, this, &OptionsDialog::openLogbookFolder);

    // The settings come in at creation; they go back only when the caller confirms them.
    dataFolderEdit_->setText(settings.dataFolder);
    sortAscendingCheck_->setChecked(settings.sessionsAscending);
    notesFontSizeSpin_->setValue(settings.notesFontSize);
    confirmQuitCheck_->setChecked(settings.askBeforeQuitting);
}

void OptionsDialog::applyTo(AppSettings& settings) const {
    settings.dataFolder = dataFolderEdit_->text();
    settings.sessionsAscending = sortAscendingCheck_->isChecked();
    const int size = notesFontSizeSpin_->value();
    settings.notesFontSize = size >= AppSettings::MinNotesFontSize && size <= AppSettings::MaxNotesFontSize
                                 ? size
                                 : AppSettings::MinNotesFontSize;
    settings.askBeforeQuitting = confirmQuitCheck_->isChecked();
}

void OptionsDialog::prepareShow() {
    const bool open = settings_.logbookOpen && QFileInfo(settings_.logbookPath).isFile();
    logbookPathEdit_->setText(open ? settings_.logbookPath : Text::NoLogbook);
    logbookPathEdit_->setCursorPosition(0);
}

void OptionsDialog::chooseDataFolder() {
    const QString folder = seam().existingDirectory(this, Text::ChooseFolder, dataFolderEdit_->text());
    if (!folder.isEmpty())
        dataFolderEdit_->setText(folder);
}

void OptionsDialog::openLogbookFolder() {
    // Only a full path names the open logbook: the "no logbook" text, read as a name relative to
    // the working folder, must never open anything.
    const QFileInfo file(logbookPathEdit_->text());
    if (logbookPathEdit_->text().isEmpty() || !file.isAbsolute() || !file.isFile())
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
