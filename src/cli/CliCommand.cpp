// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing, checking and speaking, shared by the commands of carnetir-cli.

#include "CliCommand.h"

#include "CliText.h"

#include "data/Database.h"
#include "data/Formats.h"

#include <QFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace Text = CliText;

// ParseAsLongOptions makes a single dash take a whole word, so -date is read as --date. Declaring
// h and help here lets every command answer --help before any of its own options.
CliCommand::CliCommand(const QString& help, int positionals) : help_(help), expected_(positionals) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
}

void CliCommand::addValueOption(const QString& name, const QString& valueName) {
    // A non-empty value name is what makes the parser expect a value after the option. The
    // description stays empty because each command writes its own help text.
    parser_.addOption(QCommandLineOption(name, QString(), valueName));
}

void CliCommand::addFlagOption(const QString& name) {
    parser_.addOption(QCommandLineOption(name));
}

void CliCommand::addDayOption() {
    addValueOption(QStringLiteral("date"), QStringLiteral("JJ/MM/AAAA"));
    // hasDay_ tells parse() to read --date once the positional count has been checked.
    hasDay_ = true;
}

void CliCommand::addPeriodOptions() {
    addValueOption(QStringLiteral("du"), QStringLiteral("JJ/MM/AAAA"));
    addValueOption(QStringLiteral("au"), QStringLiteral("JJ/MM/AAAA"));
}

// The order is fixed: parse answers --help and usage errors, check sees the arguments alone, then
// execute runs. Only a DbError is caught here; any other exception goes on to the caller.
int CliCommand::run(const QString& name, const QStringList& arguments) {
    name_ = name;
    if (const auto done = parse(arguments))
        return *done;
    if (const auto stopped = check())
        return *stopped;
    try {
        return execute();
    } catch (const DbError& e) {
        fail(Text::ReadFailed.arg(readSource(), e.message()));
        return ExitCode::Failure;
    }
}

QString CliCommand::readSource() const {
    return positionals_.value(0);
}

namespace {
QString optionName(const QString& option) {
    // One-letter names get one dash and longer ones two: h gives -h, date gives --date.
    return (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option;
}
} // namespace

std::optional<int> CliCommand::parse(const QStringList& arguments) {
    // The parser takes the first element as the program name, so the tool's name is put before the
    // arguments.
    if (!parser_.parse(QStringList{Text::Tool} + arguments)) {
        if (!parser_.unknownOptionNames().isEmpty())
            fail(Text::UnknownOption.arg(optionName(parser_.unknownOptionNames().constFirst())));
        else
            fail(Text::BadOption);
        err(Text::SeeCommandHelp.arg(name_));
        return ExitCode::Usage;
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        out(help_);
        return ExitCode::Success;
    }
    // An option given twice would leave one of its values unsaid: which one counts is not guessed.
    const QStringList given = parser_.optionNames();
    // indexOf returns the first occurrence, so a later index marks a repeat: for du, au, du the
    // loop stops at index 2 and names --du.
    for (int i = 0; i < given.size(); ++i)
        if (given.indexOf(given.at(i)) != i) {
            fail(Text::RepeatedOption.arg(optionName(given.at(i))));
            err(Text::SeeCommandHelp.arg(name_));
            return ExitCode::Usage;
        }
    positionals_ = parser_.positionalArguments();
    // The count must match exactly; both too few and too many arguments are usage errors.
    if (positionals_.size() != expected_) {
        fail(Text::WrongArguments.arg(expected_).arg(positionals_.size()));
        err(Text::SeeCommandHelp.arg(name_));
        return ExitCode::Usage;
    }
    if (hasDay_) {
        bool invalid = false;
        // An absent --date gives today. An invalid one has already been reported by dateOption, so
        // only the exit code is left to return.
        day_ = dateOption(QStringLiteral("date"), invalid).value_or(Clock::today());
        if (invalid)
            return ExitCode::Usage;
    }
    return std::nullopt;
}

std::optional<QDate> CliCommand::dateOption(const QString& option, bool& failed) const {
    if (!parser_.isSet(option))
        return std::nullopt;
    const QString text = parser_.value(option).trimmed();
    // d/M/yyyy accepts one or two digits for the day and month, so both the padded and unpadded
    // forms parse.
    const QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) {
        fail(Text::BadDate.arg(QStringLiteral("--") + option, text));
        // The flag is only ever set, never cleared, so a caller can pass the same flag to several
        // options and test it once.
        failed = true;
        return std::nullopt;
    }
    return date;
}

std::optional<int> CliCommand::checkPeriod(const std::optional<QDate>& from,
                                           const std::optional<QDate>& to) const {
    // A period missing either end always passes; only two given days in the wrong order fail.
    if (from && to && *from > *to) {
        fail(Text::BadRange);
        return ExitCode::Usage;
    }
    return std::nullopt;
}

void CliCommand::fail(const QString& message) const {
    err(Text::Tool + QLatin1Char(' ') + name_ + QStringLiteral(" : ") + message);
}

namespace {
// This flag is shared by every command through the static out(), so a single failed write stays
// recorded for outputFailed().
bool outputFailed_ = false;
}

void CliCommand::out(const QString& text) {
    // Each write is flushed at once, so a closed pipe or a full disk shows up at this write rather
    // than later.
    if (std::fputs(text.toUtf8().constData(), stdout) < 0 || std::fflush(stdout) != 0)
        outputFailed_ = true;
}

bool CliCommand::outputFailed() {
    // ferror also catches stream errors from writes to stdout that did not go through out().
    return outputFailed_ || std::ferror(stdout);
}

void CliCommand::done(const QString& text, const QString& output) {
    struct stat named {};
    struct stat standard {};
    // The output counts as standard output when it is "-" or names the same file as stdout (same
    // device and inode), for instance a file stdout is redirected to. The done message then goes
    // to standard error so it stays out of the output.
    const bool toStandardOutput =
        output == QLatin1String("-") || (::stat(QFile::encodeName(output).constData(), &named) == 0 &&
                                         ::fstat(STDOUT_FILENO, &standard) == 0 &&
                                         named.st_dev == standard.st_dev && named.st_ino == standard.st_ino);
    if (toStandardOutput)
        err(text);
    else
        out(text);
}

void CliCommand::err(const QString& text) {
    // A newline is added only when the text lacks one, so every message ends exactly one line.
    std::fputs((text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8().constData(),
               stderr);
    std::fflush(stderr);
}
