// SPDX-License-Identifier: GPL-3.0-or-later
// The main window. Its code is split by part: MainWindow.cpp (life of the window), MainWindowActions.cpp,
// MainWindowLayout.cpp, MainWindowViews.cpp, RecordCommands.cpp, MenuCommands.cpp, FileCommands.cpp
// and ExportCommands.cpp.
#pragma once

#include "data/LogbookViews.h"
#include "data/Settings.h"
#include "reports/SessionsExport.h"
#include "widgets/Seam.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class SessionTargets;
class SessionsGuide;
class QWidget;
class Logbook;
class RegisterWindow;
class ReminderStrip;
class ChartsWindow;
struct ControlRecord;
struct SessionRecord;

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

    MainWindow(Logbook& logbook, const Environment& environment = Environment::current(),
               QWidget* parent = nullptr);
    ~MainWindow() override;

    AppSettings& settings() { return settings_; }
    const AppSettings& settings() const { return settings_; }
    Logbook& logbook() { return logbook_; }
    LogbookViews& views() { return views_; }
    const QString& appDir() const { return appDir_; }

    // Writes the five settings to the configuration file at once (atomically). When the file cannot
    // be written, says so once (until a write succeeds again).
    bool saveSettings();
    // "Carnetir [file name of DBName]", or "Carnetir" when logbookPath is empty.
    void updateCaption();

    // The moments announced to the views: a logbook was opened at start-up; the window closes.
    void logbookOpened();
    void logbookClosed();

    // ---- Views (MainWindowViews.cpp) ----------------------------------------------------------
    // Rebuilds the sessions view for the current weapon row.
    void showSessionsOfCurrentWeapon();
    // Details and amounts of the current session row.
    void showCurrentSessionDetails();
    // Finds the session of the date in the search field among the rows on view.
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

    // ---- Commands -----------------------------------------------------------------------------
    // FileCommands.cpp
    void openLogbook();
    void newLogbook();
    void openDemoLogbook();
    void saveLogbookCopy();
    void compactLogbook();
    // ExportCommands.cpp
    void exportView();
    // What a PDF export of the view prints: the weapon, the period as a user reads it, the
    // sessions and the statistics on view.
    SessionsExport::Report printedView();
    // ImportMenuCommands.cpp: importing sessions from CSV, merging another logbook.
    void importSessions();
    void mergeLogbook();
    // RecordCommands.cpp
    void addWeapon();
    void editWeapon();
    void deleteWeapon();
    void addSession();
    void editSession();
    void deleteSession();
    void replaceValue();
    // MenuCommands.cpp: the windows opened from the menus
    void showAbout();
    void showCalculator();
    void showOpticsCatalog();
    void showEventsCatalog();
    void showAmmunitionCatalog();
    void showRangesCatalog();
    void showManual();
    void showOptions();
    void showNotepad();
    void showRegister();
    void showCharts();
    void showStock();
    // WeaponFileCommands.cpp: the weapon's file, the weapons reference, the rack
    void showWeaponFile();
    void importRga();
    void showRack();

Q_SIGNALS:
    // The sessions view was rebuilt or emptied: the weapon it shows (0 when none) and the index of
    // its period. The charts follow it.
    void sessionsViewShown(int weaponId, int periodIndex);

