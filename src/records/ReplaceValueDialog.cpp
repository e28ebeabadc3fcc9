// SPDX-License-Identifier: GPL-3.0-or-later
// The replace-value dialog: its three tabs and lists, and which key the active tab gives.
#include "ReplaceValueDialog.h"

#include "data/Logbook.h"
#include "data/Prompt.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every text the dialog shows.
namespace Text {
const QString caption = QStringLiteral("Remplacer une valeur dans la colonne...");
const QString rangesTab = QStringLiteral("Stands de tirs");
const QString eventsTab = QStringLiteral("Epreuves de tirs");
const QString ammunitionTab = QStringLiteral("Munitions");
const QString rangeLabel = QStringLiteral("Remplacer le Stand ou lieu de tirs de la sélection");
const QString eventLabel = QStringLiteral("Remplacer l'Epreuve de tirs de la sélection");
const QString ammunitionLabel = QStringLiteral("Remplacer la Munition de la sélection");
const QString noValue = QStringLiteral("Valeur non sélectionnée");
} // namespace Text

constexpr int ClientWidth = 458;
constexpr int ClientHeight = 219;
constexpr int ComboWidth = 400;

// Builds one tab page with its caption and list, and hands the label and list back through the
// references. The label's object name is derived from the page name, so "TabSheetStands" becomes
// "LabelStands".
QWidget* addListTab(QTabWidget* pages, const char* name, const QString& caption, QLabel*& label,
                    const QString& text, QComboBox*& combo, const char* comboName) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    label = new QLabel(text, page);
    label->setObjectName(
        QString::fromLatin1(name).replace(QLatin1String("TabSheet"), QLatin1String("Label")));
    // Up to 20 items are visible when the list is open.
    combo = EditorParts::dropDownList(page, QString::fromLatin1(comboName), 20);
    // Every tab's list has the same fixed width, ComboWidth (400).
    combo->setFixedWidth(ComboWidth);
    label->setBuddy(combo);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(combo);
    layout->addStretch(1);
    // Each call appends a tab, so the call order below sets the indexes that selectedKey switches
    // on.
    pages->addTab(page, caption);
    return page;
}

} // namespace

QString ReplaceValueDialog::noValue() {
    return Text::noValue;
}

ReplaceValueDialog::ReplaceValueDialog(Logbook& logbook, QWidget* parent)
    : EntryDialog(parent), logbook_(logbook) {
    setObjectName(QStringLiteral("FormReplaceValue"));
    setWindowTitle(Text::caption);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    // Ranges become tab 0, events tab 1 and ammunition tab 2, matching the cases in selectedKey.
    rangesTab_ = addListTab(tabs_, "TabSheetStands", Text::rangesTab, rangeLabel_, Text::rangeLabel, range_,
                            "ComboBoxStands");
    eventsTab_ = addListTab(tabs_, "TabSheetEpreuves", Text::eventsTab, eventLabel_, Text::eventLabel, event_,
                            "ComboBoxEpreuves");
    ammunitionTab_ = addListTab(tabs_, "TabSheetMunitions", Text::ammunitionTab, ammunitionLabel_,
                                Text::ammunitionLabel, ammunition_, "ComboBoxMunitions");

    band_ = DialogParts::buttonBand(this, 12);
    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(8, 8, 8, 8);
    pages->addWidget(tabs_);
    DialogParts::stackAboveBand(this, pages, band_.band);

    // The size is fixed at the client size, grown to the size hint only when the contents need
    // more.
    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(sizeHint()));
    // The lists are read once, here; prepareShow does not read them again, so catalog changes made
    // after creation do not appear in them.
    loadLists();
}

void ReplaceValueDialog::loadLists() {
    EditorParts::loadCatalog(range_, logbook_.query(), CatalogLists::Ranges);
    EditorParts::loadCatalog(event_, logbook_.query(), CatalogLists::Events);
    EditorParts::loadCatalog(ammunition_, logbook_.query(), CatalogLists::Ammunition);
}

void ReplaceValueDialog::prepareShow() {
    // Each showing starts on the ranges tab, whichever tab was active when the dialog last closed.
    tabs_->setCurrentIndex(0);
}

int ReplaceValueDialog::activeTab() const {
    return tabs_->currentIndex();
}

// Only the active tab's list is read, so a value left chosen on another tab is ignored.
int ReplaceValueDialog::selectedKey() const {
    switch (activeTab()) {
    case 0:
        return comboKey(range_);
    case 1:
        return comboKey(event_);
    case 2:
        return comboKey(ammunition_);
    default:
        // Reached when the tab widget reports no current tab; it gives the same -1 as a tab with
        // nothing chosen.
        return -1;
    }
}

bool ReplaceValueDialog::checkEntry() {
    // -1 is the one value refused here; the user is told and false is returned.
    if (selectedKey() != -1)
        return true;
    prompt().plain(Text::noValue);
    return false;
}
