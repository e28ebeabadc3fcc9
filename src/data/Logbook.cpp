// SPDX-License-Identifier: GPL-3.0-or-later
// The logbook file's life: checking and opening it, holding it against a second copy, the write
// pattern, compaction and closing.
#include "Logbook.h"

#include "Prompt.h"
#include "ReadGuard.h"
#include "Schema.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Looks at the 100-byte header before SQLite does: a file that is not an SQLite database, or
// one shorter than its header says, is refused without handing it to SQLite at all.
bool looksLikeCompleteDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    if (size < qint64(pageSize))
        return false;
    const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(h + 28);
    const quint32 validFor = qFromBigEndian<quint32>(h + 92);
    if (pageCount != 0 && changeCounter == validFor && qint64(pageCount) * pageSize > size)
        return false;
    return true;
}

// A rollback journal or a write-ahead log beside the file: the last write may not be complete.
bool hasJournal(const QString& path) {
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
           QFileInfo::exists(path + QStringLiteral("-wal"));
}

class BusyCursor {
public:
    BusyCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active_ = true;
        }
    }
    ~BusyCursor() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace

Logbook::Logbook(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
}

Logbook::~Logbook() {
    close();
}

const QStringList& Logbook::baseTableNames() {
    static const QStringList tables = Schema::namesOf(Schema::Feature::Base);
    return tables;
}

bool Logbook::hasLogbookTables() {
    QSet<QString> found;
    {
        ReadGuard read{query_};
        query_.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        query_.open();
        for (; !query_.eof(); query_.next())
            found.insert(query_.textAt(0).toUpper());
    }
    for (const QString& table : baseTableNames())
        if (!found.contains(table))
            return false;
    return true;
}

bool Logbook::keysAreRowIds() {
    // F_idx must be the row id (declared exactly INTEGER PRIMARY KEY, in a table with row ids):
    // the program writes rows without a key and reads the key SQLite gave them.
    for (const QString& table : baseTableNames()) {
        int keyColumns = 0;
        bool keyIsInteger = false;
        {
            ReadGuard read{query_};
            query_.setSql(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:t)"));
            query_.bindText("t", table);
            query_.open();
            for (; !query_.eof(); query_.next()) {
                if (query_.intAt(2) == 0)
                    continue;
                ++keyColumns;
                keyIsInteger = query_.textAt(0).compare(QLatin1String("F_idx"), Qt::CaseInsensitive) == 0 &&
                               query_.textAt(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
            }
        }
        if (keyColumns != 1 || !keyIsInteger)
            return false;
        // A key declared DESC, or a table WITHOUT ROWID, keeps its key in an index of its own.
        ReadGuard read{query_};
        query_.setSql(QStringLiteral("SELECT COUNT(*) FROM pragma_index_list(:t) WHERE origin = 'pk'"));
        query_.bindText("t", table);
        query_.open();
        if (query_.intAt(0) != 0)
            return false;
    }
    return true;
}

bool Logbook::hold(const QString& path) {
    // An advisory lock on the logbook itself, of a kind SQLite does not use: a second copy of the
    // program sees it, other programs are not hindered, and it goes with the process.
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // cannot be opened at all: the open that follows says so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held; // a file system without locks: nothing to hold
    }
    holdFd_ = fd;
    return true;
}

void Logbook::release() {
    if (holdFd_ >= 0) {
        ::close(holdFd_); // closing the descriptor drops its lock
        holdFd_ = -1;
    }
}

bool Logbook::open(const QString& path) {
    return openFile(path, false);
}

bool Logbook::openReadOnly(const QString& path) {
    return openFile(path, true);
}

bool Logbook::openFile(const QString& path, bool readOnly) {
    try {
        close();
        openFailure_ = OpenFailure::NotALogbook;
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists() || !info.isFile())
            return false;
        // A write cut short by a crash leaves its journal beside the file, and the file itself
        // possibly half rewritten (its header already counting pages not written yet). SQLite
        // puts it back from the journal at the first read, so it is judged after that read.
        const bool interrupted = hasJournal(path);
        if (!interrupted && !looksLikeCompleteDatabase(path))
            return false;
        if (!readOnly && !hold(path)) {
            openFailure_ = OpenFailure::InUse;
            return false;
        }
        connection_.open(path, readOnly);
        if (!hasLogbookTables() || (interrupted && !looksLikeCompleteDatabase(path))) {
            close();
            return false;
        }
        if (!keysAreRowIds()) {
            close();
            openFailure_ = OpenFailure::KeysNotRowIds;
            return false;
        }
        openFailure_ = OpenFailure::None;
        return true;
    } catch (const DbError&) {
        close();
        return false;
    }
}

void Logbook::close() {
    query_.close();
    try {
        transaction_.end();
    } catch (const DbError&) {
        // Closing the connection rolls back whatever is left.
    }
    connection_.close();
    release();
}

bool Logbook::compact() {
    BusyCursor busy;
    query_.close();
    try {
        if (connection_.inTransaction())
            connection_.execDirect(QStringLiteral("End Transaction"));
        connection_.execDirect(QStringLiteral("Vacuum"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool Logbook::write(WriteKind kind, const QString& errorPrefix, const Statements& statements) {
    try {
        {
            // The statements' last result is released before the commit, or the rollback.
            ReadGuard statement{query_};
            query_.close();
            if (kind == WriteKind::Insert && transaction_.active())
                transaction_.rollback();
            transaction_.start();
            statements(query_);
        }
        transaction_.commit();
    } catch (const DbError& e) {
        try {
            transaction_.rollback();
        } catch (const DbError&) {
        }
        if (kind == WriteKind::Batch)
            throw;
        prompt().plain(errorPrefix + e.message());
        return false;
    }
    // Told once the transaction is over, so that a listener can read at once.
    Q_EMIT written();
    return true;
}
