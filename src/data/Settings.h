// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The settings and flags of the main window, read by the windows it opens.
struct AppSettings {
    QString configFile;            // full path of the configuration file
    QString scriptsDir;            // folder of the template logbook (no trailing separator)
    QString dataFolder;            // default folder of the file dialogs
    bool askBeforeQuitting = true; // ask before quitting
    bool sessionsAscending = true;
    QString logbookPath;   // the open logbook, or the last one (empty when none)
    int notesFontSize = 9; // font size of the notepad
    bool logbookOpen = false;
    bool calculatorOpen = false;

    static constexpr int MinNotesFontSize = 9;
    static constexpr int MaxNotesFontSize = 14;
};

// The configuration file "Carnetir.cfg": the INI section "Application" with five keys, and the
// sections of other parts of the program, each written without touching the others.
namespace Config {

inline constexpr char Section[] = "Application";

// $XDG_CONFIG_HOME/Carnetir/Carnetir.cfg (~/.config/Carnetir/Carnetir.cfg by default).
QString defaultConfigFile();

// Reads dataFolder, askBeforeQuitting, sessionsAscending, logbookPath and notesFontSize from
// settings.configFile. Missing or unreadable values keep their defaults; a missing file gives all defaults.
void read(AppSettings& settings);

// Writes the five keys, in the order logbookPath, dataFolder, sessionsAscending, askBeforeQuitting,
// notesFontSize, keeping the file's other sections. The file is replaced atomically; its folder is created
// when needed. False when it could not.
bool write(const AppSettings& settings);

// The values of one section of an INI file, keys in lower case; the first occurrence of a key
// wins. Empty when the file is missing, not a regular file or unreadable.
QHash<QString, QString> readSection(const QString& path, const QString& section);

// Replaces one section of the file by `lines` ("Key=value", without line breaks), keeping the
// other sections and whatever precedes the first one as they are; a section missing from the
// file is added at its end. The file is replaced atomically; its folder is created when needed.
bool writeSection(const QString& path, const QString& section, const QStringList& lines);

// Parses one value the way the reader does (exposed for tests and fuzzing).
bool parseBool(const QString& value, bool fallback);
int parseNotesFontSize(const QString& value);

// The data folder: dirDatas when it is an existing folder; else appDir/Datas when it is a
// writable folder or can be created in a writable appDir; else appDir with a trailing separator
// when appDir is writable; else "Carnetir" in the user's documents folder (created when
// missing). When even that cannot be made, the home folder if writable, else appDir with its
// separator.
QString resolveDataFolder(const QString& dirDatas, const QString& appDir);

// Where a save dialog for something made from a logbook (an export, a printed state, a chart's
// picture) opens: the logbook's own folder, else the user's documents folder, else the home
// folder; never the program's folder nor the current directory.
QString exportFolder(const QString& logbookPath);

} // namespace Config
