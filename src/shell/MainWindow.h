#pragma once

#include "data/Settings.h"
#include "widgets/Seam.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QWidget;
class Logbook;

// The program's one long-lived window: the weapons list on the left, the sessions of the
// selected weapon on the right, and every command.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Where the program lives and keeps its configuration; tests give their own folders.
    struct Environment {
        QString appDir;     // folder of the executable
        QString configFile; // full path of Carnetir.cfg
        static Environment current();
    };

    MainWindow(Logbook& dataModule, const Environment& environment = Environment::current(),
              QWidget* parent = nullptr);
    ~MainWindow() override;

    AppSettings& settings() { return settings_; }
    const AppSettings& settings() const { return settings_; }
    Logbook& logbook() { return logbook_; }
    const QString& appDir() const { return appDir_; }

    // Writes the five settings to the configuration file at once (atomically).
    bool saveSettings();
    // "Carnetir [file name of DBName]", or "Carnetir" when logbookPath is empty.
    void updateCaption();

    // The moments announced to the views: a logbook was opened at start-up; the window closes.
    void logbookOpened();
    void logbookClosed();

    // Rebuilds the sessions view for the current weapon row.
    void showSessionsOfCurrentWeapon();
    // Details and amounts of the current session row.
    void showCurrentSessionDetails();
    // Finds the session of the date in DateEditSearch among the rows on view.
    void findSessionOfSearchDate();
    // Column widths and the places of the controls at the right of the tool bar.
    void arrangeColumnsAndToolBar();
    // Width of a fixed column of the sessions grid (0 for the three that share the rest).
    int sessionColumnWidth(int column) const;

    // Current rows counted as the grids count them: the title is row 0, so 0 means none.
    int currentWeaponRow() const;
    int currentSessionRow() const;
    // Makes a grid row (1 = first data row) current; 0 or out of range clears the current row.
    void setCurrentWeaponRow(int gridRow);
    void setCurrentSessionRow(int gridRow);

    // ---- Commands -------------------------------------------------------------------------
    void openLogbook();
    void newLogbook();
    void saveLogbookCopy();
    void compactLogbook();
    void showAbout();
    void showCalculator();
    void addWeapon();
    void editWeapon();
    void deleteWeapon();
    void showOpticsCatalog();
    void showEventsCatalog();
    void showAmmunitionCatalog();
    void showRangesCatalog();
    void addSession();
    void editSession();
    void deleteSession();
    void showManual();
    void showOptions();
    void showNotepad();
    void replaceValue();

    // ---- Enabling rules, run when a menu opens ----------------------------------------------
    void updateFileMenu();
    void updateEditMenu();
    void updateWeaponsMenu();
    void updateSessionsMenu();
    void updateOpticsMenu();
    void updateEventsMenu();
    void updateAmmunitionMenu();
    void updateRangesMenu();
    void updateToolsMenu();
    void updateWeaponsPopup();
    void updateSessionsPopup();

    // ---- Controls (names as the rules refer to them) ----------------------------------------
    QWidget* PanelTooBar = nullptr;
    QToolButton* SpeedButtonAddArme = nullptr;
    QToolButton* SpeedButtonEditArme = nullptr;
    QToolButton* SpeedButtonDellArme = nullptr;
    QToolButton* SpeedButtonShowOptics = nullptr;
    QToolButton* SpeedButtonShowEpreuves = nullptr;
    QToolButton* SpeedButtonShowMunitions = nullptr;
    QToolButton* SpeedButtonShowStands = nullptr;
    QToolButton* SpeedButtonShowBlocNotes = nullptr;
    QToolButton* SpeedButtonAddSession = nullptr;
    QToolButton* SpeedButtonEditSession = nullptr;
    QToolButton* SpeedButtonDellSession = nullptr;
    QLabel* LabelAffiche = nullptr;
    QComboBox* ComboBoxAffiche = nullptr;
    QLabel* LabelSearchSession = nullptr;
    QDateEdit* DateEditSearch = nullptr;

    QTableView* GridArmes = nullptr;
    QTableView* GridEntretien = nullptr;
    QLabel* LabelMaxDecuivrant = nullptr;
    QLabel* LabelMaxDecarbonant = nullptr;
    QLabel* LabelMaxMDS = nullptr;
    QLabel* PanelTitleArme = nullptr;
    QTableView* GridSessions = nullptr;
    QTableView* GridStats = nullptr;
    QLineEdit* EditOptique = nullptr;
    QLineEdit* EditMeteo = nullptr;
    QPlainTextEdit* MemoResultats = nullptr;
    QLineEdit* EditMontant = nullptr;
    QLineEdit* EditMontantTotal = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

    QAction* ActionOpenDatabase = nullptr;
    QAction* ActionNewDataBase = nullptr;
    QAction* ActionSaveDataBase = nullptr;
    QAction* ActionCompactDataBase = nullptr;
    QAction* ActionAbout = nullptr;
    QAction* ActionShowCalc = nullptr;
    QAction* ActionAddArme = nullptr;
    QAction* ActionEditArme = nullptr;
    QAction* ActionDellArme = nullptr;
    QAction* ActionShowOptic = nullptr;
    QAction* ActionShowEpreuves = nullptr;
    QAction* ActionShowMunitions = nullptr;
    QAction* ActionShowStands = nullptr;
    QAction* ActionAddSession = nullptr;
    QAction* ActionEditSession = nullptr;
    QAction* ActionDellSession = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionShowOptions = nullptr;
    QAction* ActionShowNotes = nullptr;
    QAction* ActionReplaceValue = nullptr;

    QMenu* MenuFiles = nullptr;
    QMenu* MenuEdition = nullptr;
    QMenu* MenuArmes = nullptr;
    QMenu* MenuSession = nullptr;
    QMenu* MenuOptic = nullptr;
    QMenu* MenuEpreuves = nullptr;
    QMenu* MenuMunitions = nullptr;
    QMenu* MenuStands = nullptr;
    QMenu* MenuItem5 = nullptr;
    QMenu* MenuOutils = nullptr;
    QMenu* MenuItem2 = nullptr;
    QAction* MenuNewDataBase = nullptr;
    QAction* MenuOpenDataBase = nullptr;
    QAction* MenuSaveDataBase = nullptr;
    QAction* MenuCompactDataBase = nullptr;
    QAction* MenuReplaceValue = nullptr;
    QAction* MenuAddArme = nullptr;
    QAction* MenuEditArme = nullptr;
    QAction* MenuIDelArme = nullptr;
    QAction* MenuAddSession = nullptr;
    QAction* MenuEditSession = nullptr;
    QAction* MenuDellSession = nullptr;
    QAction* MenuShowOptics = nullptr;
    QAction* MenuShowEpreuve = nullptr;
    QAction* MenuShowMunitions = nullptr;
    QAction* MenuShowStands = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuAbout = nullptr;

    QMenu* PopupMenuGridArme = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* PopupMenuEditArme = nullptr;
    QAction* PopupMenuDellArme = nullptr;
    QMenu* PopupMenuSessions = nullptr;
    QAction* PopupMenuAddSession = nullptr;
    QAction* PopupMenuEditSession = nullptr;
    QAction* PopupMenuDellSession = nullptr;
    QAction* PopupMenuReplacevalue = nullptr;

public Q_SLOTS:
    // Another copy of the program was started: say so and come to the front.
    void anotherInstanceStarted();
    // Shows a hint in panel 0 of the status bar (the part after "|" when there is one).
    void showHint(const QString& hint);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialize(const Environment& environment);
    void prepareShow();
    // True when the window may close.
    bool confirmClose();
    void finish();

    // Opens logbookPath and shows its first weapon; on failure says so and forgets logbookPath.
    bool openAndShow();
    void closeLogbookAndViews();
    Seam::FileRequest fileRequest(const QString& title, const QString& proposedName = QString()) const;

    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildPanels();
    void showTitle();
    void showAlerts();
    void clearSessionDetails();

    AppSettings settings_;
    Logbook& logbook_;
    QString appDir_;
    bool shown_ = false;
    bool settingRow_ = false; // the current row is being set by the program, not the user
};
