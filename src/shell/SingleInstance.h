// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy of the program per account, and the call that brings it to the front.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy per account: the first start takes a lock and listens on a local socket;
// a later start finds the lock taken, tells the first one, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key names the lock and the socket; the default is per account.
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first copy (and now listens for later ones).
    // False when another copy runs; that copy has been told.
    bool start();

    static QString defaultKey();

Q_SIGNALS:
    // Another copy of the program was started.
    void otherInstance();

private:
    bool notifyRunning();

    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
