// The commands of the main window that open another window (catalogues, notepad, calculator,
// options, about, manual), and the enabling rules each menu runs as it opens.
#include "MainWindow.h"

#include "calculator/CalculatorWindow.h"
#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/RangesCatalog.h"
#include "data/Logbook.h"
#include "notepad/NotepadWindow.h"
#include "register/RegisterWindow.h"
#include "reports/ChartsWindow.h"
#include "shell/AboutDialog.h"
#include "shell/Documentation.h"
#include "shell/OptionsDialog.h"

#include <QAction>
#include <QComboBox>

namespace {
// Opens, modally, a window that works on the open logbook; without a logbook, nothing opens.
template <typename Window, typename... Args> void execOnLogbook(MainWindow* owner, Args&... args) {
    if (!owner->settings().logbookOpen)
        return;
    Window window(args..., owner);
    seam().exec(window);
}
} // namespace

void MainWindow::showAbout() {
    AboutDialog about(appDir_, this);
    seam().exec(about);
}

void MainWindow::showCalculator() {
    if (settings_.calculatorOpen)
        return;
    // Modeless, owned by this window: it stays above it and closes with it.
    auto* calculator = new CalculatorWindow(settings_, this);
    // The menu's rule disabled F11 while the calculator was open: it works again once it closes.
    connect(calculator, &CalculatorWindow::closed, calculatorAction_,
            [this] { calculatorAction_->setEnabled(true); });
    calculator->show();
    // Keys typed at once go to the calculator, not to the main window.
    calculator->activateWindow();
}

void MainWindow::showOpticsCatalog() {
    execOnLogbook<OpticsCatalog>(this, logbook_);
}

void MainWindow::showEventsCatalog() {
    execOnLogbook<EventsCatalog>(this, logbook_);
}

void MainWindow::showAmmunitionCatalog() {
    execOnLogbook<AmmunitionCatalog>(this, logbook_);
}

void MainWindow::showRangesCatalog() {
    execOnLogbook<RangesCatalog>(this, logbook_);
}

void MainWindow::showManual() {
    Documentation::openManual(appDir_);
}

void MainWindow::showOptions() {
    OptionsDialog options(settings_, this);
    if (seam().exec(options) != QDialog::Accepted)
        return;
    options.applyTo(settings_);
    // Confirmed options are kept at once, not only at exit.
    saveSettings();
}

void MainWindow::showNotepad() {
    execOnLogbook<NotepadWindow>(this, logbook_, settings_);
}

void MainWindow::showRegister() {
    if (!settings_.logbookOpen)
        return;
    if (!registerWindow_) {
        registerWindow_ = new RegisterWindow(logbook_, views_.weapons(), settings_.configFile, this);
        registerWindow_->move(geometry().center() - registerWindow_->rect().center());
    }
    registerWindow_->show();
    registerWindow_->raise();
    registerWindow_->activateWindow();
}

void MainWindow::showCharts() {
    if (!settings_.logbookOpen)
        return;
    if (!charts_) {
        // Modeless and alone of its kind; it follows the sessions view until it closes.
        charts_ = new ChartsWindow(logbook_, settings_, this);
        connect(this, &MainWindow::sessionsViewShown, charts_, &ChartsWindow::followSessionsView);
        const WeaponRef* weapon = views_.weapons().carrier(WeaponsModel::modelRow(currentWeaponRow()));
        charts_->followSessionsView(weapon ? weapon->id : 0, periodCombo_->currentIndex());
    }
    charts_->show();
    charts_->raise();
    charts_->activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Enabling rules: each menu switches its items as it opens. The shortcuts stay live whatever the
// menus show; the commands check the logbook themselves.

void MainWindow::updateFileMenu() {
    saveLogbookCopyItem_->setEnabled(settings_.logbookOpen);
    compactLogbookItem_->setEnabled(settings_.logbookOpen);
    exportViewItem_->setEnabled(settings_.logbookOpen && currentWeaponRow() > 0);
}

void MainWindow::updateEditMenu() {
    replaceValueItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateWeaponsMenu() {
    addWeaponItem_->setEnabled(settings_.logbookOpen);
    const bool selected = settings_.logbookOpen && currentWeaponRow() > 0;
    editWeaponItem_->setEnabled(selected);
    deleteWeaponItem_->setEnabled(selected);
}

void MainWindow::updateSessionsMenu() {
    addSessionItem_->setEnabled(settings_.logbookOpen);
    const bool selected = settings_.logbookOpen && currentSessionRow() > 0;
    editSessionItem_->setEnabled(selected);
    deleteSessionItem_->setEnabled(selected);
}

void MainWindow::updateOpticsMenu() {
    opticsItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateEventsMenu() {
    eventsItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateAmmunitionMenu() {
    ammunitionItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateRangesMenu() {
    rangesItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateToolsMenu() {
    calculatorAction_->setEnabled(!settings_.calculatorOpen);
    registerItem_->setEnabled(settings_.logbookOpen);
    chartsItem_->setEnabled(settings_.logbookOpen);
}

void MainWindow::updateWeaponsPopup() {
    const bool selected = currentWeaponRow() > 0;
    popupEditWeaponItem_->setEnabled(selected);
    popupDeleteWeaponItem_->setEnabled(selected);
}

void MainWindow::updateSessionsPopup() {
    const bool selected = currentSessionRow() > 0;
    popupEditSessionItem_->setEnabled(selected);
    popupDeleteSessionItem_->setEnabled(selected);
    popupReplaceValueItem_->setEnabled(selected);
}
