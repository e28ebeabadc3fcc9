// SPDX-License-Identifier: GPL-3.0-or-later
// Documents read from files, pictured, and copied out for the desktop.
#include "DocumentFiles.h"

#include "data/SafeFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <memory>

namespace {

// The folder of this run's copies: created on first use, only its owner may enter it, and removed
// with everything in it when the program ends.
QTemporaryDir* copiesFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/carnetir-XXXXXX"));
        if (folder->isValid())
            QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder->isValid() ? folder.get() : nullptr;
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
    QImageReader reader(&buffer);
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
    QTemporaryDir* folder = copiesFolder();
    if (!folder) {
        if (reason)
            *reason = QStringLiteral("Impossible de créer le dossier temporaire.");
        return QString();
    }
    const QString path = folder->filePath(safeFileName(document));
    QDir().mkpath(QFileInfo(path).path());
    if (!OutputFile::writeAll(path, content, reason))
        return QString();
    // Read only: a change made in the viewer is not taken for the stored document.
    QFile::setPermissions(path, QFile::ReadOwner);
    return path;
}

} // namespace DocumentFiles
