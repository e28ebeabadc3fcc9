// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon and session commands of the main window: add, edit and delete a weapon or a
// session, and replace one value in a block of sessions. Each one checks the logbook first.
#include "MainWindow.h"

#include "data/Cascade.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "records/ReplaceValueDialog.h"
#include "records/SessionEditor.h"
#include "records/SessionRecord.h"
#include "records/WeaponEditor.h"
#include "records/WeaponRecord.h"
#include "register/ControlRecord.h"
#include "register/ControlledSession.h"
#include "register/ShooterFile.h"
#include "scores/SessionScoresPart.h"
#include "shell/MainWindowText.h"
#include "weaponfile/WeaponFile.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace Text = MainWindowText;

namespace {

// The club a new control starts with: the shooter's own, else the one of the last control.
QString proposedClub(Logbook& logbook) {
    const QString club = ShooterFile::read(logbook.query()).club.trimmed();
    return club.isEmpty() ? ControlledSessions::lastClub(logbook.query()) : club;
}

// The control the editor holds, keeping the observations already stored (the editor shows none).
std::optional<ControlRecord> controlOf(const SessionEditor& editor,
                                       const std::optional<ControlRecord>& stored) {
    if (!editor.isControlled())
        return std::nullopt;
    ControlRecord control;
    control.controleur = editor.controller();
    control.club = editor.club();
    if (stored)
        control.observations = stored->observations;
    return control;
}

} // namespace

struct MainWindow::SessionEntry {
    SessionRecord session;
    std::optional<ControlRecord> control;
    std::optional<ScoresEdit> scores; // written with the session when the user changed them
};

void MainWindow::addWeapon() {
    if (!settings_.logbookOpen)
        return;
    const WeaponRef* current = views_.weapons().carrier(WeaponsModel::modelRow(currentWeaponRow()));
    const int previous = current ? current->id : -1;
    WeaponRecord weapon;
    std::optional<RgaWeaponModel> reference;
    {
        WeaponEditor editor(WeaponEditor::Mode::Add, this);
        editor.setWindowTitle(WeaponEditor::addCaption());
        editor.setAcquisitionDate(Clock::today());
        if (!editor.confirmEntry())
            return;
        weapon = editor.entry();
        reference = editor.chosenReference();
    }
    int key = -1;
    const bool written = logbook_.write(Logbook::WriteKind::Insert, Text::AddWeaponError, [&](Query& query) {
        weapon.insert(query);
        key = query.lastInsertedKey();
        if (reference)
            WeaponFile::saveReference(query, key, reference->categorie, reference->reference);
    });
    views_.loadWeapons();
    int row = written ? views_.weapons().findKey(key) : -1;
    // No new row (the insert failed): the weapon shown before stays shown, so that the sessions on
    // view always belong to the selected weapon.
    if (row < 0)
        row = views_.weapons().findKey(previous);
    if (row < 0 && views_.weapons().rowCount() > 0)
        row = 0;
    showWeaponOfRow(row);
}

void MainWindow::editWeapon() {
    const int weaponRow = storedWeaponRow();
    if (weaponRow < 0)
        return;
    const int key = views_.weapons().carrier(weaponRow)->id;
    const std::optional<WeaponRecord> stored = WeaponRecord::read(logbook_.query(), key);
    if (!stored) {
        // The weapon vanished meanwhile: show the list as the logbook holds it now.
        showWeaponsFromFirst();
        return;
    }
    WeaponRecord weapon;
    std::optional<RgaWeaponModel> reference;
    {
        WeaponEditor editor(WeaponEditor::Mode::Edit, this);
        editor.setWindowTitle(WeaponEditor::editCaption());
        editor.setWeapon(*stored);
        if (!editor.confirmEntry())
            return;
        weapon = editor.entry();
        reference = editor.chosenReference();
    }
    logbook_.write(Logbook::WriteKind::Update, Text::EditWeaponError, [&](Query& query) {
        weapon.update(query, key);
        if (reference)
            WeaponFile::saveReference(query, key, reference->categorie, reference->reference);
    });
    views_.loadWeapons();
    showWeaponOfRow(views_.weapons().findKey(key));
}

