// SPDX-License-Identifier: GPL-3.0-or-later
// The life of the main window: construction, start-up and the first show, closing, the caption,
// the settings, and the events it watches (hints in the status bar, resizing).
#include "MainWindow.h"
#include "shell/SessionsGuide.h"

#include "data/Logbook.h"
#include "data/Prompt.h"
#include "register/RegisterWindow.h"
#include "register/ReminderStrip.h"
#include "shell/MainWindowText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTimer>

namespace Text = MainWindowText;

MainWindow::Environment MainWindow::Environment::current() {
    return {QCoreApplication::applicationDirPath(), Config::defaultConfigFile()};
}

MainWindow::MainWindow(Logbook& logbook, const Environment& environment, QWidget* parent)
    : QMainWindow(parent), logbook_(logbook) {
    setObjectName(QStringLiteral("MainForm"));
    resize(1182, 627);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    buildActions();
    buildMenus();
    buildToolBar();
    buildPanels();
    // A band on show follows the writes (a certificate renewed in the register, a session
    // added): it says what is still due, once the command that wrote is over.
    connect(&logbook_, &Logbook::written, this, [this] {
        if (reminderStrip_->isVisible())
            QTimer::singleShot(0, this, [this] {
                if (settings_.logbookOpen && reminderStrip_->isVisible())
                    showRegisterReminders();
            });
    });
    startUp(environment);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The last chance to keep the settings: said again even when it was said during the run.
    if (!Config::write(settings_))
        prompt().warning(Text::SettingsNotSavedAtExit.arg(QDir::toNativeSeparators(settings_.configFile)));
}

void MainWindow::startUp(const Environment& environment) {
    appDir_ = environment.appDir;
    // Hints of every window of the program show in the status bar.
    qApp->installEventFilter(this);

    settings_.notesFontSize = 9;
    settings_.sessionsAscending = true;
    settings_.configFile = environment.configFile;
    settings_.scriptsDir = QDir(environment.appDir).filePath(QStringLiteral("Scripts"));
    Config::read(settings_);
    settings_.calculatorOpen = false;
    settings_.logbookOpen = false;
    setWindowTitle(Text::Caption);
    settings_.dataFolder = Config::resolveDataFolder(settings_.dataFolder, environment.appDir);
    sessionsGuide_->setDemoAvailable(QFileInfo(demoLogbookSource()).isFile());
    views_.clearWeapons();
    views_.clearSessions();
    // The labels are in place: size the two small grids around them.
    fitInfoGrids();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        prepareFirstShow();
        // Nothing to reopen: the guide's first button waits for Enter.
        if (!settings_.logbookOpen && sessionsGuide_->isVisibleTo(this))
            sessionsGuide_->focusFirstButton();
    }
}

void MainWindow::prepareFirstShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    weaponsView_->setColumnWidth(0, weaponsView_->viewport()->width());
    arrangeColumnsAndToolBar();
    if (settings_.logbookPath.isEmpty() || !QFileInfo(settings_.logbookPath).isFile())
        return; // nothing to reopen; logbookPath is kept and written back unchanged
    updateCaption();
    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        logbookOpened();
    } else {
        refuseLogbook();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeLogbookIfConfirmed())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::closeLogbookIfConfirmed() {
    if (settings_.askBeforeQuitting && !prompt().confirm(Text::ConfirmQuit))
        return false;
    logbook_.close();
    settings_.logbookOpen = false;
    logbookClosed();
    return true;
}

bool MainWindow::saveSettings() {
    if (Config::write(settings_)) {
        settingsWarned_ = false;
        return true;
    }
    // Said once, not at every change that fails the same way.
    if (!settingsWarned_) {
        settingsWarned_ = true;
        prompt().warning(Text::SettingsNotSaved.arg(QDir::toNativeSeparators(settings_.configFile)));
    }
    return false;
}

void MainWindow::updateCaption() {
    if (settings_.logbookPath.isEmpty())
        setWindowTitle(Text::Caption);
    else
        setWindowTitle(Text::Caption + QStringLiteral(" [") + QFileInfo(settings_.logbookPath).fileName() +
                       QLatin1Char(']'));
}

void MainWindow::logbookOpened() {
    views_.loadWeapons();
    if (views_.weapons().rowCount() > 0) {
        setCurrentWeaponRow(1);
        showSessionsOfCurrentWeapon();
    }
    showRegisterReminders();
}

void MainWindow::logbookClosed() {
    if (registerWindow_)
        registerWindow_->close();
    reminderStrip_->setReminders({});
    views_.clearWeapons();
    views_.clearSessions();
    clearSessionDetails();
}

void MainWindow::anotherInstanceStarted() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Said once the signal's sender is done: the box has its own event loop.
    QMetaObject::invokeMethod(
        this, [] { prompt().information(Text::AlreadyRunning); }, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangeColumnsAndToolBar();
}

void MainWindow::showHint(const QString& hint) {
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    hintLabel_->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // The hint of the control under the pointer, or of the nearest parent that has one.
            QString hint;
            for (QWidget* w = widget; w && hint.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
                hint = w->toolTip();
            showHint(hint);
        }
        break;
    case QEvent::StatusTip:
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return watched == this; // our own status bar shows nothing else
    case QEvent::MouseButtonPress:
        if (watched == weaponsView_->viewport()) // seen by the application-wide filter
            weaponRowAtPress_ = weaponsView_->currentIndex().row();
        break;
    case QEvent::Resize:
        if (watched == sessionsView_->viewport())
            arrangeColumnsAndToolBar();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
