// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every carnetir-cli command: exit codes, argument parsing, the messages and their
// "carnetir-cli COMMANDE :" prefix, a failed read turned into its exit code.
#pragma once

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ExitCode {
enum : int {
    Success = 0,
    No = 1,          // the question's answer is no: faults found, conditions not met
    Usage = 2,       // unknown command, wrong arguments, invalid option or date
    NotALogbook = 3, // missing file, a folder, not SQLite, not a logbook
    Failure = 4,     // a read or a write failed, the file unreadable or busy
};
} // namespace ExitCode

// One command of the tool. A command declares its help, how many arguments it takes and its
// options; run() parses them (answering --help and usage errors), then calls check() on the
// arguments alone and execute() for the work. A read that fails anywhere in the work (a DbError)
// is said as such and gives Failure. Results go to standard output, messages to standard error.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    CliCommand(const CliCommand&) = delete;
    CliCommand& operator=(const CliCommand&) = delete;

    // Runs the command called `name` on `arguments`, those after its name; gives the exit code.
    int run(const QString& name, const QStringList& arguments);

    static void out(const QString& text);
    static void err(const QString& text);
    // True once a write to the standard output has failed (a full disk, a closed pipe).
    static bool outputFailed();
    // The message that says a command's work is done: on the standard output, unless the
    // command's output file is the standard output itself.
    static void done(const QString& text, const QString& output);

protected:
    // `help` is printed by --help; the command takes exactly `positionals` arguments.
    CliCommand(const QString& help, int positionals);

    // Declares an option taking a value, e.g. "du" with "JJ/MM/AAAA".
    void addValueOption(const QString& name, const QString& valueName);
    // Declares an option without a value, e.g. "assurance".
    void addFlagOption(const QString& name);
    // Declares --date JJ/MM/AAAA, the day the command looks at: today when it is not given, a
    // usage error when it is invalid; dateOrToday() gives it.
    void addDayOption();
    // Declares --du and --au, the first and last days of a period (read with dateOption()).
    void addPeriodOptions();

    // Checks what can be checked on the arguments alone, before any file is read (option values,
    // an output that is the logbook): an exit code ends the command there.
    virtual std::optional<int> check() { return std::nullopt; }
    // The command's work, once its arguments are parsed and checked.
    virtual int execute() = 0;
    // The file a failed read names: the first argument, unless the command reads another.
    virtual QString readSource() const;

    const QString& name() const { return name_; }
    const QString& argument(int index) const { return positionals_.at(index); }
    bool isSet(const QString& option) const { return parser_.isSet(option); }
    QString value(const QString& option) const { return parser_.value(option); }
    // A JJ/MM/AAAA date option: nothing when absent; sets `failed` (and says why) when invalid.
    std::optional<QDate> dateOption(const QString& option, bool& failed) const;
    // A usage error (said) when a period's first day is after its last.
    std::optional<int> checkPeriod(const std::optional<QDate>& from, const std::optional<QDate>& to) const;
    const QDate& dateOrToday() const { return day_; }
    // Says `message` on standard error, after "carnetir-cli COMMANDE : ".
    void fail(const QString& message) const;

private:
    // On --help prints the help and gives Success, on an error says it and gives Usage; nothing
    // when the command is to run.
    std::optional<int> parse(const QStringList& arguments);

    QString name_;
    QString help_;
    int expected_ = 0;
    bool hasDay_ = false;
    QDate day_;
    QStringList positionals_;
    QCommandLineParser parser_;
};

// Builds a command: the rows of the table of commands hold one each.
using CommandBuilder = std::unique_ptr<CliCommand> (*)();
template <class Command> std::unique_ptr<CliCommand> buildCommand() {
    return std::make_unique<Command>();
}
