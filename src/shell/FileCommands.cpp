// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the main window: open a logbook, create one from the template, save a
// dated copy of the open one, compact it.
#include "MainWindow.h"

#include "data/Backup.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "data/ReadOnlyUri.h"
#include "data/SafeFiles.h"
#include "register/RegisterWindow.h"
#include "register/ReminderStrip.h"
#include "shell/MainWindowText.h"
#include "shell/SessionsGuide.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>

namespace Text = MainWindowText;

Seam::FileRequest MainWindow::fileRequest(const QString& title, const QString& proposedName) const {
    return {title, settings_.dataFolder, Text::FileFilter, Text::FileSuffix, proposedName};
}

bool MainWindow::openAndShowLogbook() {
    // The register shows one logbook: it does not outlive it.
    if (registerWindow_)
        registerWindow_->close();
    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        updateCaption();
        saveSettings();
        views_.clearSessions();
        clearSessionDetails();
        views_.loadWeapons();
        if (views_.weapons().rowCount() > 0) {
            setCurrentWeaponRow(1);
            showSessionsOfCurrentWeapon();
        } else {
            sessionCountLabel_->setText(Text::SessionCount.arg(0));
            Q_EMIT sessionsViewShown(0, periodCombo_->currentIndex());
        }
        showRegisterReminders();
        return true;
    }
    refuseLogbook();
    return false;
}

void MainWindow::refuseLogbook() {
    const QString refused = openFailureText();
    settings_.logbookOpen = false;
    settings_.logbookPath.clear();
    updateCaption();
    saveSettings();
    prompt().error(refused);
}

QString MainWindow::openFailureText() const {
    switch (logbook_.openFailure()) {
    case Logbook::OpenFailure::InUse:
        return Text::LogbookInUse.arg(QDir::toNativeSeparators(settings_.logbookPath));
    case Logbook::OpenFailure::KeysNotRowIds:
        return Text::LogbookKeysNotRowIds.arg(QDir::toNativeSeparators(settings_.logbookPath));
    default:
        // A logbook in write-ahead-log mode in a folder this user cannot write: the log cannot be
        // made beside it, so it can only be read as it stands.
        if (ReadOnlyUri::readsAsItStands(settings_.logbookPath) &&
            !QFileInfo(QFileInfo(settings_.logbookPath).absolutePath()).isWritable())
            return Text::LogbookReadOnly.arg(QDir::toNativeSeparators(settings_.logbookPath));
        return Text::OpenError;
    }
}

void MainWindow::closeLogbookAndViews() {
    // The register shows one logbook: it goes with it.
    if (registerWindow_)
        registerWindow_->close();
    reminderStrip_->setReminders({});
    logbook_.close();
    settings_.logbookOpen = false;
    clearViews();
    Q_EMIT sessionsViewShown(0, periodCombo_->currentIndex());
}

void MainWindow::clearViews() {
    views_.clearWeapons();
    views_.clearSessions();
    clearSessionDetails();
    sessionCountLabel_->clear();
}

void MainWindow::newLogbook() {
    const QString templateFile = QDir(settings_.scriptsDir).filePath(Text::TemplateName);
    if (!QFileInfo(templateFile).isFile()) {
        prompt().error(Text::TemplateMissing);
        return;
    }
    const QString chosen = seam().saveFileName(this, fileRequest(Text::NewTitle));
    if (chosen.isEmpty())
        return;
    if (QFileInfo::exists(chosen)) {
        prompt().warning(Text::NewExists.arg(QFileInfo(chosen).fileName()));
        return;
    }
    closeLogbookAndViews();
    settings_.logbookPath = chosen;
    saveSettings();
    // The copy goes through a temporary file: a failure leaves nothing at the chosen path.
    if (!copyLogbookFile(templateFile, chosen)) {
        prompt().error(Text::TemplateCopyFailed);
        return;
    }
    if (!openAndShowLogbook())
        logbook_.close();
}

QString MainWindow::demoLogbookSource() const {
    return QDir(appDir_).filePath(QStringLiteral("Datas/Demo.db"));
}

void MainWindow::openDemoLogbook() {
    // The installed demo is never opened itself: the user works on a copy in the data folder,
    // made once and kept with whatever was written in it since.
    const QString copy = QDir(settings_.dataFolder).filePath(Text::DemoName);
    if (!QFileInfo(copy).isFile()) {
        if (!QDir().mkpath(settings_.dataFolder) || !copyLogbookFile(demoLogbookSource(), copy)) {
            prompt().error(Text::DemoCopyFailed.arg(QDir::toNativeSeparators(settings_.dataFolder)));
            return;
        }
    }
    closeLogbookAndViews();
    settings_.logbookPath = copy;
    if (!openAndShowLogbook())
        logbook_.close();
}

void MainWindow::updateSessionsGuide() {
    using Situation = SessionsGuide::Situation;
    Situation situation = Situation::Nothing;
    if (!settings_.logbookOpen)
        situation = Situation::NoLogbook;
    else if (views_.weapons().rowCount() == 0)
        situation = Situation::NoWeapon;
    else if (views_.sessions().rowCount() == 0 && weaponsView_->currentIndex().isValid())
        situation = Situation::NoSessionInPeriod;
    sessionsGuide_->showFor(situation);
}

void MainWindow::openLogbook() {
    const QString chosen = seam().openFileName(this, fileRequest(Text::OpenTitle));
    if (chosen.isEmpty())
        return;
    settings_.logbookPath = chosen;
    if (!openAndShowLogbook()) {
        clearViews();
        Q_EMIT sessionsViewShown(0, periodCombo_->currentIndex());
    }
}

void MainWindow::saveLogbookCopy() {
    if (!settings_.logbookOpen)
        return;
    const QString proposed = Clock::today().toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') +
                             QFileInfo(settings_.logbookPath).fileName();
    const QString chosen = seam().saveFileName(this, fileRequest(Text::SaveTitle, proposed));
    if (chosen.isEmpty())
        return;
    // Copying the open file onto itself would empty it: refused under any spelling.
    if (chosen.compare(settings_.logbookPath, Qt::CaseInsensitive) == 0 ||
        isSameFile(chosen, settings_.logbookPath)) {
        prompt().warning(Text::SameFile);
        return;
    }
    if (QFileInfo::exists(chosen) && !prompt().confirm(Text::SaveExists.arg(QFileInfo(chosen).fileName())))
        return;

    // The copy is taken with the connection closed, through SQLite's backup API: complete and
    // consistent whatever the journal mode (rows still in a write-ahead log included) and
    // whoever else has the file open.
    if (logbook_.isOpen()) {
        logbook_.close();
        settings_.logbookOpen = false;
    }
    if (backupDatabase(settings_.logbookPath, chosen))
        prompt().information(Text::SaveDone);
    else
        prompt().error(Text::SaveFailed);

    if (logbook_.open(settings_.logbookPath)) {
        settings_.logbookOpen = true;
        updateCaption();
        return;
    }
    settings_.logbookPath.clear();
    settings_.logbookOpen = false;
    updateCaption();
    saveSettings();
    // The views would otherwise go on showing a logbook that is no longer open.
    clearViews();
    prompt().error(Text::ReconnectFailed);
}

void MainWindow::compactLogbook() {
    if (!settings_.logbookOpen)
        return;
    if (logbook_.compact())
        prompt().plain(Text::CompactDone);
    else
        prompt().plain(Text::CompactFailed);
}
