// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StatusIcon.h"

#include "DBusObjectManager.h"
#include "StatusIconAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLoggingCategory>

// Offers a panel icon over D-Bus while at least one status applet is known. start() subscribes to
// name changes and lists the names already taken; both fill m_monitors, and follow() exports the
// icon or leaves the bus accordingly. The setters keep their values off the bus too, so an applet
// that comes later reads the current ones through the adaptor or the object manager. Clicks travel
// the other way, from the adaptor through a matched press and release to a signal. The log
// category is defined in StatusNotifierItem.cpp.
Q_DECLARE_LOGGING_CATEGORY(lcPanelItem)

namespace hourglide::platform {

namespace {
const QString busDaemon = QStringLiteral("org.freedesktop.DBus");

bool isMonitorName(const QString& name)
{
    return name.startsWith(StatusIcon::monitorPrefix);
}
} // namespace

StatusIcon::StatusIcon(const QString& name, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_name(name), m_bus(bus), m_adaptor(new StatusIconAdaptor(this)),
      m_manager(new QObject(this))
{
    new DBusObjectManager(m_manager, [this] {
        DBusManagedObjects objects;
        // The list is empty while the icon is off the bus. The members are read when the callback
        // runs, so a reply carries current values.
        if (!m_exported)
            return objects;
        // These entries repeat what the adaptor's properties return; a property changed in one
        // place needs the same change in the other.
        objects.insert(QDBusObjectPath(iconPath), {{interfaceName,
                                                    {{QStringLiteral("Name"), m_name},
                                                     {QStringLiteral("IconName"), m_iconName},
                                                     {QStringLiteral("TooltipText"), tooltipMarkup()},
                                                     {QStringLiteral("Label"), m_label},
                                                     {QStringLiteral("Visible"), true},
                                                     {QStringLiteral("IconSize"), m_iconSize},
                                                     {QStringLiteral("PrimaryMenuIsOpen"), false},
                                                     {QStringLiteral("SecondaryMenuIsOpen"), m_menuOpen},
                                                     {QStringLiteral("Metadata"), QString()}}}});
        return objects;
    });
}

StatusIcon::~StatusIcon()
{
    leaveBus();
}

void StatusIcon::start()
{
    // Without a bus m_started stays false, so this flag does not block a later call.
    if (m_started || !m_bus.isConnected() || !m_bus.interface())
        return;
    m_started = true;
    // Subscribed before the names are listed, so that no applet that starts in between is missed.
    m_bus.connect(busDaemon, QStringLiteral("/org/freedesktop/DBus"), busDaemon,
                  QStringLiteral("NameOwnerChanged"), this,
                  SLOT(nameOwnerChanged(QString, QString, QString)));
    QDBusConnectionInterface* daemon = m_bus.interface();
    const QStringList names = daemon->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!isMonitorName(name))
            continue;
        // The name may have gone since the list was made; its owner is then empty and it is left
        // out. An applet also reported by the signal still takes one entry, as the hash is keyed
        // by name.
        const QString owner = daemon->serviceOwner(name).value();
        if (!owner.isEmpty())
            m_monitors.insert(name, owner);
    }
    follow();
}

void StatusIcon::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner)
{
    Q_UNUSED(oldOwner);
    if (!isMonitorName(name))
        return;
    // An empty new owner means the name was given up. A name that moves to another connection has
    // its owner overwritten, since clicks are checked against these values.
    if (newOwner.isEmpty())
        m_monitors.remove(name);
    else
        m_monitors.insert(name, newOwner);
    follow();
}

// Does nothing when the icon is exported and an applet remains. After a failed export m_exported
// is still false, so the next applet name change tries again.
void StatusIcon::follow()
{
    if (m_monitors.isEmpty())
        leaveBus();
    else if (!m_exported)
        exportOnBus();
}

