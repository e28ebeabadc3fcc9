// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy of the program per account: a lock file and a local socket.
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kHello("carnetir:show\n");
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey() {
    // Per account: the home folder tells accounts apart on one machine.
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("carnetir-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::start() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(key_ + QStringLiteral(".lock")));
    // Never stale by age: only a lock whose holder is no longer running is taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (notifyRunning())
            return false;
        // The holder does not answer: it is gone or hung. Take the lock over if we can.
        lock_->removeStaleLockFile();
        if (!lock_->tryLock(0))
            return !notifyRunning();
    }
    QLocalServer::removeServer(key_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The socket is done with before anyone hears of the other copy: what follows
                // may open a modal box, whose event loop deletes the disconnected socket.
                const bool hello = socket->readAll().startsWith(kHello.trimmed());
                socket->disconnectFromServer();
                if (hello)
                    QMetaObject::invokeMethod(this, &SingleInstance::otherInstance, Qt::QueuedConnection);
            });
        }
    });
    server_->listen(key_);
    return true;
}

bool SingleInstance::notifyRunning() {
    // The first copy may still be starting: try for a moment.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(key_);
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kHello);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.waitForDisconnected(kConnectTimeoutMs);
            return true;
        }
        QThread::msleep(200);
    }
    return false;
}
