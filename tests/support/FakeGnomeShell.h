// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// GNOME Shell's extensions interface (org.gnome.Shell.Extensions at /org/gnome/Shell) as a test
// stands in for it, on a connection of its own that owns org.gnome.Shell. Its extensions are what
// the test puts in `states` (GNOME Shell 43's numbers: 1 enabled, 2 disabled, 6 loaded but never
// enabled, 3 error, 4 out of date). Like the real shell, EnableExtension of an installed extension
// answers true and turns it on, unless the user's extensions are switched off; onEnabled then runs
// (where the real extension would start its watcher).
class FakeGnomeShell final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.Extensions")
    Q_PROPERTY(bool UserExtensionsEnabled READ userExtensionsEnabled WRITE setUserExtensionsEnabled)
    Q_PROPERTY(QString ShellVersion READ shellVersion)

public:
    static inline const QString serviceName = QStringLiteral("org.gnome.Shell");
    static inline const QString debianID = QStringLiteral("ubuntu-appindicators@ubuntu.com");
    static inline const QString upstreamID = QStringLiteral("appindicatorsupport@rgcjonas.gmail.com");

    // How GetExtensionInfo answers: as the shell does, or as a broken or hostile one.
    enum class Answers { AsTheShell, WrongType, Errors };

    QMap<QString, double> states;
    QString error;
    bool userExtensions = true;
    bool enableAnswers = true;
    Answers answers = Answers::AsTheShell;
    std::function<void()> onEnabled;
    // Every call, in order ("EnableExtension ubuntu-...", "UserExtensionsEnabled true").
    QStringList calls;

    explicit FakeGnomeShell(const QString& connectionName = QStringLiteral("fake-gnome-shell"))
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
          m_connectionName(connectionName)
    {
        m_bus.registerObject(QStringLiteral("/org/gnome/Shell"), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                 QDBusConnection::ExportAllProperties);
    }
    ~FakeGnomeShell() override
    {
        stop();
        m_bus.unregisterObject(QStringLiteral("/org/gnome/Shell"));
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool start() { return m_bus.registerService(serviceName); }
    void stop() { m_bus.unregisterService(serviceName); }

    bool userExtensionsEnabled() const { return userExtensions; }
    void setUserExtensionsEnabled(bool enabled)
    {
        calls.append(QStringLiteral("UserExtensionsEnabled %1").arg(enabled ? u"true" : u"false"));
        userExtensions = enabled;
    }
    QString shellVersion() const { return QStringLiteral("43.9"); }

    // Changes an extension's state as the user would elsewhere (in GNOME's Extensions app).
    void setState(const QString& id, double state)
    {
        states.insert(id, state);
        Q_EMIT ExtensionStateChanged(id, info(id));
    }

public Q_SLOTS:
    QVariantMap GetExtensionInfo(const QString& id)
    {
        calls.append(QStringLiteral("GetExtensionInfo ") + id);
        if (answers == Answers::WrongType) {
            setDelayedReply(true);
            connection().send(message().createReply(QVariant(QStringLiteral("not a map"))));
            return {};
        }
        if (answers == Answers::Errors) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("the shell is busy"));
            return {};
        }
        return info(id);
    }

    bool EnableExtension(const QString& id)
    {
        calls.append(QStringLiteral("EnableExtension ") + id);
        if (!enableAnswers || !states.contains(id))
            return false;
        if (userExtensions) {
            setState(id, 1);
            if (onEnabled)
                onEnabled();
        }
        return true;
    }

Q_SIGNALS:
    void ExtensionStateChanged(const QString& id, const QVariantMap& info);

private:
    QVariantMap info(const QString& id) const
    {
        if (!states.contains(id))
            return {};
        return {{QStringLiteral("uuid"), id},
                {QStringLiteral("name"), QStringLiteral("AppIndicator and KStatusNotifierItem Support")},
                {QStringLiteral("state"), states.value(id)},
                {QStringLiteral("error"), error},
                {QStringLiteral("canChange"), true}};
    }

    QDBusConnection m_bus;
    QString m_connectionName;
};
