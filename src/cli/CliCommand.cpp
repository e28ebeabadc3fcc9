// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing, speaking and opening, shared by the commands of carnetir-cli.

#include "CliCommand.h"

#include "CliText.h"

#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace Text = CliText;

CliCommand::CliCommand(const QString& name, const QString& help, const QStringList& arguments)
    : name_(name), help_(help), arguments_(arguments) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
}

void CliCommand::addValueOption(const QString& name, const QString& valueName) {
    parser_.addOption(QCommandLineOption(name, QString(), valueName));
}

void CliCommand::addFlagOption(const QString& name) {
    parser_.addOption(QCommandLineOption(name));
}

std::optional<int> CliCommand::parse(int positionals) {
    if (!parser_.parse(QStringList{Text::Tool} + arguments_)) {
        if (!parser_.unknownOptionNames().isEmpty()) {
            const QString option = parser_.unknownOptionNames().constFirst();
            err(Text::UnknownOption.arg(
                name_, (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option));
        } else
            err(Text::BadOption.arg(name_));
        err(Text::SeeCommandHelp.arg(name_));
        return ExitCode::Usage;
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        out(help_);
        return ExitCode::Success;
    }
    positionals_ = parser_.positionalArguments();
    if (positionals_.size() != positionals) {
        err(Text::WrongArguments.arg(name_).arg(positionals).arg(positionals_.size()));
        err(Text::SeeCommandHelp.arg(name_));
        return ExitCode::Usage;
    }
    return std::nullopt;
}

std::optional<QDate> CliCommand::dateOption(const QString& option, bool& failed) const {
    if (!parser_.isSet(option))
        return std::nullopt;
    const QString text = parser_.value(option).trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) {
        err(Text::BadDate.arg(name_, QStringLiteral("--") + option, text));
        failed = true;
        return std::nullopt;
    }
    return date;
}

std::optional<int> CliCommand::openLogbook(Logbook& logbook, const QString& path) const {
    if (logbook.openReadOnly(path))
        return std::nullopt;
    // A write cut short leaves its journal: only a connection that may write can put the file
    // back, and this tool never writes to a logbook.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) {
        err(Text::Interrupted.arg(name_, path));
        return ExitCode::Failure;
    }
    if (logbook.openFailure() == Logbook::OpenFailure::KeysNotRowIds)
        err(Text::KeysNotRowIds.arg(name_, path));
    else
        err(Text::NotALogbook.arg(name_, path));
    return ExitCode::NotALogbook;
}

namespace {
// The same file under any name (links, relative paths).
bool isSameFile(const QString& a, const QString& b) {
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
} // namespace

std::optional<int> CliCommand::checkOutput(const QString& output, const QString& logbook) const {
    if (QFileInfo(output).absoluteFilePath() == QFileInfo(logbook).absoluteFilePath() ||
        isSameFile(output, logbook)) {
        err(Text::OutputIsLogbook.arg(name_));
        return ExitCode::Usage;
    }
    return std::nullopt;
}

void CliCommand::out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void CliCommand::err(const QString& text) {
    std::fputs((text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8().constData(),
               stderr);
    std::fflush(stderr);
}
