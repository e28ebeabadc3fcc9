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

    QLabel* Label4 = nullptr;
    QLineEdit* EditDirDatas = nullptr;
    QPushButton* ButtonDirData = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* EditDataBaseName = nullptr;
    QPushButton* ButtonGoDirDB = nullptr;
    QCheckBox* CheckBoxTriSesssionsAsc = nullptr;
    QSpinBox* SpinEditSizeNotes = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckExitAppli = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

public Q_SLOTS:
    void chooseDataFolder();
    void openLogbookFolder();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareShow();

    const AppSettings& settings_;
};
