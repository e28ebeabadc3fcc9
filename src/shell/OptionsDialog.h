// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: the settings a user can change, and the open logbook's place.
#pragma once

#include "widgets/EntryDialog.h"

struct AppSettings;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The options of the program: the default folder of the logbooks, the sort order of the sessions
// grid, the font size of the notes and the confirmation before quitting. It also shows which
// logbook is open and can show its folder in the file manager.
class OptionsDialog : public EntryDialog {
    Q_OBJECT
public:
    // The fields start from the settings; they are written back only by applyTo().
    explicit OptionsDialog(const AppSettings& settings, QWidget* parent = nullptr);

    // Copies the confirmed fields into the settings. A note size outside 9 to 14 is stored as 9.
    void applyTo(AppSettings& settings) const;
    // Every entry is accepted: applyTo() decides what an out-of-range size becomes.
    bool checkEntry() override { return true; }

public Q_SLOTS:
    // Asks for the default folder of the logbooks.
    void chooseDataFolder();
    // Shows the folder of the open logbook in the file manager.
    void openLogbookFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each time the dialog shows: the open logbook's path.
    void prepareShow() override;

    const AppSettings& settings_;

    // Controls, in the order of the form; the object names are those of the documentation.
    QLabel* dataFolderLabel_ = nullptr;
    QLineEdit* dataFolderEdit_ = nullptr;
    QPushButton* chooseFolderButton_ = nullptr;
    QLabel* logbookLabel_ = nullptr;
    QLineEdit* logbookPathEdit_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;
    QCheckBox* sortAscendingCheck_ = nullptr;
    QSpinBox* notesFontSizeSpin_ = nullptr;
    QLabel* notesFontSizeLabel_ = nullptr;
    QCheckBox* confirmQuitCheck_ = nullptr;
};