bool StatusIcon::exportOnBus()
{
    // One process normally has one icon; the counter keeps a second one (tests) from colliding.
    static int counter = 0;
    // In process 4120 the first name ends in PID-4120-1. The counter rises on each attempt, so
    // leaving and coming back gives PID-4120-2.
    const QString service =
        QStringLiteral("org.x.StatusIcon.PID-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    // The objects first: an applet reads them as soon as the name appears.
    if (!m_bus.registerObject(iconPath, this, QDBusConnection::ExportAdaptors) ||
        !m_bus.registerObject(managerPath, m_manager, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcPanelItem) << "could not export the status icon objects";
        // Either registration may be the one that failed, so both paths are cleared.
        m_bus.unregisterObject(iconPath);
        m_bus.unregisterObject(managerPath);
        return false;
    }
    // Set before the name is taken: an applet that queries the object manager as soon as the name
    // appears would otherwise get an empty list. Undone if the name is refused.
    m_exported = true;
    if (!m_bus.registerService(service)) {
        qCWarning(lcPanelItem) << "could not take the bus name" << service;
        m_exported = false;
        m_bus.unregisterObject(iconPath);
        m_bus.unregisterObject(managerPath);
        return false;
    }
    m_serviceName = service;
    Q_EMIT exportedChanged(true);
    return true;
}

void StatusIcon::leaveBus()
{
    if (!m_exported)
        return;
    m_exported = false;
    // Sent while the name and objects are still registered, so applets hear of the removal from an
    // object they can still identify.
    if (auto* manager = m_manager->findChild<DBusObjectManager*>())
        Q_EMIT manager->InterfacesRemoved(QDBusObjectPath(iconPath), {interfaceName});
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(iconPath);
    m_bus.unregisterObject(managerPath);
    m_serviceName.clear();
    // A press left without its release must not pair with a release after the next export.
    m_pressedBy.clear();
    m_pressedButton = 0;
    Q_EMIT exportedChanged(false);
}

QString StatusIcon::tooltipMarkup() const
{
    return m_toolTip.toHtmlEscaped();
}

void StatusIcon::setTexts(const QString& label, const QString& toolTip)
{
    QVariantMap changed;
    if (label != m_label)
        changed.insert(QStringLiteral("Label"), label);
    // Compared as plain text but sent escaped, to match what tooltipMarkup() returns to a reader.
    if (toolTip != m_toolTip)
        changed.insert(QStringLiteral("TooltipText"), toolTip.toHtmlEscaped());
    m_label = label;
    m_toolTip = toolTip;
    propertiesChanged(changed);
}

void StatusIcon::setIconName(const QString& iconName)
{
    if (iconName == m_iconName)
        return;
    m_iconName = iconName;
    propertiesChanged({{QStringLiteral("IconName"), iconName}});
}

void StatusIcon::setMenuOpen(bool open)
{
    if (open == m_menuOpen)
        return;
    m_menuOpen = open;
    propertiesChanged({{QStringLiteral("SecondaryMenuIsOpen"), open}});
}

void StatusIcon::setIconSize(int size)
{
    // Kept only for reading back; no PropertiesChanged goes out for it.
    m_iconSize = size;
}

// The sender is a connection's unique name, such as ":1.42", which is why m_monitors keeps owners
// beside the applet names. A direct call from the program gives an empty string, which both button
// handlers turn down.
QString StatusIcon::caller() const
{
    return calledFromDBus() ? message().service() : QString();
}

void StatusIcon::buttonPressed(const QPoint& at, uint button)
{
    Q_UNUSED(at);
    // Anyone on the bus may call; only the applets draw the icon and know where it is.
    const QString sender = caller();
    if (sender.isEmpty() || !m_monitors.values().contains(sender))
        return;
    // A new press replaces an unfinished one: press 1, press 3, release 1 emits nothing, and
    // release 3 then asks for the context menu.
    m_pressedBy = sender;
    m_pressedButton = button;
}

void StatusIcon::buttonReleased(const QPoint& at, uint button)
{
    const QString sender = caller();
    if (sender.isEmpty() || sender != m_pressedBy || button != m_pressedButton)
        return;
    // Cleared before the signal, so a second release without a press is ignored.
    m_pressedBy.clear();
    m_pressedButton = 0;
    // On the release, as a menu opens: the applet holds the pointer until then.
    switch (button) {
    case 1:
        Q_EMIT activated(at);
        break;
    case 2:
        Q_EMIT secondaryActivated(at);
        break;
    case 3:
        Q_EMIT contextMenuRequested(at);
        break;
    default:
        break;
    }
}

void StatusIcon::propertiesChanged(const QVariantMap& changed)
{
    if (!m_exported || changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        iconPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The last argument lists properties to be read again; it is empty because the new values are
    // sent along.
    signal << interfaceName << changed << QStringList();
    m_bus.send(signal);
}

} // namespace hourglide::platform
