// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures of bringing sessions in: the import wizard and the merge dialog.
#pragma once

class Logbook;
class MainWindow;
class QString;
class QWidget;

namespace ImportScreenshots {

// The import wizard over a spreadsheet's CSV (French dates and decimals, titles of its own, a
// weapon spelt otherwise, one the logbook lacks, a line that does not read), on page `page`.
QWidget* importWizard(MainWindow& main, Logbook& logbook, int page);
// The merge dialog over a copy of the logbook, written in `folder`, given a weapon and three
// sessions of its own.
QWidget* mergeDialog(MainWindow& main, Logbook& logbook, const QString& folder);

} // namespace ImportScreenshots
