// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and whether two paths name one file.
#include "SafeFiles.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

bool copyLogbookFile(const QString& source, const QString& destination) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the destination and renames over it on commit(); when it is
    // destroyed without a commit its temporary file goes away. Copying a file onto itself is
    // safe this way too: the source is read whole before it is replaced.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 ChunkSize = 1 << 16;
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), ChunkSize);
        if (read < 0) {
            out.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return commitSaveFile(out);
}

bool commitSaveFile(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isSameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (a.isEmpty() || b.isEmpty() || ::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool OutputFile::isWrittenInto(const QString& path) {
    if (path == QLatin1String("-"))
        return true;
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

bool OutputFile::writeAll(const QString& path, const QByteArray& bytes, QString* error) {
    OutputFile file(path);
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancel();
        return false;
    }
    return true;
}

OutputFile::OutputFile(const QString& path) : direct_(isWrittenInto(path)), path_(path) {
    if (direct_)
        file_ = std::make_unique<QFile>(path == QLatin1String("-") ? QString() : path);
    else
        file_ = std::make_unique<QSaveFile>(path);
}

OutputFile::~OutputFile() = default;

bool OutputFile::open() {
    if (!direct_)
        return file_->open(QIODevice::WriteOnly);
    auto* file = static_cast<QFile*>(file_.get());
    if (path_ == QLatin1String("-")) {
        std::fflush(stdout);
        return file->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    }
    // No truncation: a device or a pipe has nothing to cut, and O_TRUNC means nothing to them.
    return file->open(QIODevice::WriteOnly | QIODevice::Append);
}

QIODevice& OutputFile::device() {
    return *file_;
}

bool OutputFile::commit() {
    if (!direct_)
        return commitSaveFile(*static_cast<QSaveFile*>(file_.get()));
    const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
    file_->close();
    return written && file_->error() == QFileDevice::NoError;
}

void OutputFile::cancel() {
    if (!direct_)
        static_cast<QSaveFile*>(file_.get())->cancelWriting();
    else
        file_->close();
}

QString OutputFile::errorString() const {
    return file_->errorString();
}
