// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "BusCall.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

// A StatusNotifierWatcher for tests, on a connection of its own (as a panel would be): it records
// every item registration and can leave and come back, as a restarting panel does.
class TestWatcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    static inline const QString serviceName = QStringLiteral("org.kde.StatusNotifierWatcher");

    struct Registration {
        QString service; // as the item passed it
        QString sender;  // the unique name that called
    };

    explicit TestWatcher(const QString& connectionName = QStringLiteral("test-watcher"))
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
          m_connectionName(connectionName)
    {
        m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    }
    ~TestWatcher() override
    {
        stop();
        m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool start() { return m_bus.registerService(serviceName); }
    void stop() { m_bus.unregisterService(serviceName); }

    QDBusConnection bus() const { return m_bus; }
    const QList<Registration>& registrations() const { return m_registrations; }
    QStringList registeredItems() const
    {
        QStringList items;
        for (const Registration& registration : m_registrations)
            items.append(registration.service);
        return items;
    }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

    // Calls a method and waits for the answer, so an item in this same process can answer.
    QDBusMessage call(const QDBusMessage& message, int timeoutMs = 5000)
    {
        return hourglide::test::callAndWait(m_bus, message, timeoutMs);
    }

    // Waits with the event loop running until `count` registrations have arrived; wakes on the
    // registration itself rather than polling.
    bool waitForRegistrations(int count, int timeoutMs = 5000)
    {
        QSignalSpy spy(this, &TestWatcher::registered);
        const QDeadlineTimer deadline(timeoutMs);
        while (m_registrations.size() < count) {
            const qint64 remaining = deadline.remainingTime();
            if (remaining <= 0 || !spy.wait(int(remaining)))
                break;
        }
        return m_registrations.size() >= count;
    }

    QDBusMessage getProperty(const QString& service, const QString& path, const QString& interface,
                             const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << interface << name;
        return call(get);
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service)
    {
        m_registrations.append({service, message().service()});
        Q_EMIT registered(service);
    }
    void RegisterStatusNotifierHost(const QString& service) { Q_UNUSED(service); }

Q_SIGNALS:
    // Not exported: for the test only.
    void registered(const QString& service);

private:
    QDBusConnection m_bus;
    QString m_connectionName;
    QList<Registration> m_registrations;
};

// Records D-Bus signals by member name. QtDBus delivers bus signals only to a slot named by its
// signature, so this is the one place that names a slot as text.
class SignalRecorder final : public QObject {
    Q_OBJECT
public:
    bool listen(QDBusConnection bus, const QString& path, const QString& interface, const QString& member)
    {
        return bus.connect(QString(), path, interface, member, this, SLOT(record(QDBusMessage)));
    }
    int count(const QString& member) const
    {
        int n = 0;
        for (const QDBusMessage& message : messages)
            n += message.member() == member ? 1 : 0;
        return n;
    }
    QList<QDBusMessage> messages;

public Q_SLOTS:
    void record(const QDBusMessage& message) { messages.append(message); }
};
