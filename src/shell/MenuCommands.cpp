// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the main window that open another window (catalogues, notepad, calculator,
// options, about, manual).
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
#include "stock/StockWindow.h"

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
    QAction* calculatorAction =
        findChild<QAction*>(QStringLiteral("ActionShowCalc"), Qt::FindDirectChildrenOnly);
    connect(calculator, &CalculatorWindow::closed, calculatorAction,
            [calculatorAction] { calculatorAction->setEnabled(true); });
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

void MainWindow::showStock() {
    execOnLogbook<StockWindow>(this, logbook_, settings_);
}
