#pragma once

#include "data/Settings.h"

#include <QMainWindow>

class TDataModule1;

// The program's one long-lived window.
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

    // Writes the five settings to the configuration file at once (atomically).
    bool SaveSettings();
    // "Carnetir [file name of DBName]", or "Carnetir" when DBName is empty.
    void UpdateCaption();

    // The moments announced to the views: a logbook was opened at start-up; the window closes.
    void LogbookOpened();
    void LogbookClosed();

public Q_SLOTS:
    // Another copy of the program was started: say so and come to the front.
    void UniqueInstance1OtherInstance();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const Environment& environment);
    void FormShow();
    // True when the window may close.
    bool FormClose();
    void FormDestroy();

    bool shown_ = false;
};
