// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the logbook of a carnetir-cli command, read-only or for writing, and saying why it cannot
// be opened.

#include "LogbookCommand.h"

#include "CliText.h"

#include "data/Backup.h"
#include "data/Logbook.h"
#include "data/SafeFiles.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Text = CliText;

LogbookCommand::LogbookCommand(const QString& help, int positionals, Access access)
    : CliCommand(help, positionals), access_(access) {}

int LogbookCommand::execute() {
    Logbook logbook;
    const std::optional<int> failed =
        access() == Access::Write ? openForWriting(logbook) : openReadOnly(logbook);
    if (failed)
        return *failed;
    return executeWithLogbook(logbook);
}

bool LogbookCommand::isTheLogbook(const QString& file) const {
    return QFileInfo(file).absoluteFilePath() == QFileInfo(logbookPath()).absoluteFilePath() ||
           isSameFile(file, logbookPath());
}

std::optional<int> LogbookCommand::checkOutput(const QString& output) const {
    if (isTheLogbook(output)) {
        fail(Text::OutputIsLogbook);
        return ExitCode::Usage;
    }
    return std::nullopt;
}

namespace {

// How long a logbook that another program is writing is waited for.
constexpr int BusyWaitMs = 4000;

} // namespace

std::optional<int> LogbookCommand::openReadOnly(Logbook& logbook) const {
    const QString& path = logbookPath();
    // What is not there, a folder and a file we may not read are each said as such.
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(Text::NoSuchFile.arg(path));
        return ExitCode::NotALogbook;
    }
    if (info.isDir()) {
        fail(Text::IsAFolder.arg(path));
        return ExitCode::NotALogbook;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == EACCES || reason == EPERM)
            fail(Text::NoRights.arg(path));
        else
            fail(Text::CannotOpen.arg(path, QString::fromLocal8Bit(std::strerror(reason))));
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
        fail(Text::Busy.arg(path));
        return ExitCode::Failure;
    }
    // A write cut short leaves its journal: only a connection that may write can put the file
    // back, and this tool never writes to a logbook.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) {
        fail(Text::Interrupted.arg(path));
        return ExitCode::Failure;
    }
    if (logbook.openFailure() == Logbook::OpenFailure::KeysNotRowIds)
        fail(Text::KeysNotRowIds.arg(path));
    else
        fail(Text::NotALogbook.arg(path));
    return ExitCode::NotALogbook;
}

// A missing file, a folder, a file without rights or being written are said as for any command, by
// the read-only opening tried first.
std::optional<int> LogbookCommand::openForWriting(Logbook& logbook) const {
    if (const auto failed = openReadOnly(logbook))
        return failed;
    logbook.close();
    const QString& path = logbookPath();
    if (logbook.open(path))
        return std::nullopt;
    switch (logbook.openFailure()) {
    case Logbook::OpenFailure::InUse:
        fail(Text::InUse.arg(path));
        return ExitCode::Failure;
    case Logbook::OpenFailure::KeysNotRowIds:
        fail(Text::KeysNotRowIds.arg(path));
        return ExitCode::NotALogbook;
    default:
        fail(Text::CannotWrite.arg(path));
        return ExitCode::Failure;
    }
}
