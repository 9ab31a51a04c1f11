// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "InstanceMessage.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace hourglide::platform {

// One running panel app per user. The first process takes a lock file in the user's runtime folder
// and listens on a local socket beside it that only the user can reach; later processes find it
// there and send it an InstanceMessage.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,   // this process holds the lock and listens
        Delivered, // another process runs and has carried out the request
        Failed,    // neither: the runtime folder is unusable or the holder does not answer
    };

    // key: names the lock and the socket (the application id).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary instance, or else hands request to the one that is; waits up to timeoutMs
    // for a process that holds the lock but is not listening yet (two started at the same moment).
    Role becomePrimaryOrSend(InstanceMessage::Verb request, int timeoutMs = 3000);

    // Sends request to the running instance and waits for its answer. False when none runs.
    static bool send(const QString& key, InstanceMessage::Verb request, int timeoutMs = 3000);

    static QString lockPath(const QString& key);
    static QString socketPath(const QString& key);

Q_SIGNALS:
    // Carried out by the receiver; the answer goes back once the slot returns.
    void received(hourglide::platform::InstanceMessage::Verb verb);

private:
    enum class Attempt { Delivered, NoListener, Failed };
    static Attempt sendOnce(const QString& key, InstanceMessage::Verb request, int timeoutMs);
    bool listen();
    void serve();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace hourglide::platform
