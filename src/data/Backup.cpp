// SPDX-License-Identifier: GPL-3.0-or-later
// Copies through SQLite's backup API: to a file, dated beside the logbook, and back onto it.
#include "Backup.h"
#include "Database.h"
#include "ReadOnlyUri.h"
#include "SafeFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Closes a connection at the end of its scope.
struct ConnectionCloser {
    sqlite3* db = nullptr;
    ~ConnectionCloser() { sqlite3_close(db); }
};

QString messageOf(sqlite3* db, int rc) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// Opens `path` only for reading, as the source of a copy.
int openSource(const QString& path, ConnectionCloser& from) {
    const int rc = sqlite3_open_v2(ReadOnlyUri::of(path).toUtf8().constData(), &from.db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(from.db, 5000);
    return rc;
}

// Every page of `from` copied onto `to` in one step: the source is read in one transaction, so
// the copy is one consistent state of it, and the destination is written in one transaction.
struct PagesCopied {
    bool started = false; // false: the copy could not begin, the destination's error says why
    int step = SQLITE_ERROR;
    int finish = SQLITE_ERROR;
};

PagesCopied copyPages(sqlite3* to, sqlite3* from) {
    PagesCopied copied;
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return copied;
    copied.started = true;
    copied.step = sqlite3_backup_step(backup, -1);
    copied.finish = sqlite3_backup_finish(backup);
    return copied;
}

bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool backupDatabase(const QString& source, const QString& destination, QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("%1 : fichier introuvable").arg(source));

    const QFileInfo target(destination);
    // A device, a pipe or the standard output gets the finished copy's bytes; the copy itself is
    // made in the temporary folder then.
    const bool writtenInto = OutputFile::isWrittenInto(destination);
    const QString folder = writtenInto ? QDir::tempPath() : target.absolutePath();
    // The temporary name is reserved by QTemporaryFile, then handed to SQLite, which writes the
    // copy into it; it is removed on every path that does not end in the rename.
    QTemporaryFile temporary(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(target.fileName())));
    if (!temporary.open())
        return fail(temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    {
        ConnectionCloser from;
        int rc = openSource(source, from);
        if (rc != SQLITE_OK)
            return fail(messageOf(from.db, rc));

        ConnectionCloser to;
        rc = sqlite3_open_v2(QFile::encodeName(temporaryPath).constData(), &to.db, SQLITE_OPEN_READWRITE,
                             nullptr);
        if (rc != SQLITE_OK)
            return fail(messageOf(to.db, rc));

        const PagesCopied copied = copyPages(to.db, from.db);
        if (!copied.started)
            return fail(messageOf(to.db, SQLITE_ERROR));
        // A busy source is said as such: neither connection holds the step's error then.
        if (copied.step == SQLITE_BUSY || copied.step == SQLITE_LOCKED)
            return fail(QStringLiteral("la base est en cours d'écriture par un autre programme (%1)")
                            .arg(QString::fromUtf8(sqlite3_errstr(copied.step))));
        if (copied.step != SQLITE_DONE)
            return fail(messageOf(to.db, copied.step));
        if (copied.finish != SQLITE_OK)
            return fail(messageOf(to.db, copied.finish));
        rc = sqlite3_close(to.db);
        to.db = nullptr;
        if (rc != SQLITE_OK)
            return fail(QString::fromUtf8(sqlite3_errstr(rc)));
    }

    if (writtenInto) {
        QFile copy(temporaryPath);
        OutputFile output(destination);
        if (!copy.open(QIODevice::ReadOnly) || !output.open())
            return fail(QStringLiteral("%1 : écriture impossible").arg(destination));
        constexpr qint64 ChunkSize = 1 << 16;
        while (!copy.atEnd()) {
            const QByteArray chunk = copy.read(ChunkSize);
            if (chunk.isEmpty() || output.device().write(chunk) != chunk.size())
                return fail(QStringLiteral("%1 : écriture impossible").arg(destination));
        }
        if (!output.commit())
            return fail(QStringLiteral("%1 : écriture impossible").arg(destination));
        return true;
    }
    if (!syncPath(temporaryPath, O_RDONLY))
        return fail(QStringLiteral("%1 : écriture impossible").arg(temporaryPath));
    if (std::rename(QFile::encodeName(temporaryPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QStringLiteral("%1 : écriture impossible").arg(destination));
    temporary.setAutoRemove(false);           // it is the destination now
    syncPath(folder, O_RDONLY | O_DIRECTORY); // the rename itself reaches the disk
    return true;
}

namespace {

// The dated name beside the logbook, with `n` > 1 added to tell apart copies of the same second.
QString datedName(const QString& logbookPath, const QString& what, const QDateTime& when, int n) {
    const QFileInfo info(logbookPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.completeBaseName() + QStringLiteral("-avant-") + what + QLatin1Char('-') +
                   when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (n > 1)
        name += QLatin1Char('-') + QString::number(n);
    return info.dir().filePath(name + suffix);
}

} // namespace

QString datedCopyPath(const QString& logbookPath, const QString& what, const QDateTime& when) {
    QString path = datedName(logbookPath, what, when, 1);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = datedName(logbookPath, what, when, n);
    return path;
}

QString makeDatedCopy(const QString& logbookPath, const QString& what, const QDateTime& when,
                      QString* error) {
    // The name is taken by creating the file, which fails when it exists: a copy made in the same
    // second, by this program or another, never replaces an earlier one. The copy is then renamed
    // over the empty file it reserved.
    for (int n = 1; n < 10000; ++n) {
        const QString path = datedName(logbookPath, what, when, n);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = QStringLiteral("%1 : %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return QString();
        }
        ::close(fd);
        if (backupDatabase(logbookPath, path, error))
            return path;
        QFile::remove(path);
        return QString();
    }
    if (error)
        *error = QStringLiteral("%1 : écriture impossible").arg(datedName(logbookPath, what, when, 1));
    return QString();
}

QString makeDatedCopy(const QString& logbookPath, const QString& what, QString* error) {
    return makeDatedCopy(logbookPath, what, QDateTime::currentDateTime(), error);
}

bool restoreDatabase(Connection& connection, const QString& copyPath, QString* error) {
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!QFileInfo(copyPath).isFile())
        return fail(QStringLiteral("%1 : fichier introuvable").arg(copyPath));
    ConnectionCloser from;
    const int rc = openSource(copyPath, from);
    if (rc != SQLITE_OK)
        return fail(messageOf(from.db, rc));
    // The logbook is rewritten in one transaction of its own connection.
    const PagesCopied copied = copyPages(connection.handle(), from.db);
    if (!copied.started)
        return fail(connection.errorMessage());
    if (copied.step != SQLITE_DONE || copied.finish != SQLITE_OK)
        return fail(
            QString::fromUtf8(sqlite3_errstr(copied.step != SQLITE_DONE ? copied.step : copied.finish)));
    return true;
}

bool isBeingWritten(const QString& path) {
    // SQLite's reserved lock: a write lock on the byte after its pending byte, held from a
    // transaction's first write to its end.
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
