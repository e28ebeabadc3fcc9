#include "ReplaceValueDialog.h"

#include "EditorParts.h"
#include "data/Logbook.h"
#include "widgets/DialogParts.h"
#include "widgets/FormControls.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every text the dialog shows.
namespace Text {
const QString Caption = QStringLiteral("Remplacer une valeur dans la colonne...");
const QString TabStands = QStringLiteral("Stands de tirs");
const QString TabEpreuves = QStringLiteral("Epreuves de tirs");
const QString TabMunitions = QStringLiteral("Munitions");
const QString LabelStands = QStringLiteral("Remplacer le Stand ou lieu de tirs de la sélection");
const QString LabelEpreuves = QStringLiteral("Remplacer l'Epreuve de tirs de la sélection");
const QString LabelMunitions = QStringLiteral("Remplacer la Munition de la sélection");
const QString NoValue = QStringLiteral("Valeur non sélectionnée");
} // namespace Text

constexpr int ClientWidth = 458;
constexpr int ClientHeight = 219;
constexpr int ComboWidth = 400;

QWidget* tab(QTabWidget* pages, const char* name, const QString& caption, QLabel*& label, const QString& text,
             QComboBox*& combo, const char* comboName) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    label = new QLabel(text, page);
    label->setObjectName(QString::fromLatin1(name).replace(QLatin1String("TabSheet"), QLatin1String("Label")));
    combo = EditorParts::dropDownList(page, QString::fromLatin1(comboName), 20);
    combo->setFixedWidth(ComboWidth);
    label->setBuddy(combo);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(combo);
    layout->addStretch(1);
    pages->addTab(page, caption);
    return page;
}

} // namespace

QString ReplaceValueDialog::caption() {
    return Text::Caption;
}

QString ReplaceValueDialog::noValue() {
    return Text::NoValue;
}

ReplaceValueDialog::ReplaceValueDialog(Logbook& dataModule, QWidget* parent)
    : QDialog(parent), dm_(dataModule) {
    setObjectName(QStringLiteral("FormReplaceValue"));
    setWindowTitle(Text::Caption);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheetStands = tab(PageControl, "TabSheetStands", Text::TabStands, LabelStands, Text::LabelStands,
                         ComboBoxStands, "ComboBoxStands");
    TabSheetEpreuves = tab(PageControl, "TabSheetEpreuves", Text::TabEpreuves, LabelEpreuves,
                           Text::LabelEpreuves, ComboBoxEpreuves, "ComboBoxEpreuves");
    TabSheetMunitions = tab(PageControl, "TabSheetMunitions", Text::TabMunitions, LabelMunitions,
                            Text::LabelMunitions, ComboBoxMunitions, "ComboBoxMunitions");

    const DialogParts::ButtonBand band = DialogParts::buttonBand(this, 12);
    Bevel1 = band.bevel;
    ButtonOk = band.ok;
    ButtonCancel = band.cancel;

    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(8, 8, 8, 8);
    pages->addWidget(PageControl);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(pages, 1);
    layout->addWidget(band.band);

    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(sizeHint()));
    initialize();
}

void ReplaceValueDialog::initialize() {
    loadRanges();
    loadEvents();
    loadAmmunition();
}

void ReplaceValueDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void ReplaceValueDialog::prepareShow() {
    DialogParts::setDefaultButtons(ButtonOk, ButtonCancel);
    PageControl->setCurrentIndex(0);
}

void ReplaceValueDialog::loadRanges() {
    EditorParts::loadCatalog(ComboBoxStands, dm_.query(), CatalogLists::Stands);
}

void ReplaceValueDialog::loadEvents() {
    EditorParts::loadCatalog(ComboBoxEpreuves, dm_.query(), CatalogLists::Epreuves);
}

void ReplaceValueDialog::loadAmmunition() {
    EditorParts::loadCatalog(ComboBoxMunitions, dm_.query(), CatalogLists::Munitions);
}

int ReplaceValueDialog::activeTab() const {
    return PageControl->currentIndex();
}

int ReplaceValueDialog::selectedKey() const {
    switch (activeTab()) {
    case 0:
        return comboKey(ComboBoxStands);
    case 1:
        return comboKey(ComboBoxEpreuves);
    case 2:
        return comboKey(ComboBoxMunitions);
    default:
        return -1;
    }
}

bool ReplaceValueDialog::checkEntry() {
    if (selectedKey() != -1)
        return true;
    prompt().plain(Text::NoValue);
    return false;
}

void ReplaceValueDialog::accept() {
    if (checkEntry())
        QDialog::accept();
}