public Q_SLOTS:
    // Another copy of the program was started: say so and come to the front.
    void anotherInstanceStarted();
    // Shows a hint in the first panel of the status bar (the part after "|" when there is one).
    void showHint(const QString& hint);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Life of the window (MainWindow.cpp) --------------------------------------------------
    // Reads the configuration and leaves the window empty, no logbook open yet.
    void startUp(const Environment& environment);
    // The first time the window shows: maximized, laid out, and the last logbook reopened.
    void prepareFirstShow();
    // Asks before quitting when the options say so, then closes the logbook. True when the
    // window may close.
    bool closeLogbookIfConfirmed();

    // ---- Actions, menus and tool bar, built from the table of actions (MainWindowActions.cpp) ---
    void buildActions();
    void buildMenus();
    void buildToolBar();
    // Enables or disables the items `menu` shows, from what their rows say they need; run as the
    // menu opens.
    void updateActionStates(const QMenu* menu);

    // ---- Building the window (MainWindowLayout.cpp) -------------------------------------------
    void buildPanels();
    // The left column (weapons and their maintenance) and the right side (sessions and details).
    QWidget* buildWeaponsColumn(QWidget* parent);
    QWidget* buildSessionsSide(QWidget* parent);
    void buildStatusBar();
    // Sizes the maintenance and statistics grids around the labels they hold.
    void fitInfoGrids();

    // ---- Views (MainWindowViews.cpp) ----------------------------------------------------------
    void showWeaponTitle();
    void showMaintenanceAlerts();
    void clearSessionDetails();
    // The register's reminders for the logbook just opened, in the band under the tool bar.
    void showRegisterReminders();

    // ---- Record commands (RecordCommands.cpp) -------------------------------------------------
    // The model row of the weapon the commands act on: the current one when a logbook is open
    // and the row is a stored weapon; -1 otherwise.
    int storedWeaponRow();
    // After an import or a merge: the weapons read again, the weapon `key` still current when it is there.
    void showWeaponsAgain(int key);
    // The file that an import or a merge reads; empty when no logbook is open or none is chosen.
    QString chooseSourceFile(const QString& title, const QString& filter);
    // Runs a dialog that may change the logbook, then shows the weapons again, on the same weapon.
    void execThenShowWeapons(QDialog& dialog);
    // What the session editor gives back: the session, and its control when it is one.
    struct SessionEntry;
    // The session editor on the weapon of that row, for a new session or for the stored one and
    // its control; nothing when it is cancelled.
    std::optional<SessionEntry> enterSession(int weaponRow, const std::optional<SessionRecord>& stored,
                                             const std::optional<ControlRecord>& storedControl,
                                             int storedKey = 0);
    // Reloads the weapons and shows the first one's sessions, or empty views when none is left.
    void showWeaponsFromFirst();
    // Makes the weapon of this model row current and shows its sessions; nothing when -1.
    void showWeaponOfRow(int modelRow);
    // Makes the session of this model row current and shows its details; -1 leaves no row current.
    void showSessionOfRow(int modelRow);

    // ---- File commands (FileCommands.cpp) -----------------------------------------------------
    // Opens logbookPath and shows its first weapon; on failure says so and forgets logbookPath.
    bool openAndShowLogbook();
    QString demoLogbookSource() const;
    void updateSessionsGuide();
    // Says why the logbook at logbookPath could not be opened, and forgets that path.
    void refuseLogbook();
    // What to tell the user when the logbook could not be opened.
    QString openFailureText() const;
    void closeLogbookAndViews();
    // Empties the weapons, the sessions, the details and the session count.
    void clearViews();
    Seam::FileRequest fileRequest(const QString& title, const QString& proposedName = QString()) const;

    // ---- State --------------------------------------------------------------------------------
    AppSettings settings_;
    Logbook& logbook_;
    LogbookViews views_{logbook_};
    QString appDir_;
    bool shown_ = false;
    bool settingsWarned_ = false;   // a failed write of the settings was already reported
    bool settingRow_ = false;       // the current row is being set by the program, not the user
    int weaponRowAtPress_ = -1;     // the weapon row that was current when the mouse went down
    QPointer<ChartsWindow> charts_; // the one charts window, while it is open

    // ---- Actions, menus and tool bar (MainWindowActions.cpp) ------------------------------------
    // What was built for one row of the table of actions.
    struct PlacedAction {
        QAction* action = nullptr;
        QAction* menuItem = nullptr;  // its item in a menu of the menu bar, or the action itself
        QAction* popupItem = nullptr; // its item in a grid's pop-up menu
    };
    std::vector<PlacedAction> placedActions_; // in the order of the table's rows
    std::vector<QMenu*> menus_;               // in the order of the table of menus
    QMenu* weaponsPopup_ = nullptr;           // the grids' pop-up menus, among menus_
    QMenu* sessionsPopup_ = nullptr;

    // ---- Tool bar: its buttons come from the table of actions --------------------------------
    QWidget* toolBarPanel_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    QComboBox* periodCombo_ = nullptr; // the period of the sessions on view
    QLabel* searchDateLabel_ = nullptr;
    QDateEdit* searchDateEdit_ = nullptr;
    ReminderStrip* reminderStrip_ = nullptr;

    // The register's window: one at most, modeless, closed with the logbook.
    QPointer<RegisterWindow> registerWindow_;

    // ---- Left column: weapons and their maintenance -------------------------------------------
    QTableView* weaponsView_ = nullptr;
    SessionsGuide* sessionsGuide_ = nullptr;
    QTableView* maintenanceView_ = nullptr;
    QLabel* copperAlert_ = nullptr;
    QLabel* carbonAlert_ = nullptr;
    QLabel* moderatorAlert_ = nullptr;

    // ---- Right side: the sessions of the selected weapon --------------------------------------
    QLabel* weaponTitle_ = nullptr;
    QTableView* sessionsView_ = nullptr;
    QTableView* statisticsView_ = nullptr;
    QLineEdit* opticEdit_ = nullptr;
    QLineEdit* weatherEdit_ = nullptr;
    QPlainTextEdit* resultsEdit_ = nullptr;
    SessionTargets* sessionTargets_ = nullptr;
    QLineEdit* sessionAmountEdit_ = nullptr;
    QLineEdit* totalAmountEdit_ = nullptr;

    // ---- Status bar ---------------------------------------------------------------------------
    QLabel* hintLabel_ = nullptr;
    QLabel* sessionCountLabel_ = nullptr;
};
