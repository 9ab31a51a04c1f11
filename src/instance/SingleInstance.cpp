// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcInstance, "hourglide.instance")

namespace hourglide::platform {

namespace {
constexpr int retryPauseMs = 50;
// A peer that says nothing useful within this time is dropped.
constexpr int peerTimeoutMs = 2000;
constexpr qint64 readLimit = 256;

QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Whether some live process holds the lock now (taking it for a moment to find out).
bool lockIsHeld(const QString& key)
{
    QLockFile probe(SingleInstance::lockPath(key));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::lockPath(const QString& key)
{
    return runtimeFolder() + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString SingleInstance::socketPath(const QString& key)
{
    return runtimeFolder() + QLatin1Char('/') + key + QStringLiteral(".socket");
}

SingleInstance::Role SingleInstance::becomePrimaryOrSend(InstanceMessage::Verb request, int timeoutMs)
{
    if (runtimeFolder().isEmpty() || !QDir().mkpath(runtimeFolder()))
        return Role::Failed;
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        auto lock = std::make_unique<QLockFile>(lockPath(m_key));
        // Never stale by age: a long-running instance keeps its lock; a dead one is detected by pid.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return listen() ? Role::Primary : Role::Failed;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return Role::Failed;
        // The holder may still be starting: its socket appears a moment after its lock.
        if (sendOnce(m_key, request, peerTimeoutMs) == Attempt::Delivered)
            return Role::Delivered;
        if (deadline.hasExpired())
            return Role::Failed;
        QThread::msleep(retryPauseMs);
    }
}

bool SingleInstance::send(const QString& key, InstanceMessage::Verb request, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        switch (sendOnce(key, request, peerTimeoutMs)) {
        case Attempt::Delivered:
            return true;
        case Attempt::Failed:
            return false;
        case Attempt::NoListener:
            break;
        }
        if (!lockIsHeld(key) || deadline.hasExpired())
            return false;
        QThread::msleep(retryPauseMs);
    }
}

SingleInstance::Attempt SingleInstance::sendOnce(const QString& key, InstanceMessage::Verb request,
                                                 int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(key));
    if (!socket.waitForConnected(timeoutMs))
        return Attempt::NoListener;
    socket.write(InstanceMessage(request).encode());
    if (!socket.waitForBytesWritten(timeoutMs))
        return Attempt::Failed;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        bool malformed = false;
        if (const std::optional<InstanceMessage> answer = InstanceMessage::read(&socket, &malformed))
            return answer->verb() == InstanceMessage::Verb::Acknowledge ? Attempt::Delivered
                                                                        : Attempt::Failed;
        if (malformed || socket.state() != QLocalSocket::ConnectedState)
            return Attempt::Failed;
        socket.waitForReadyRead(int(deadline.remainingTime()));
    }
    return Attempt::Failed;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left here belongs to a process that is gone.
    QLocalServer::removeServer(socketPath(m_key));
    if (!m_server->listen(socketPath(m_key))) {
        qCWarning(lcInstance) << "cannot listen on" << socketPath(m_key) << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
}

void SingleInstance::serve()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A request is a few bytes: a peer cannot make us hold more than this while we look at it.
        socket->setReadBufferSize(readLimit);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(peerTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            bool malformed = false;
            const std::optional<InstanceMessage> message = InstanceMessage::read(socket, &malformed);
            if (malformed) {
                socket->abort();
                return;
            }
            if (!message || message->verb() == InstanceMessage::Verb::Acknowledge)
                return;
            // Answer first: a quit request ends this process soon after the slot runs.
            socket->write(InstanceMessage(InstanceMessage::Verb::Acknowledge).encode());
            socket->flush();
            Q_EMIT received(message->verb());
            socket->disconnectFromServer();
        });
    }
}

} // namespace hourglide::platform
