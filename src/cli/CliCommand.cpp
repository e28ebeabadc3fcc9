// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing, speaking and opening, shared by the commands of carnetir-cli.

#include "CliCommand.h"

#include "CliText.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // An option given twice would leave one of its values unsaid: which one counts is not guessed.
    const QStringList given = parser_.optionNames();
    for (int i = 0; i < given.size(); ++i)
        if (given.indexOf(given.at(i)) != i) {
            const QString option = given.at(i);
            err(Text::RepeatedOption.arg(
                name_, (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option));
            err(Text::SeeCommandHelp.arg(name_));
            return ExitCode::Usage;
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

namespace {

// How long a logbook that another program is writing is waited for.
constexpr int BusyWaitMs = 4000;

// True while another program holds a write transaction on the file: SQLite's reserved lock, a
// write lock on the byte after its pending byte, held from the transaction's first write to its end.
bool isBeingWritten(const QString& path) {
    constexpr off_t PendingByte = 0x40000000;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = PendingByte + 1;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace

std::optional<int> CliCommand::openLogbook(Logbook& logbook, const QString& path) const {
    // What is not there, a folder and a file we may not read are each said as such.
    const QFileInfo info(path);
    if (!info.exists()) {
        err(Text::NoSuchFile.arg(name_, path));
        return ExitCode::NotALogbook;
    }
    if (info.isDir()) {
        err(Text::IsAFolder.arg(name_, path));
        return ExitCode::NotALogbook;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == EACCES || reason == EPERM)
            err(Text::NoRights.arg(name_, path));
        else
            err(Text::CannotOpen.arg(name_, path, QString::fromLocal8Bit(std::strerror(reason))));
        return ExitCode::Failure;
    }
    ::close(fd);
    // A logbook that another program is writing right now is waited for, a few seconds.
    const QDeadlineTimer deadline(BusyWaitMs);
    for (;;) {
        if (logbook.openReadOnly(path))
            return std::nullopt;
        if (!isBeingWritten(path) || deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    if (isBeingWritten(path)) {
        err(Text::Busy.arg(name_, path));
        return ExitCode::Failure;
    }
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

namespace {
bool outputFailed_ = false;
}

void CliCommand::out(const QString& text) {
    if (std::fputs(text.toUtf8().constData(), stdout) < 0 || std::fflush(stdout) != 0)
        outputFailed_ = true;
}

bool CliCommand::outputFailed() {
    return outputFailed_ || std::ferror(stdout);
}

void CliCommand::done(const QString& text, const QString& output) {
    struct stat named {};
    struct stat standard {};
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
    std::fputs((text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8().constData(),
               stderr);
    std::fflush(stderr);
}
