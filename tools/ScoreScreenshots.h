// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures of scores: a copy of the demo logbook given scores, groups and a target
// picture, then the scores dialog, the format dialog, the progression chart and the details.
#pragma once

class Logbook;
class MainWindow;
class QWidget;

namespace ScoreScreenshots {

// Each writes the scores into the logbook copy first, once.
QWidget* scoresDialog(MainWindow& main, Logbook& logbook);
QWidget* formatDialog(MainWindow& main, Logbook& logbook);
QWidget* progression(MainWindow& main, Logbook& logbook);
// The session's details with its score and target, in the main window; the panel to grab.
QWidget* details(MainWindow& main, Logbook& logbook);

} // namespace ScoreScreenshots
