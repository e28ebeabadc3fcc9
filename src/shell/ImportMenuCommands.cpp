// SPDX-License-Identifier: GPL-3.0-or-later
// Importing sessions from a CSV file and merging another logbook into the open one.
#include "MainWindow.h"

#include "data/Logbook.h"
#include "data/SafeFiles.h"
#include "importing/CsvFile.h"
#include "importing/ImportWizard.h"
#include "importing/ImportingText.h"
#include "importing/LogbookMerge.h"
#include "importing/MergeDialog.h"
#include "widgets/Seam.h"

#include <QFileInfo>

namespace {

namespace Text {
const QString ImportTitle = QStringLiteral("Importer des séances");
const QString ImportFilter = QStringLiteral("Fichiers CSV (*.csv *.txt);;Tous les fichiers (*)");
const QString MergeTitle = QStringLiteral("Fusionner un autre carnet");
const QString MergeFilter =
    QStringLiteral("Bases de données Carnetir (*.db *.sqlite);;Tous les fichiers (*)");
} // namespace Text

} // namespace

// Returns an empty path when no logbook is open, so both import commands stop before any dialog
// shows. Otherwise the file dialog starts in the data folder.
QString MainWindow::chooseSourceFile(const QString& title, const QString& filter) {
    if (!settings_.logbookOpen)
        return QString();
    return seam().openFileName(this, {title, settings_.dataFolder, filter, QString(), QString()});
}

void MainWindow::execThenShowWeapons(QDialog& dialog) {
    // The weapon on view is remembered by key, not by row, because the dialog may add weapons and
    // reorder the list. With no stored row the key is -1, and showWeaponsAgain then falls back to
    // the first weapon.
    const int row = storedWeaponRow();
    const int weaponKey = row < 0 ? -1 : views_.weapons().carrier(row)->id;
    seam().exec(dialog);
    showWeaponsAgain(weaponKey);
}

void MainWindow::importSessions() {
    const QString chosen = chooseSourceFile(Text::ImportTitle, Text::ImportFilter);
    if (chosen.isEmpty())
        return;
    // A CSV import must not read the logbook file that is open at the moment.
    if (isSameFile(chosen, settings_.logbookPath)) {
        prompt().warning(ImportingText::SameFile);
        return;
    }
    const QString name = QFileInfo(chosen).fileName();
    CsvFile::Table table = CsvFile::read(chosen);
    // One line that names no field is a session of a file without titles, not a title line.
    if (table.failure == CsvFile::Failure::HeaderOnly && !CsvFile::namesFields(table))
        CsvFile::setTitles(table, false);
    // Any failure still left after the header-only case is reported with the file name, and
    // nothing is imported.
    if (table.failure != CsvFile::Failure::None) {
        prompt().warning(CsvFile::failureText(table, name));
        return;
    }
    // The table is moved into the wizard, so it must not be used after this point.
    ImportWizard wizard(logbook_, std::move(table), name, this);
    execThenShowWeapons(wizard);
}

void MainWindow::mergeLogbook() {
    const QString chosen = chooseSourceFile(Text::MergeTitle, Text::MergeFilter);
    if (chosen.isEmpty())
        return;
    // refusal returns an empty text when the merge may go ahead, and otherwise the message to
    // show.
    if (const QString refused = LogbookMerge::refusal(logbook_, chosen); !refused.isEmpty()) {
        prompt().warning(refused);
        return;
    }
    MergeDialog dialog(logbook_, chosen, this);
    execThenShowWeapons(dialog);
}

void MainWindow::showWeaponsAgain(int key) {
    views_.loadWeapons();
    // A key of 0 or -1 skips the search. findKey returns a negative row when the weapon is gone,
    // and both cases show the list from its first weapon.
    const int modelRow = key > 0 ? views_.weapons().findKey(key) : -1;
    if (modelRow >= 0)
        showWeaponOfRow(modelRow);
    else
        showWeaponsFromFirst();
}