void MainWindow::deleteWeapon() {
    const int weaponRow = storedWeaponRow();
    if (weaponRow < 0)
        return;
    const int key = views_.weapons().carrier(weaponRow)->id;
    const QString name = views_.weapons().rows()[size_t(weaponRow)].name;
    const QString goesWith = Cascade::sentence(logbook_.query(), "T_ARMES", key);
    if (!prompt().confirm(Text::DeleteWeaponWarning + goesWith + Text::ConfirmDeleteWeapon.arg(name)))
        return;
    logbook_.write(Logbook::WriteKind::Delete, Text::DeleteWeaponError,
                   [&](Query& query) { WeaponRecord::remove(query, key); });
    showWeaponsFromFirst();
}

void MainWindow::addSession() {
    const int weaponRow = storedWeaponRow();
    if (weaponRow < 0)
        return;
    std::optional<SessionEntry> entry = enterSession(weaponRow, std::nullopt, std::nullopt);
    if (!entry)
        return;
    SessionRecord& session = entry->session;
    const std::optional<ControlRecord>& control = entry->control;
    session.idarme = views_.weapons().carrier(weaponRow)->id;
    // The session, its control and its scores are written together or not at all. The session's
    // key is read before the others are written: their own inserts move SQLite's last key.
    int key = -1;
    const bool written = logbook_.write(Logbook::WriteKind::Insert, Text::AddSessionError, [&](Query& query) {
        session.insert(query);
        key = query.lastInsertedKey();
        if (control)
            control->save(query, key);
        if (entry->scores)
            entry->scores->save(query, key);
    });
    showSessionsOfCurrentWeapon();
    if (written)
        showSessionOfRow(views_.sessions().findKey(key));
}

void MainWindow::editSession() {
    const int weaponRow = storedWeaponRow();
    if (weaponRow < 0)
        return;
    const SessionsModel::Row* current = views_.sessions().row(SessionsModel::modelRow(currentSessionRow()));
    if (!current || current->carrier.id <= 0)
        return;
    const int key = current->carrier.id;
    const std::optional<SessionRecord> stored = SessionRecord::read(logbook_.query(), key);
    if (!stored) {
        // The session vanished meanwhile: show what the logbook holds now.
        showSessionsOfCurrentWeapon();
        return;
    }
    const std::optional<ControlRecord> storedControl = ControlRecord::read(logbook_.query(), key);
    const std::optional<SessionEntry> entry = enterSession(weaponRow, stored, storedControl, key);
    if (!entry)
        return;
    const SessionRecord& session = entry->session;
    const std::optional<ControlRecord>& control = entry->control;
    // The update leaves F_idarme alone: the session stays with its weapon. Its control goes with
    // it in the same transaction: saved, replaced, or removed when the box was unchecked.
    logbook_.write(Logbook::WriteKind::Update, Text::EditSessionError, [&](Query& query) {
        session.update(query, key);
        if (control)
            control->save(query, key);
        else if (storedControl)
            ControlRecord::remove(query, key);
        if (entry->scores)
            entry->scores->save(query, key);
    });
    showSessionsOfCurrentWeapon();
    if (const int row = views_.sessions().findKey(key); row >= 0)
        showSessionOfRow(row);
}

void MainWindow::deleteSession() {
    if (!settings_.logbookOpen)
        return;
    const int modelRow = SessionsModel::modelRow(currentSessionRow());
    const SessionsModel::Row* current = views_.sessions().row(modelRow);
    if (!current || current->carrier.id <= 0)
        return;
    const int key = current->carrier.id;
    const QString date = views_.sessions().text(modelRow, SessionsModel::Date);
    if (!prompt().confirm(Cascade::sentence(logbook_.query(), "T_SESSIONS", key) +
                          Text::ConfirmDeleteSession.arg(date)))
        return;
    logbook_.write(Logbook::WriteKind::Delete, Text::DeleteSessionError,
                   [&](Query& query) { SessionRecord::remove(query, key); });
    showSessionsOfCurrentWeapon();
}

