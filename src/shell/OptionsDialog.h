// The options dialog: the settings a user can change, and the open logbook's place.
#pragma once

#include <QDialog>

struct AppSettings;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The options of the program: the default folder of the logbooks, the sort order of the sessions
// grid, the font size of the notes and the confirmation before quitting. It also shows which
// logbook is open and can show its folder in the file manager.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The fields start from the settings; they are written back only by applyTo().
    explicit OptionsDialog(const AppSettings& settings, QWidget* parent = nullptr);

    // Copies the confirmed fields into the settings. A note size outside 9 to 14 is stored as 9.
    void applyTo(AppSettings& settings) const;

public Q_SLOTS:
    // Asks for the default folder of the logbooks.
    void chooseDataFolder();
    // Shows the folder of the open logbook in the file manager.
    void openLogbookFolder();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each time the dialog shows: the default buttons and the open logbook's path.
    void prepareShow();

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
    QFrame* bevel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
