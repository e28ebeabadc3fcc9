// SPDX-License-Identifier: GPL-3.0-or-later
// Read-only opens that create no file beside the logbook.
#include "ReadOnlyUri.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A file whose header asks for the write-ahead log (both format bytes 2).
bool isWalFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArray("SQLite format 3\0", 16)) &&
           header.at(18) == 2 && header.at(19) == 2;
}

} // namespace

namespace ReadOnlyUri {

bool readsAsItStands(const QString& path) {
    return isWalFile(path) && !QFileInfo::exists(path + QStringLiteral("-wal"));
}

QString of(const QString& path) {
    // SQLite reads a file in write-ahead-log mode through its log and the log's index, and creates
    // both beside it even for a connection that only reads; they stay behind, since only a
    // connection that may write removes them, and in a folder this user cannot write the file
    // cannot be read at all. When there is no log, no connection of any program has the file open
    // in that mode and every committed row is in the file itself: it is then read as it stands,
    // creating nothing. The opens that read this way are short: a command of the tool, a merge's
    // source, a copy.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString uri = QStringLiteral("file:") +
                  QString::fromLatin1(QUrl::toPercentEncoding(absolute, QByteArrayLiteral("/"))) +
                  QStringLiteral("?mode=ro");
    if (readsAsItStands(absolute))
        uri += QStringLiteral("&immutable=1");
    return uri;
}

} // namespace ReadOnlyUri
