// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the weapons' files: the current weapon's file, importing the
// national weapons reference, and the rack.
#include "MainWindow.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Settings.h"
#include "weaponfile/RackWindow.h"
#include "weaponfile/RgaReference.h"
#include "weaponfile/WeaponFileDialog.h"
#include "weaponfile/WeaponFileText.h"

#include <QProgressDialog>

namespace {

namespace Text {
using namespace WeaponFileText;
const QString SaveFileError = QStringLiteral("Erreur d'enregistrement de la fiche de l'arme : ");
const QString ImportTitle = QStringLiteral("Importer le Référentiel général des armes (RGA)");
// CSV files are offered first; the second filter lets any file be chosen.
const QString ImportFilter = QStringLiteral("Export du RGA (*.csv);;Tous les fichiers (*)");
const QString Importing = QStringLiteral("Lecture du Référentiel général des armes…");
const QString ImportFailed = QStringLiteral("Le référentiel n'est pas importé : %1");
const QString Cancel = QStringLiteral("Annuler");
} // namespace Text

} // namespace

// The dialog starts from the stored file, or from an empty one when the weapon has none; a cancel
// leaves the logbook untouched.
void MainWindow::showWeaponFile() {
    const int weaponRow = storedWeaponRow();
    if (weaponRow < 0)
        return;
    const int key = views_.weapons().carrier(weaponRow)->id;
    const QString name = views_.weapons().rows()[size_t(weaponRow)].name;
    const std::optional<WeaponFile> stored = WeaponFile::read(logbook_.query(), key);
    WeaponFile file;
    {
        WeaponFileDialog dialog(logbook_, key, name, this);
        dialog.setFile(stored.value_or(WeaponFile()));
        if (!dialog.confirmEntry())
            return;
        file = dialog.entry();
    }
    // A file left empty is not worth a table in a logbook that has none yet.
    if (!stored && file.isEmpty())
        return;
    logbook_.write(Logbook::WriteKind::Update, Text::SaveFileError,
                   [&](Query& query) { file.save(query, key); });
}

// The reference is written to RgaReference::defaultPath(), not into the logbook, so no open
// logbook is needed.
void MainWindow::importRga() {
    Seam::FileRequest request;
    request.title = Text::ImportTitle;
    request.folder = settings_.dataFolder;
    request.filter = Text::ImportFilter;
    const QString csv = seam().openFileName(this, request);
    if (csv.isEmpty())
        return;
    RgaReference::ImportResult result;
    {
        // The range 0 to 100 matches the percent passed to the callback; a minimum duration of 0
        // shows the box at once, and WindowModal blocks the main window during the import.
        QProgressDialog progress(Text::Importing, Text::Cancel, 0, 100, this);
        progress.setObjectName(QStringLiteral("ProgressRga"));
        progress.setWindowTitle(Text::ImportTitle);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        // The callback returns false once Cancel is pressed, which ends the import with the
        // Cancelled failure.
        result = RgaReference::import(csv, RgaReference::defaultPath(), [&progress](int percent) {
            progress.setValue(percent);
            return !progress.wasCanceled();
        });
    }
    // A cancel is the user's choice, so it ends silently, with no error box.
    if (result.failure == RgaReference::ImportResult::Failure::Cancelled)
        return;
    if (!result.ok) {
        prompt().error(Text::ImportFailed.arg(result.error));
        return;
    }
    const int models = result.info.models;
    // With a valid export date the message takes that date as %1 and the count as %2; without one,
    // only the count.
    QString text =
        result.info.exportDate.isValid()
            ? Formats::plural(models, Text::RgaImportedOne, Text::RgaImported)
                  .arg(Formats::shortDate(result.info.exportDate))
                  .arg(models)
            : Formats::plural(models, Text::RgaImportedUndatedOne, Text::RgaImportedUndated).arg(models);
    // Lines the import skipped are reported after the count, with their own number.
    if (result.skipped > 0)
        text += Formats::plural(result.skipped, Text::RgaSkippedOne, Text::RgaSkipped).arg(result.skipped);
    prompt().information(text);
}

void MainWindow::showRack() {
    if (!settings_.logbookOpen)
        return;
    // The rack needs an open logbook; its export folder is derived from the logbook's path.
    RackWindow window(logbook_, settings_.configFile, Config::exportFolder(logbook_.path()), this);
    seam().exec(window);
}
