// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "BusCall.h"
#include <QDBusArgument>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A status applet of xapp's for tests, on a connection of its own as Cinnamon's is: it owns a name
// org.x.StatusIconMonitor.*, calls a status icon as the applet does, and records the icon's
// PropertiesChanged signals.
class TestStatusApplet final : public QObject {
    Q_OBJECT
public:
    static inline const QString iconInterface = QStringLiteral("org.x.StatusIcon");
    static inline const QString iconPath = QStringLiteral("/org/x/StatusIcon/Icon");

    explicit TestStatusApplet(const QString& connectionName = QStringLiteral("test-status-applet"),
                              const QString& monitorName = QStringLiteral("org.x.StatusIconMonitor.test_0"))
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
          m_connectionName(connectionName), m_monitorName(monitorName)
    {
        // QtDBus delivers bus signals only to a slot named by its signature.
        m_bus.connect(QString(), iconPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this, SLOT(record(QDBusMessage)));
    }
    ~TestStatusApplet() override
    {
        stop();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool start() { return m_bus.registerService(m_monitorName); }
    void stop() { m_bus.unregisterService(m_monitorName); }
    QDBusConnection bus() const { return m_bus; }

    // Calls a method and waits for the answer, so that an icon in this same process can answer.
    QDBusMessage call(const QDBusMessage& message, int timeoutMs = 5000)
    {
        return hourglide::test::callAndWait(m_bus, message, timeoutMs);
    }
    QDBusMessage callIcon(const QString& service, const QString& member, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, iconPath, iconInterface, member);
        message.setArguments(arguments);
        return call(message);
    }
    // A press and a release of one button at a point, as the applet sends a click (time 0, a top
    // panel: GTK_POS_TOP).
    void click(const QString& service, int x, int y, uint button)
    {
        callIcon(service, QStringLiteral("ButtonPress"), {x, y, button, 0U, 2});
        callIcon(service, QStringLiteral("ButtonRelease"), {x, y, button, 0U, 2});
    }
    QVariant property(const QString& service, const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, iconPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << iconInterface << name;
        const QDBusMessage reply = call(get);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Every property change the icon announced, in order.
    QList<QVariantMap> changes;

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void record(const QDBusMessage& message)
    {
        if (message.arguments().value(0).toString() != iconInterface)
            return;
        changes.append(qdbus_cast<QVariantMap>(message.arguments().value(1)));
        Q_EMIT changed();
    }

private:
    QDBusConnection m_bus;
    QString m_connectionName;
    QString m_monitorName;
};
