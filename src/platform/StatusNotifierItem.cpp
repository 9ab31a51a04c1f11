// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StatusNotifierItem.h"

#include "DBusMenuExporter.h"
#include "StatusNotifierItemAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QPointer>

// Puts a panel item and its menu on the bus and announces the item to the status notifier watcher.
// publish() takes a bus name, exports both objects and then follows the watcher, registering again
// whenever one appears. The setters may be called at any time, but they signal changes only once
// the item is published. m_published says that the objects are exported, m_registered that a
// watcher accepted the item; the second falls back to false when the watcher goes, while the first
// stays true.
Q_LOGGING_CATEGORY(lcPanelItem, "hourglide.panel")

namespace hourglide::platform {

StatusNotifierItem::StatusNotifierItem(const QString& id, const QString& title, QMenu* menu,
                                       const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_id(id), m_title(title), m_bus(bus), m_adaptor(new StatusNotifierItemAdaptor(this)),
      m_menu(new DBusMenuExporter(menu, this))
{
    // QtDBus has to know the custom types before it can marshal them, so they are registered ahead
    // of any publish().
    registerStatusNotifierTypes();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!m_published)
        return;
    m_bus.unregisterObject(itemPath);
    m_bus.unregisterService(m_serviceName);
}

bool StatusNotifierItem::isWatcherPresent(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(watcherService).value();
}

bool StatusNotifierItem::publish()
{
    // Without this a second call would take another bus name and set up a second service watcher.
    if (m_published)
        return true;
    if (!m_bus.isConnected())
        return false;
    // One process normally has one item; the counter keeps a second one (tests) from colliding.
    static int counter = 0;
    // In process 4120 the first name ends in 4120-1; a retry after a failure uses 4120-2, as the
    // counter rises before the outcome is known.
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++counter);
    if (!m_bus.registerService(m_serviceName)) {
        qCWarning(lcPanelItem) << "could not take the bus name" << m_serviceName;
        return false;
    }
    // The menu is exported only if the item's path was accepted, since the condition stops at the
    // first failure.
    if (!m_bus.registerObject(itemPath, this, QDBusConnection::ExportAdaptors) ||
        !m_menu->exportOn(m_bus, menuPath)) {
        qCWarning(lcPanelItem) << "could not export the panel item objects";
        m_bus.unregisterObject(itemPath);
        m_bus.unregisterService(m_serviceName);
        return false;
    }
    m_published = true;

    m_watcher = new QDBusServiceWatcher(
        watcherService, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        Q_EMIT watcherPresenceChanged(true);
        registerWithWatcher();
    });
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // The item keeps its name and objects, so it can register with the next watcher without
        // being published again.
        m_registered = false;
        Q_EMIT watcherPresenceChanged(false);
    });
    // Checked after the signals are connected, so a watcher that starts in between is not missed;
    // at worst the item registers twice.
    if (isWatcherPresent(m_bus))
        registerWithWatcher();
    // Also true when no watcher runs: the item is on the bus and waits for one.
    return true;
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(watcherService, watcherPath, watcherService,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Asynchronous, so a slow panel does not hold up the event loop.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [self = QPointer<StatusNotifierItem>(this)](QDBusPendingCallWatcher* watcher) {
                // Deleted later because this object is the sender of the signal being handled.
                watcher->deleteLater();
                if (!self)
                    return;
                const QDBusPendingReply<> reply = *watcher;
                if (reply.isError()) {
                    qCWarning(lcPanelItem) << "the panel did not take the item:" << reply.error().message();
                    // There is no retry here; the next attempt comes when a watcher registers on
                    // the bus.
                    return;
                }
                self->m_registered = true;
                Q_EMIT self->registered();
            });
}

void StatusNotifierItem::setTexts(const QString& label, const QString& guide, const QString& toolTipBody)
{
    // Both comparisons need the old members, so they come before the assignments. A new label
    // sends both signals, a new guide only the label signal, and a new body only the tooltip
    // signal.
    const bool labelChanged = label != m_label || guide != m_guide;
    const bool toolTipChanged = label != m_label || toolTipBody != m_toolTipBody;
    m_label = label;
    m_guide = guide;
    m_toolTipBody = toolTipBody;
    if (!m_published)
        return;
    if (labelChanged)
        Q_EMIT m_adaptor->XAyatanaNewLabel(m_label, m_guide);
    if (toolTipChanged)
        Q_EMIT m_adaptor->NewToolTip();
}

void StatusNotifierItem::setPassive(bool passive)
{
    const QString status = passive ? QStringLiteral("Passive") : QStringLiteral("Active");
    if (status == m_status)
        return;
    m_status = status;
    if (m_published)
        Q_EMIT m_adaptor->NewStatus(m_status);
}

void StatusNotifierItem::setIcon(const QString& name, const QString& themePath,
                                 const SniIconPixmapList& sizes)
{
    m_iconName = name;
    m_iconThemePath = themePath;
    m_icons = sizes;
    // Unlike the other setters this one does not compare with the old values, so each call on a
    // published item makes the panel read the icon again.
    if (m_published)
        Q_EMIT m_adaptor->NewIcon();
}

} // namespace hourglide::platform