int MainWindow::storedWeaponRow() {
    if (!settings_.logbookOpen)
        return -1;
    const int modelRow = WeaponsModel::modelRow(currentWeaponRow());
    const WeaponRef* weapon = views_.weapons().carrier(modelRow);
    return weapon && weapon->id > 0 ? modelRow : -1;
}

std::optional<MainWindow::SessionEntry>
MainWindow::enterSession(int weaponRow, const std::optional<SessionRecord>& stored,
                         const std::optional<ControlRecord>& storedControl, int storedKey) {
    SessionEditor editor(logbook_, this);
    editor.setWindowTitle(stored ? SessionEditor::editCaption() : SessionEditor::addCaption());
    editor.setWeaponTitle(views_.weapons().rows()[size_t(weaponRow)].name,
                          views_.weapons().carrier(weaponRow)->color);
    if (stored)
        editor.setSession(*stored, storedKey);
    editor.setProposedClub(proposedClub(logbook_));
    if (storedControl)
        editor.setControl(true, storedControl->controleur, storedControl->club);
    if (storedKey > 0)
        editor.scores().setSession(storedKey);
    if (!editor.confirmEntry())
        return std::nullopt;
    return SessionEntry{editor.entry(), controlOf(editor, storedControl), editor.scores().edit()};
}

void MainWindow::showWeaponsFromFirst() {
    views_.loadWeapons();
    if (views_.weapons().rowCount() > 0) {
        setCurrentWeaponRow(1);
    } else {
        views_.clearSessions();
        clearSessionDetails();
    }
    showSessionsOfCurrentWeapon(); // with no weapon left, only the session count of the status bar
}

void MainWindow::showWeaponOfRow(int modelRow) {
    if (modelRow < 0)
        return;
    setCurrentWeaponRow(WeaponsModel::gridRow(modelRow));
    showSessionsOfCurrentWeapon();
}

void MainWindow::showSessionOfRow(int modelRow) {
    // A session dated outside the period on view has no row: then no row is current.
    setCurrentSessionRow(modelRow >= 0 ? SessionsModel::gridRow(modelRow) : 0);
    showCurrentSessionDetails();
}

void MainWindow::replaceValue() {
    if (!settings_.logbookOpen)
        return;
    // The selection is one block of whole rows (grid rows, the title being row 0).
    int top = 0;
    int bottom = -1;
    for (const QModelIndex& index : sessionsView_->selectionModel()->selectedRows()) {
        const int gridRow = SessionsModel::gridRow(index.row());
        top = top < 1 ? gridRow : qMin(top, gridRow);
        bottom = qMax(bottom, gridRow);
    }
    if (top < 1)
        return;
    if (bottom - top + 1 < 2) {
        prompt().information(Text::ReplaceNeedsTwoRows);
        return;
    }
    const int remembered = currentSessionRow();
    ReplaceValueDialog dialog(logbook_, this);
    if (seam().exec(dialog) != QDialog::Accepted)
        return;
    const QString column = ReplaceValue::columnOfTab(dialog.activeTab());
    const int value = dialog.selectedKey();
    if (value == -1) {
        prompt().plain(ReplaceValueDialog::noValue());
        return;
    }
    // All the rows or none: an error rolls the whole run back and goes on to the top-level handler.
    logbook_.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
        for (int gridRow = top; gridRow <= bottom; ++gridRow) {
            const int session = ReplaceValue::sessionKeyOfRow(views_.sessions(), gridRow);
            if (session != -1)
                ReplaceValue::replaceSessionColumn(query, column, value, session);
        }
    });
    showSessionsOfCurrentWeapon();
    if (remembered < SessionsModel::gridRow(views_.sessions().rowCount()))
        setCurrentSessionRow(remembered);
    showCurrentSessionDetails();
}
