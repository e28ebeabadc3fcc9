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
class TDataModule1;

// The program's one long-lived window: the weapons list on the left, the sessions of the
// selected weapon on the right, and every command.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Where the program lives and keeps its configuration; tests give their own folders.
    struct Environment {
        QString appDir;     // folder of the executable
        QString configFile; // full path of Carnetir.cfg
        static Environment current();
    };

    TMainForm(TDataModule1& dataModule, const Environment& environment = Environment::current(),
              QWidget* parent = nullptr);
    ~TMainForm() override;

    AppSettings Settings;
    TDataModule1& DataModule1;
    QString AppDir;

    // Writes the five settings to the configuration file at once (atomically).
    bool SaveSettings();
    // "Carnetir [file name of DBName]", or "Carnetir" when DBName is empty.
    void UpdateCaption();

    // The moments announced to the views: a logbook was opened at start-up; the window closes.
    void LogbookOpened();
    void LogbookClosed();

    // Rebuilds the sessions view for the current weapon row.
    void GridArmesClick();
    // Details and amounts of the current session row.
    void GridSessionsClick();
    // Finds the session of the date in DateEditSearch among the rows on view.
    void DateEditSearchChange();
    // Column widths and the places of the controls at the right of the tool bar.
    void FormResize();
    // Width of a fixed column of the sessions grid (0 for the three that share the rest).
    int SessionColumnWidth(int column) const;

    // Current rows counted as the grids count them: the title is row 0, so 0 means none.
    int CurrentArmeRow() const;
    int CurrentSessionRow() const;
    // Makes a grid row (1 = first data row) current; 0 or out of range clears the current row.
    void SetCurrentArmeRow(int gridRow);
    void SetCurrentSessionRow(int gridRow);

    // ---- Commands -------------------------------------------------------------------------
    void ActionOpenDatabaseExecute();
    void ActionNewDataBaseExecute();
    void ActionSaveDataBaseExecute();
    void ActionCompactDataBaseExecute();
    void ActionAboutExecute();
    void ActionShowCalcExecute();
    void ActionAddArmeExecute();
    void ActionEditArmeExecute();
    void ActionDellArmeExecute();
    void ActionShowOpticExecute();
    void ActionShowEpreuvesExecute();
    void ActionShowMunitionsExecute();
    void ActionShowStandsExecute();
    void ActionAddSessionExecute();
    void ActionEditSessionExecute();
    void ActionDellSessionExecute();
    void ActionHelpExecute();
    void ActionShowOptionsExecute();
    void ActionShowNotesExecute();
    void ActionReplaceValueExecute();

    // ---- Enabling rules, run when a menu opens ----------------------------------------------
    void MenuFilesClick();
    void MenuEditionClick();
    void MenuArmesClick();
    void MenuSessionClick();
    void MenuOpticClick();
    void MenuEpreuvesClick();
    void MenuMunitionsClick();
    void MenuStandsClick();
    void MenuOutilsClick();
    void PopupMenuGridArmePopup();
    void PopupMenuSessionsPopup();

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
    void UniqueInstance1OtherInstance();
    // Shows a hint in panel 0 of the status bar (the part after "|" when there is one).
    void ShowHint(const QString& hint);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const Environment& environment);
    void FormShow();
    // True when the window may close.
    bool FormClose();
    void FormDestroy();

    // Opens DBName and shows its first weapon; on failure says so and forgets DBName.
    bool OpenAndShow();
    void closeLogbookAndViews();
    Seam::FileRequest fileRequest(const QString& title, const QString& proposedName = QString()) const;

    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildPanels();
    void showTitle();
    void showAlerts();
    void clearSessionDetails();

    bool shown_ = false;
    bool settingRow_ = false; // the current row is being set by the program, not the user
};
