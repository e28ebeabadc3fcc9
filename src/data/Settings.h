#pragma once

#include <QString>

// The settings and flags of the main window, read by the windows it opens.
struct AppSettings {
    QString ConfigFile;       // full path of the configuration file
    QString ScriptsDir;       // folder of the template logbook (no trailing separator)
    QString DirDatas;         // default folder of the file dialogs
    bool ExitAppli = true;    // ask before quitting
    bool TriSesssionsAsc = true;
    QString DBName;           // the open logbook, or the last one (empty when none)
    int SizeNotes = 9;        // font size of the notepad
    bool DataBaseOpen = false;
    bool CalcOpen = false;

    static constexpr int MinSizeNotes = 9;
    static constexpr int MaxSizeNotes = 14;
};

// The configuration file "Carnetir.cfg": one INI section "Application" with five keys.
namespace Config {

inline constexpr char Section[] = "Application";

// $XDG_CONFIG_HOME/Carnetir/Carnetir.cfg (~/.config/Carnetir/Carnetir.cfg by default).
QString defaultConfigFile();

// Reads DirDatas, ExitAppli, TriSesssionsAsc, DBName and SizeNotes from settings.ConfigFile.
// Missing or unreadable values keep their defaults; a missing file gives all defaults.
void read(AppSettings& settings);

// Writes the five keys, in the order DBName, DirDatas, TriSesssionsAsc, ExitAppli, SizeNotes.
// The file is replaced atomically; its folder is created when needed. False when it could not.
bool write(const AppSettings& settings);

// Parses one value the way the reader does (exposed for tests and fuzzing).
bool parseBool(const QString& value, bool fallback);
int parseSizeNotes(const QString& value);

// The data folder: dirDatas when it is an existing folder, else appDir/Datas (created, one
// level, when missing), else appDir with a trailing separator.
QString resolveDataFolder(const QString& dirDatas, const QString& appDir);

} // namespace Config
