// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItem.h"

#include "BuildConfig.h"
#include "ClockState.h"
#include "PanelItemMenu.h"
#include "PanelItemTexts.h"
#include "StatusNotifierItem.h"
#include "Symbols.h"
#include "SystemLog.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace hourglide {

namespace {
const QString productName = QStringLiteral("Hourglide");

platform::SniIconPixmapList brandPixmaps()
{
    platform::SniIconPixmapList pixmaps;
    for (const int size : ui::brandIconSizes)
        pixmaps.append(platform::SniIconPixmap::fromImage(ui::brandMark(QSize(size, size)).toImage()));
    return pixmaps;
}

// The installed icon carries the application id as its name. Some hosts (MATE's) draw only a named
// icon and others prefer it to the pixmaps, so it is offered only where it is really installed, with
// that folder as the item's theme path for a host whose own search path lacks it (~/.local, /opt).
struct InstalledIcon {
    QString name;
    QString themePath;
};

InstalledIcon installedIcon()
{
    const QString name = QString::fromLatin1(build::appId);
    for (const QString& file :
         {QStringLiteral("scalable/apps/%1.svg"), QStringLiteral("48x48/apps/%1.png")}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("icons/hicolor/") + file.arg(name));
        if (!found.isEmpty())
            return {name, found.left(found.indexOf(QLatin1String("/hicolor/")))};
    }
    return {};
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

PanelItem::PanelItem(ClockState* clock, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_clock(clock), m_bus(bus), m_menu(std::make_unique<PanelItemMenu>(clock)),
      m_item(std::make_unique<platform::StatusNotifierItem>(QString::fromLatin1(build::appId), productName,
                                                            m_menu->menu(), bus))
{
    const InstalledIcon icon = installedIcon();
    m_item->setIcon(icon.name, icon.themePath, brandPixmaps());
    m_waitTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, &PanelItem::watcherWaitOver);

    connect(m_item.get(), &platform::StatusNotifierItem::activated, this, &PanelItem::activated);
    connect(m_item.get(), &platform::StatusNotifierItem::secondaryActivated, this,
            &PanelItem::secondaryActivated);
    connect(m_item.get(), &platform::StatusNotifierItem::contextMenuRequested, this, &PanelItem::contextMenu);
    connect(m_item.get(), &platform::StatusNotifierItem::activationTokenProvided, this,
            &PanelItem::activationTokenProvided);
    connect(m_item.get(), &platform::StatusNotifierItem::registered, this, &PanelItem::watcherRegistered);
    connect(m_item.get(), &platform::StatusNotifierItem::watcherPresenceChanged, this, [this](bool present) {
        // Gone: the panel is restarting or has ended. The XEmbed tray stands in if there is one;
        // otherwise the item waits for the watcher to return.
        if (!present && !m_waitTimer.isActive() && QSystemTrayIcon::isSystemTrayAvailable())
            useSystemTray();
    });

    connect(m_menu.get(), &PanelItemMenu::openRequested, this, &PanelItem::openRequested);
    connect(m_menu.get(), &PanelItemMenu::cityChosen, this, &PanelItem::cityChosen);
    connect(m_menu.get(), &PanelItemMenu::welcomeRequested, this, &PanelItem::welcomeRequested);
    connect(m_menu.get(), &PanelItemMenu::quitRequested, this, &PanelItem::quitRequested);
    connect(clock, &ClockState::citiesChanged, this, &PanelItem::refreshTexts);
}

PanelItem::~PanelItem() = default;

QMenu* PanelItem::menu() const
{
    return m_menu->menu();
}

PanelItem::Host PanelItem::start()
{
    const bool published = m_item->publish();
    if (published && platform::StatusNotifierItem::isWatcherPresent(m_bus)) {
        useStatusNotifier();
    } else if (published && m_watcherWait.count() > 0) {
        // The item is on the bus and watches for the watcher's name; it registers when it appears.
        platform::systemLog(QStringLiteral("no StatusNotifier watcher yet: waiting up to %1 s for the panel")
                                .arg(m_watcherWait.count() / 1000.0));
        m_waitTimer.start(m_watcherWait);
    } else {
        fallBack();
    }
    return m_host;
}

void PanelItem::setLabel(const QString& label, const QString& guide)
{
    m_label = label;
    m_guide = guide;
    m_menu->refresh();
    refreshTexts();
}

void PanelItem::refreshTexts()
{
    const QString cities = m_clock ? cityTimesText(m_clock->cities(), m_clock->now()) : QString();
    m_item->setTexts(m_label, m_guide, cities);
    if (m_trayIcon)
        m_trayIcon->setToolTip(cities.isEmpty() ? m_label : m_label + QLatin1Char('\n') + cities);
}

void PanelItem::contextMenu(const QPoint& at)
{
    // A Wayland client cannot place a popup menu at a screen position; the popover is the way in.
    if (onWayland()) {
        Q_EMIT activated(at);
        return;
    }
    m_menu->menu()->popup(at.isNull() ? QCursor::pos() : at);
}

void PanelItem::watcherRegistered()
{
    if (m_host == Host::StatusNotifier)
        return;
    const QString from = m_waitTimer.isActive()       ? QString()
                         : m_host == Host::SystemTray ? QStringLiteral(", out of the system tray")
                                                      : QStringLiteral(", instead of the window");
    platform::systemLog(QStringLiteral("a StatusNotifier watcher appeared: panel item shown there") + from);
    useStatusNotifier();
}

void PanelItem::watcherWaitOver()
{
    if (m_host == Host::StatusNotifier)
        return;
    platform::systemLog(QStringLiteral("no StatusNotifier watcher appeared"));
    fallBack();
}

void PanelItem::fallBack()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        useSystemTray();
        return;
    }
    platform::systemLog(QStringLiteral("no panel to show the item: the popover opens as a window"));
    setHost(Host::None);
}

void PanelItem::useStatusNotifier()
{
    m_waitTimer.stop();
    m_trayIcon.reset();
    setHost(Host::StatusNotifier);
}

void PanelItem::useSystemTray()
{
    if (!m_trayIcon) {
        platform::systemLog(QStringLiteral("no StatusNotifier watcher: panel item in the system tray"));
        m_trayIcon = std::make_unique<QSystemTrayIcon>(ui::brandIcon());
        m_trayIcon->setContextMenu(m_menu->menu());
        refreshTexts();
        connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason why) {
                    const QRect icon = m_trayIcon->geometry();
                    const QPoint at = icon.isValid() ? icon.center() : QCursor::pos();
                    if (why == QSystemTrayIcon::Trigger)
                        Q_EMIT activated(at);
                    else if (why == QSystemTrayIcon::MiddleClick)
                        Q_EMIT secondaryActivated(at);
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
