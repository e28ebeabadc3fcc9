// SPDX-License-Identifier: GPL-3.0-or-later
// What every carnetir-cli command shares: exit codes, output, argument parsing, opening a logbook.
#pragma once

#include "data/Logbook.h"

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace ExitCode {
enum : int {
    Success = 0,
    No = 1,          // the question's answer is no: faults found, conditions not met
    Usage = 2,       // unknown command, wrong arguments, invalid option or date
    NotALogbook = 3, // missing file, a folder, not SQLite, not a logbook
    Failure = 4,     // a read or a write failed, the file unreadable or busy
};
}

// One run of one command: its parsed arguments, and its way to speak (results on standard
// output, messages on standard error).
class CliCommand {
public:
    // `arguments` are those after the command's name.
    CliCommand(const QString& name, const QString& help, const QStringList& arguments);

    // Declares an option taking a value, e.g. "du" with "JJ/MM/AAAA".
    void addValueOption(const QString& name, const QString& valueName);
    // Declares an option without a value, e.g. "assurance".
    void addFlagOption(const QString& name);
    // Parses; on --help prints the help and gives Success, on an error prints it and gives
    // Usage. Nothing when the command is to run, with exactly `positionals` arguments.
    std::optional<int> parse(int positionals);

    const QStringList& positionals() const { return positionals_; }
    bool isSet(const QString& option) const { return parser_.isSet(option); }
    QString value(const QString& option) const { return parser_.value(option); }
    // A JJ/MM/AAAA date option: nothing when absent; sets `failed` (and says why) when invalid.
    std::optional<QDate> dateOption(const QString& option, bool& failed) const;

    // Opens the logbook read-only; on failure says why and gives the exit code (NotALogbook, or
    // Failure for a logbook whose last write was cut short).
    std::optional<int> openLogbook(Logbook& logbook, const QString& path) const;
    // A usage error when `output` is the logbook itself.
    std::optional<int> checkOutput(const QString& output, const QString& logbook) const;

    const QString& name() const { return name_; }

    static void out(const QString& text);
    static void err(const QString& text);
    // True once a write to the standard output has failed (a full disk, a closed pipe).
    static bool outputFailed();
    // The message that says a command's work is done: on the standard output, unless the
    // command's output file is the standard output itself.
    static void done(const QString& text, const QString& output);

private:
    QString name_;
    QString help_;
    QStringList arguments_;
    QStringList positionals_;
    QCommandLineParser parser_;
};
