// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LabelPlace.h"

#include "DesktopHosts.h"
#include "HostRules.h"

#include <QDBusServiceWatcher>
#include <QGuiApplication>

namespace hourglide::platform {

// Tracks which desktop host the session has and combines it with the tray extension's state to
// answer the label questions. The host is detected at construction, when the extension changes
// state, and when the watcher service appears or vanishes. The accessors work from the current
// host and state at each call, so a listener reads them again after changed().
LabelPlace::LabelPlace(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_extension(bus)
{
    connect(&m_extension, &AppIndicatorExtension::stateChanged, this, [this] {
        // The extension's watcher may be up by now.
        detectHost();
        // Sent even when the host stays the same, since the hint and the offer also depend on the
        // extension's state.
        Q_EMIT changed();
    });
    if (m_bus.isConnected()) {
        m_watcher = new QDBusServiceWatcher(
            hosts::watcherService, m_bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        const auto follow = [this] {
            const hosts::DesktopHost* before = m_host;
            detectHost();
            // Hosts are compared by address, so a service restart that leads to the same host
            // stays silent.
            if (m_host != before)
                Q_EMIT changed();
        };
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, follow);
        connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, follow);
    }
    detectHost();
}

void LabelPlace::detectHost()
{
    hosts::SessionFacts session = hosts::SessionFacts::ofThisProcess(QGuiApplication::platformName());
    session.readBus(m_bus);
    // Only the address is kept, so the host returned must outlive this object.
    m_host = &hosts::detectHost(session);
}

const hosts::DesktopHost& LabelPlace::host() const
{
    return m_host ? *m_host : hosts::otherHost();
}

QString LabelPlace::hint() const
{
    return hosts::labelHint(host(), m_extension.state());
}

bool LabelPlace::offersTurningOn() const
{
    return hosts::offersTrayExtension(host(), m_extension.state());
}

bool LabelPlace::lacksTray() const
{
    const hosts::TrayExtension state = m_extension.state();
    // An unknown state does not count as lacking a tray.
    return host().trayFromExtension && state != hosts::TrayExtension::On &&
           state != hosts::TrayExtension::Unknown;
}

QString LabelPlace::error() const
{
    // Extension errors are withheld on hosts whose tray does not come from it.
    return host().trayFromExtension ? m_extension.error() : QString();
}

bool LabelPlace::isTurningOn() const
{
    return m_extension.isTurningOn();
}

void LabelPlace::turnOn()
{
    m_extension.turnOn();
}

} // namespace hourglide::platform
