// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backup.h"
#include "SafeFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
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
        int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(source).absoluteFilePath()).constData(),
                                 &from.db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            return fail(messageOf(from.db, rc));
        sqlite3_busy_timeout(from.db, 5000);

        ConnectionCloser to;
        rc = sqlite3_open_v2(QFile::encodeName(temporaryPath).constData(), &to.db, SQLITE_OPEN_READWRITE,
                             nullptr);
        if (rc != SQLITE_OK)
            return fail(messageOf(to.db, rc));

        sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!backup)
            return fail(messageOf(to.db, SQLITE_ERROR));
        // All pages in one step: the source is read in one transaction, so the copy is one
        // consistent state of it.
        rc = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        // A busy source is said as such: neither connection holds the step's error then.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return fail(QStringLiteral("la base est en cours d'écriture par un autre programme (%1)")
                            .arg(QString::fromUtf8(sqlite3_errstr(rc))));
        if (rc != SQLITE_DONE)
            return fail(messageOf(to.db, rc));
        if (finished != SQLITE_OK)
            return fail(messageOf(to.db, finished));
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
