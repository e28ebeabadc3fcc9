// SPDX-License-Identifier: GPL-3.0-or-later
// Documents read from files, pictured, and copied out for the desktop.
#include "DocumentFiles.h"

#include "data/SafeFiles.h"

#include "SvgSafety.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder of this run's copies, in the user's runtime folder (emptied at logout) when there
// is one. The run holds a lock on a file inside it as long as it lives, so that the next run can
// tell the folder of a run that ended without removing it (a crash, a kill) and sweep it.
struct CopiesFolder {
    QString path;
    int lock = -1;

    ~CopiesFolder() { remove(); }
    void remove() {
        if (!path.isEmpty())
            QDir(path).removeRecursively();
        if (lock >= 0)
            ::close(lock);
        path.clear();
        lock = -1;
    }
};

CopiesFolder& copies() {
    static CopiesFolder folder;
    return folder;
}

const char kLockName[] = ".verrou";

int lockIn(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kLockName));
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString copiesFolder() {
    CopiesFolder& folder = copies();
    if (!folder.path.isEmpty())
        return folder.path;
    const QString base = DocumentFiles::copiesBase();
    if (!QDir().mkpath(base))
        return QString();
    QFile::setPermissions(base, kOwnerOnly);
    QTemporaryDir run(base + QStringLiteral("/run-XXXXXX"));
    if (!run.isValid())
        return QString();
    QFile::setPermissions(run.path(), kOwnerOnly);
    folder.lock = lockIn(run.path());
    if (folder.lock < 0)
        return QString();
    run.setAutoRemove(false);
    folder.path = run.path();
    return folder.path;
}

// The end of the session (SIGTERM, SIGHUP) still ends the program, as it always did, but once
// its copies are removed: the handler only wakes the event loop, which removes them and then
// lets the signal do what it does by default.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int signal) {
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

QString safeFileName(const Document& document) {
    QString name = QFileInfo(document.name).fileName();
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("document");
    // One subfolder per document, so two documents of the same name never meet.
    return QString::number(document.key) + QLatin1Char('/') + name;
}

} // namespace

namespace DocumentFiles {

Loaded load(const QString& path) {
    Loaded loaded;
    QFile file(path);
    const QFileInfo info(path);
    loaded.document.name = info.fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.failure = Failure::Unreadable;
        loaded.reason = file.errorString();
        return loaded;
    }
    if (file.size() > Documents::MaxSize) {
        loaded.failure = Failure::TooLarge;
        loaded.document.size = file.size();
        return loaded;
    }
    // Read one byte more than allowed: a file that grows while being read is still refused.
    loaded.content = file.read(Documents::MaxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        loaded.failure = Failure::Unreadable;
        loaded.reason = file.errorString();
        loaded.content.clear();
        return loaded;
    }
    if (loaded.content.size() > Documents::MaxSize) {
        loaded.failure = Failure::TooLarge;
        loaded.content.clear();
        return loaded;
    }
    loaded.document.size = loaded.content.size();
    loaded.document.mime = mimeType(loaded.document.name, loaded.content);
    return loaded;
}

QString mimeType(const QString& name, const QByteArray& content) {
    return QMimeDatabase().mimeTypeForFileNameAndData(name, content).name();
}

bool isPicture(const QString& mime) {
    return mime.startsWith(QLatin1String("image/"));
}

QImage thumbnail(const QByteArray& content, const QSize& box) {
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    // A drawing is read only once nothing in it names a file or an address: what it would fetch
    // is none of the document's.
    if (SvgSafety::isDrawing(format)) {
        const QByteArray drawing = SvgSafety::selfContained(content);
        if (drawing.isEmpty())
            return QImage();
        buffer.close();
        buffer.setData(drawing);
        buffer.open(QIODevice::ReadOnly);
    }
    QImageReader reader(&buffer, SvgSafety::isDrawing(format) ? QByteArray("svg") : QByteArray());
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString privateCopy(const Document& document, const QByteArray& content, QString* reason) {
    const QString folder = copiesFolder();
    if (folder.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Impossible de créer le dossier temporaire.");
        return QString();
    }
    const QString name = safeFileName(document);
    QString path = folder + QLatin1Char('/') + name;
    // A copy already made is never written again: a viewer may be reading it, and it is read
    // only. The same bytes open the same copy; other bytes (the document replaced since) go into
    // a folder of their own beside it.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size() &&
            existing.readAll() == content)
            return path;
        path = folder + QLatin1Char('/') + QString::number(document.key) + QLatin1Char('-') +
               QString::number(n) + QLatin1Char('/') + QFileInfo(name).fileName();
    }
    QDir().mkpath(QFileInfo(path).path());
    if (!OutputFile::writeAll(path, content, reason))
        return QString();
    // Read only: a change made in the viewer is not taken for the stored document.
    QFile::setPermissions(path, QFile::ReadOwner);
    return path;
}

QString copiesBase() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/carnetir-documents");
}

QString copiesFolderOfThisRun() {
    return copies().path;
}

void removePrivateCopies() {
    copies().remove();
}

int sweepCopiesOfEndedRuns() {
    int swept = 0;
    const QDir base(copiesBase());
    for (const QFileInfo& run :
         base.entryInfoList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (run.absoluteFilePath() == copies().path)
            continue;
        const bool locked =
            QFileInfo::exists(run.absoluteFilePath() + QLatin1Char('/') + QLatin1String(kLockName));
        int fd = -1;
        if (locked) {
            fd = lockIn(run.absoluteFilePath());
            if (fd < 0)
                continue; // a run still going
        } else if (run.lastModified().secsTo(QDateTime::currentDateTime()) < 60) {
            continue; // a run being started
        }
        if (QDir(run.absoluteFilePath()).removeRecursively())
            ++swept;
        if (fd >= 0)
            ::close(fd);
    }
    return swept;
}

bool removeCopiesAtTermination() {
    if (terminationPipe[0] >= 0)
        return true;
    if (::pipe2(terminationPipe, O_CLOEXEC) != 0)
        return false;
    auto* notifier =
        new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char signal = 0;
        if (::read(terminationPipe[0], &signal, 1) != 1)
            return;
        removePrivateCopies();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return true;
}

} // namespace DocumentFiles
