// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppIndicatorExtension.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

#include <memory>

namespace hourglide::platform {

namespace {
const QString shellPath = QStringLiteral("/org/gnome/Shell");
const QString extensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString userExtensionsProperty = QStringLiteral("UserExtensionsEnabled");
// The shell answers at once when it answers at all; one that hangs must not hold the page up.
constexpr int callTimeoutMs = 5000;

using hosts::TrayExtension;

// Of the ids the extension goes by, the one in the most useful state counts.
int rank(TrayExtension state)
{
    switch (state) {
    case TrayExtension::On:
        return 4;
    case TrayExtension::Off:
        return 3;
    case TrayExtension::Broken:
        return 2;
    case TrayExtension::Missing:
        return 1;
    case TrayExtension::Unknown:
        break;
    }
    return 0;
}

// The answers of one refresh, gathered as they come.
struct Reading {
    quint64 generation = 0;
    bool userExtensionsEnabled = true;
    qsizetype next = 0;
    TrayExtension best = TrayExtension::Unknown;
    QString bestID;
    QString error;
};

QDBusMessage shellCall(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(AppIndicatorExtension::shellService, shellPath, interface, method);
    call.setArguments(arguments);
    return call;
}
} // namespace

AppIndicatorExtension::AppIndicatorExtension(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_shell = new QDBusServiceWatcher(
        shellService, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_shell, &QDBusServiceWatcher::serviceRegistered, this, &AppIndicatorExtension::refresh);
    connect(m_shell, &QDBusServiceWatcher::serviceUnregistered, this, &AppIndicatorExtension::refresh);
    // Any extension's change, and the switch for all of the user's: asking again is simpler and no
    // slower than reading the signal's own map, and goes through the same checks.
    m_bus.connect(shellService, shellPath, extensionsInterface, QStringLiteral("ExtensionStateChanged"), this,
                  SLOT(refresh()));
    m_bus.connect(shellService, shellPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                  {extensionsInterface}, {}, this, SLOT(refresh()));
    refresh();
}

void AppIndicatorExtension::refresh()
{
    const quint64 generation = ++m_generation;
    QDBusConnectionInterface* daemon = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!daemon || !daemon->isServiceRegistered(shellService).value()) {
        settle(TrayExtension::Unknown, {}, {});
        return;
    }
    auto reading = std::make_shared<Reading>();
    reading->generation = generation;
    const QPointer<AppIndicatorExtension> self(this);

    // One id after the other, then the result; each answer is checked before it is used.
    auto askNext = std::make_shared<std::function<void()>>();
    *askNext = [self, reading, askNext] {
        if (!self || reading->generation != self->m_generation)
            return;
        const QStringList& ids = hosts::appIndicatorExtensionIDs();
        if (reading->next >= ids.size()) {
            self->m_userExtensionsEnabled = reading->userExtensionsEnabled;
            self->settle(reading->best, reading->bestID, reading->error);
            *askNext = nullptr; // breaks the cycle of the function holding itself
            return;
        }
        const QString& id = ids.at(reading->next++);
        auto* watcher = new QDBusPendingCallWatcher(
            self->m_bus.asyncCall(shellCall(extensionsInterface, QStringLiteral("GetExtensionInfo"), {id}),
                                  callTimeoutMs),
            self);
        connect(watcher, &QDBusPendingCallWatcher::finished, self, [self, reading, askNext, id](auto* call) {
            call->deleteLater();
            if (!self || reading->generation != self->m_generation)
                return;
            const QDBusPendingReply<QVariantMap> reply = *call;
            if (reply.isError()) {
                // No answer from the shell tells nothing of the extension.
                self->settle(TrayExtension::Unknown, {}, {});
                *askNext = nullptr;
                return;
            }
            const TrayExtension state =
                hosts::trayExtensionState(reply.value(), reading->userExtensionsEnabled);
            if (rank(state) > rank(reading->best)) {
                reading->best = state;
                reading->bestID = id;
                reading->error =
                    state == TrayExtension::Broken ? hosts::trayExtensionError(reply.value()) : QString();
            }
            (*askNext)();
        });
    };

    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(shellCall(propertiesInterface, QStringLiteral("Get"),
                                                              {extensionsInterface, userExtensionsProperty}),
                                                    callTimeoutMs),
                                    this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [reading, askNext](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // A shell without the switch runs the user's extensions.
                const QVariant value = reply.isError() ? QVariant() : reply.value().variant();
                reading->userExtensionsEnabled = value.typeId() != QMetaType::Bool || value.toBool();
                (*askNext)();
            });
}

void AppIndicatorExtension::settle(TrayExtension state, const QString& extensionID, const QString& error)
{
    // While the request waits, a reading of "off" is the state before it.
    const bool turningOn = m_turningOn && state == TrayExtension::Off;
    if (state == m_state && extensionID == m_extensionID && error == m_shellError && turningOn == m_turningOn)
        return;
    m_state = state;
    m_extensionID = extensionID;
    m_shellError = error;
    m_turningOn = turningOn;
    if (state == TrayExtension::On)
        m_failure.clear();
    Q_EMIT stateChanged();
}

void AppIndicatorExtension::turnOn()
{
    if (m_state != TrayExtension::Off || m_turningOn || m_extensionID.isEmpty())
        return;
    m_turningOn = true;
    m_failure.clear();
    Q_EMIT stateChanged();
    if (m_userExtensionsEnabled) {
        enable();
        return;
    }
    // The shell runs none of the user's extensions: the switch for all of them first, as GNOME's
    // Extensions app has it.
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(shellCall(propertiesInterface, QStringLiteral("Set"),
                                                              {extensionsInterface, userExtensionsProperty,
                                                               QVariant::fromValue(QDBusVariant(true))}),
                                                    callTimeoutMs),
                                    this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<> reply = *call;
        if (reply.isError()) {
            failed(QStringLiteral("GNOME Shell did not turn on your extensions."));
            return;
        }
        m_userExtensionsEnabled = true;
        enable();
    });
}

void AppIndicatorExtension::enable()
{
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(shellCall(extensionsInterface, QStringLiteral("EnableExtension"), {m_extensionID}),
                        callTimeoutMs),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        if (reply.isError() || !reply.value()) {
            failed(QStringLiteral("GNOME Shell did not turn the extension on."));
            return;
        }
        m_turningOn = false;
        // The state signal may come before this answer, or after it.
        refresh();
    });
}

void AppIndicatorExtension::failed(const QString& error)
{
    m_turningOn = false;
    m_failure = error;
    Q_EMIT stateChanged();
    refresh();
}

} // namespace hourglide::platform
