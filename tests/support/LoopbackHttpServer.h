// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

// An HTTP/1.1 server on 127.0.0.1 that answers each request with the next scripted behaviour (the
// last one repeats) and records the request heads it received.
class LoopbackHttpServer final {
public:
    struct Behaviour {
        QByteArray response; // written as it stands; empty = never answer
        int delayMs = 0;     // before writing
        bool close = true;   // close the connection after writing
        int trickleMs = 0;   // then, if set, one more byte at this interval and never close
        bool held = false;   // written only when release() is called, instead of after delayMs
    };

    LoopbackHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool isListening() const { return m_server.isListening(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }
    void stop() { m_server.close(); }

    static QByteArray httpResponse(int status, const QByteArray& body,
                                   const QByteArray& contentType = "application/json; charset=utf-8")
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType +
               "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }

    void setBehaviours(QList<Behaviour> behaviours) { m_behaviours = std::move(behaviours); }
    void reply(int status, const QByteArray& body, const QByteArray& contentType = "application/json")
    {
        setBehaviours({{httpResponse(status, body, contentType)}});
    }
    void hang() { setBehaviours({{QByteArray(), 0, false}}); }
    // Answers the requests whose behaviour is held, in the order they came.
    void release()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto& [socket, behaviour] : held) {
            if (socket)
                write(socket, behaviour);
        }
    }

    QList<QByteArray> requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0 || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                requests.append(buffer->left(end));
                respond(socket, next());
            });
        }
    }

    Behaviour next()
    {
        if (m_behaviours.isEmpty())
            return {httpResponse(404, "{}")};
        return m_behaviours.size() > 1 ? m_behaviours.takeFirst() : m_behaviours.constFirst();
    }

    void respond(QTcpSocket* socket, const Behaviour& behaviour)
    {
        if (behaviour.response.isEmpty())
            return;
        if (behaviour.held) {
            m_held.append({socket, behaviour});
            return;
        }
        QTimer::singleShot(behaviour.delayMs, socket, [socket = QPointer<QTcpSocket>(socket), behaviour] {
            if (socket)
                write(socket, behaviour);
        });
    }

    static void write(QTcpSocket* socket, const Behaviour& behaviour)
    {
        socket->write(behaviour.response);
        if (behaviour.trickleMs > 0) {
            auto* trickle = new QTimer(socket);
            QObject::connect(trickle, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            trickle->start(behaviour.trickleMs);
            return;
        }
        if (behaviour.close)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Behaviour> m_behaviours;
    QList<std::pair<QPointer<QTcpSocket>, Behaviour>> m_held;
};
