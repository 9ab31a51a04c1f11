// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppIndicatorExtension.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <memory>
#include <utility>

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

// The answers of one reading, gathered as they come.
struct Reading {
    int pending = 0;
    bool failed = false;
    bool userExtensionsEnabled = true;
    QList<std::pair<QString, QVariantMap>> infos;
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
    m_readSoon.setSingleShot(true);
    m_readSoon.setInterval(0);
    connect(&m_readSoon, &QTimer::timeout, this, &AppIndicatorExtension::read);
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
    read();
}

void AppIndicatorExtension::refresh()
{
    // A burst of the shell's signals is one reading.
    if (!m_readSoon.isActive())
        m_readSoon.start();
}

void AppIndicatorExtension::read()
{
    const quint64 generation = ++m_generation;
    QDBusConnectionInterface* daemon = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!daemon || !daemon->isServiceRegistered(shellService).value()) {
        settle(TrayExtension::Unknown, {}, {});
        return;
    }
    // The switch for the user's extensions and each id's information, asked at once; the reading is
    // done when the last answer is in, and every answer is checked before it is used.
    auto reading = std::make_shared<Reading>();
    const auto answered = [this, generation, reading] {
        if (--reading->pending > 0 || generation != m_generation)
            return;
        if (reading->failed) {
            // No answer from the shell tells nothing of the extension.
            settle(TrayExtension::Unknown, {}, {});
            return;
        }
        m_userExtensionsEnabled = reading->userExtensionsEnabled;
        TrayExtension best = TrayExtension::Unknown;
        QString bestID;
        QString error;
        for (const auto& [id, info] : std::as_const(reading->infos)) {
            const TrayExtension state = hosts::trayExtensionState(info, reading->userExtensionsEnabled);
            if (rank(state) > rank(best)) {
                best = state;
                bestID = id;
                error = state == TrayExtension::Broken ? hosts::trayExtensionError(info) : QString();
            }
        }
        settle(best, bestID, error);
    };

    const QStringList& ids = hosts::appIndicatorExtensionIDs();
    reading->pending = static_cast<int>(ids.size()) + 1;
    auto* switchCall =
        new QDBusPendingCallWatcher(m_bus.asyncCall(shellCall(propertiesInterface, QStringLiteral("Get"),
                                                              {extensionsInterface, userExtensionsProperty}),
                                                    callTimeoutMs),
                                    this);
    connect(switchCall, &QDBusPendingCallWatcher::finished, this,
            [reading, answered](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // A shell without the switch runs the user's extensions.
                const QVariant value = reply.isError() ? QVariant() : reply.value().variant();
                reading->userExtensionsEnabled = value.typeId() != QMetaType::Bool || value.toBool();
                answered();
            });
    for (const QString& id : ids) {
        auto* infoCall = new QDBusPendingCallWatcher(
            m_bus.asyncCall(shellCall(extensionsInterface, QStringLiteral("GetExtensionInfo"), {id}),
                            callTimeoutMs),
            this);
        connect(infoCall, &QDBusPendingCallWatcher::finished, this,
                [reading, answered, id](QDBusPendingCallWatcher* call) {
                    call->deleteLater();
                    const QDBusPendingReply<QVariantMap> reply = *call;
                    if (reply.isError())
                        reading->failed = true;
                    else
                        reading->infos.append({id, reply.value()});
                    answered();
                });
    }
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
