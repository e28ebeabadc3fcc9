#include "MainForm.h"

#include "data/DataModule.h"
#include "data/Prompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace Texts {
const QString Caption = QStringLiteral("Carnetir");
const QString OpenError = QStringLiteral("Erreur ouverture de la base de données");
const QString ConfirmQuit = QStringLiteral("Etes-vous sûr(e) de vouloir quitter Carnetir ?");
const QString AlreadyRunning = QStringLiteral("Carnetir est déjà en cours d'exécution !");
} // namespace Texts

TMainForm::Environment TMainForm::Environment::current() {
    return {QCoreApplication::applicationDirPath(), Config::defaultConfigFile()};
}

TMainForm::TMainForm(TDataModule1& dataModule, const Environment& environment, QWidget* parent)
    : QMainWindow(parent), DataModule1(dataModule) {
    setObjectName(QStringLiteral("MainForm"));
    resize(1182, 627);
    FormCreate(environment);
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::FormCreate(const Environment& environment) {
    Settings.SizeNotes = 9;
    Settings.TriSesssionsAsc = true;
    Settings.ConfigFile = environment.configFile;
    Settings.ScriptsDir = QDir(environment.appDir).filePath(QStringLiteral("Scripts"));
    Config::read(Settings);
    Settings.CalcOpen = false;
    Settings.DataBaseOpen = false;
    setWindowTitle(Texts::Caption);
    Settings.DirDatas = Config::resolveDataFolder(Settings.DirDatas, environment.appDir);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    if (Settings.DBName.isEmpty() || !QFileInfo(Settings.DBName).isFile())
        return; // nothing to reopen; DBName is kept and written back unchanged
    UpdateCaption();
    if (DataModule1.OpenDataBase(Settings.DBName)) {
        Settings.DataBaseOpen = true;
        LogbookOpened();
    } else {
        Settings.DataBaseOpen = false;
        Settings.DBName.clear();
        UpdateCaption();
        SaveSettings();
        prompt().error(Texts::OpenError);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TMainForm::FormClose() {
    if (Settings.ExitAppli && !prompt().confirm(Texts::ConfirmQuit))
        return false;
    DataModule1.CloseDataBase();
    Settings.DataBaseOpen = false;
    LogbookClosed();
    return true;
}

void TMainForm::FormDestroy() {
    SaveSettings();
}

bool TMainForm::SaveSettings() {
    return Config::write(Settings);
}

void TMainForm::UpdateCaption() {
    if (Settings.DBName.isEmpty())
        setWindowTitle(Texts::Caption);
    else
        setWindowTitle(Texts::Caption + QStringLiteral(" [") + QFileInfo(Settings.DBName).fileName() + QLatin1Char(']'));
}

void TMainForm::LogbookOpened() {
}

void TMainForm::LogbookClosed() {
}

void TMainForm::UniqueInstance1OtherInstance() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    prompt().information(Texts::AlreadyRunning);
}
