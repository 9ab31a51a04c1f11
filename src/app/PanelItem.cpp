// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItem.h"

#include "BuildConfig.h"
#include "StatusNotifierItem.h"
#include "Symbols.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace hourglide {

namespace {
const QString productName = QStringLiteral("Hourglide");

// The sizes panels ask for most; a host scales the nearest one.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

platform::SniIconPixmapList brandPixmaps()
{
    platform::SniIconPixmapList pixmaps;
    for (int size : iconSizes)
        pixmaps.append(platform::SniIconPixmap::fromImage(platform::brandMark(QSize(size, size)).toImage()));
    return pixmaps;
}

QIcon brandIcon()
{
    QIcon icon;
    for (int size : iconSizes)
        icon.addPixmap(platform::brandMark(QSize(size, size)));
    return icon;
}
} // namespace

PanelItem::PanelItem(QMenu* menu, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_menu(menu), m_bus(bus),
      m_item(std::make_unique<platform::StatusNotifierItem>(QString::fromLatin1(build::appId), productName,
                                                            menu, bus))
{
    m_item->setIcon(brandPixmaps());
    connect(m_item.get(), &platform::StatusNotifierItem::activated, this, &PanelItem::activated);
    // A middle click opens the popover too; hosts that have no menu of their own send ContextMenu.
    connect(m_item.get(), &platform::StatusNotifierItem::secondaryActivated, this, &PanelItem::activated);
    connect(m_item.get(), &platform::StatusNotifierItem::contextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(at.isNull() ? QCursor::pos() : at); });
    connect(m_item.get(), &platform::StatusNotifierItem::watcherPresenceChanged, this, [this](bool present) {
        if (present)
            useStatusNotifier();
        else if (QSystemTrayIcon::isSystemTrayAvailable())
            useSystemTray();
        // Otherwise the panel is restarting or gone; the item waits for the watcher to return.
    });
}

PanelItem::~PanelItem() = default;

PanelItem::Host PanelItem::start()
{
    const bool published = m_item->publish();
    if (published && platform::StatusNotifierItem::isWatcherPresent(m_bus))
        useStatusNotifier();
    else if (QSystemTrayIcon::isSystemTrayAvailable())
        useSystemTray();
    else
        setHost(Host::None);
    return m_host;
}

void PanelItem::setLabel(const QString& label, const QString& guide)
{
    m_label = label;
    m_item->setLabel(label, guide);
    if (m_trayIcon)
        m_trayIcon->setToolTip(label);
}

void PanelItem::useStatusNotifier()
{
    m_trayIcon.reset();
    setHost(Host::StatusNotifier);
}

void PanelItem::useSystemTray()
{
    if (!m_trayIcon) {
        m_trayIcon = std::make_unique<QSystemTrayIcon>(brandIcon());
        m_trayIcon->setContextMenu(m_menu);
        m_trayIcon->setToolTip(m_label);
        connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason why) {
                    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::MiddleClick) {
                        const QRect icon = m_trayIcon->geometry();
                        Q_EMIT activated(icon.isValid() ? icon.center() : QCursor::pos());
                    }
                });
        m_trayIcon->show();
    }
    setHost(Host::SystemTray);
}

void PanelItem::setHost(Host host)
{
    if (host == m_host && host != Host::None)
        return;
    m_host = host;
    Q_EMIT hostChanged(host);
}

} // namespace hourglide
