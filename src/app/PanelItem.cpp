// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItem.h"

#include "BuildConfig.h"
#include "ClockState.h"
#include "DesktopHosts.h"
#include "HostRules.h"
#include "PanelItemMenu.h"
#include "PanelItemTexts.h"
#include "PlasmaWidgetPresence.h"
#include "StatusIcon.h"
#include "StatusNotifierItem.h"
#include "Symbols.h"
#include "SystemLog.h"
#include "TimeServices.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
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

// The mark as an image file, for xapp's status applets, which take an icon by theme name or by file:
// where the icon is not installed (a build tree), one written into the user's runtime folder.
QString statusIconFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    const QString file =
        QDir(folder).filePath(QString::fromLatin1(build::appID) + QStringLiteral("-status-icon.png"));
    const int size = 48;
    if (!QFileInfo::exists(file) && !ui::brandMark(QSize(size, size)).save(file, "PNG"))
        return {};
    return file;
}

Q_LOGGING_CATEGORY(lcHosts, "hourglide.hosts", QtInfoMsg)
} // namespace

PanelItem::PanelItem(ClockState* clock, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_clock(clock), m_bus(bus), m_menu(std::make_unique<PanelItemMenu>(clock)),
      m_item(std::make_unique<platform::StatusNotifierItem>(QString::fromLatin1(build::appID), productName,
                                                            m_menu->menu(), bus)),
      m_statusIcon(std::make_unique<platform::StatusIcon>(QString::fromLatin1(build::appID), bus))
{
    const platform::hosts::ItemIcon icon = platform::hosts::installedIcon(QString::fromLatin1(build::appID));
    m_item->setIcon(icon.name, icon.themePath, brandPixmaps());
    m_statusIcon->setIconName(icon.name);
    m_waitTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, &PanelItem::watcherWaitOver);

    // Points the host reports go on only where they say where the item is on the screen.
    connect(m_item.get(), &platform::StatusNotifierItem::activated, this,
            [this](const QPoint& at) { Q_EMIT activated(platform::hosts::screenPoint(desktopHost(), at)); });
    connect(m_item.get(), &platform::StatusNotifierItem::secondaryActivated, this, [this](const QPoint& at) {
        Q_EMIT secondaryActivated(platform::hosts::screenPoint(desktopHost(), at));
    });
    connect(m_item.get(), &platform::StatusNotifierItem::contextMenuRequested, this, &PanelItem::contextMenu);
    connect(m_item.get(), &platform::StatusNotifierItem::activationTokenProvided, this,
            &PanelItem::activationTokenProvided);
    connect(m_item.get(), &platform::StatusNotifierItem::registered, this, &PanelItem::watcherRegistered);
    connect(m_item.get(), &platform::StatusNotifierItem::watcherPresenceChanged, this, [this](bool present) {
        // Another panel may come with the watcher, or none.
        detectHost();
        // Gone: the panel is restarting or has ended. The status icon or the XEmbed tray stands in
        // if there is one; otherwise the item waits for the watcher to return.
        if (!present && !m_waitTimer.isActive() &&
            (m_statusIcon->isExported() || QSystemTrayIcon::isSystemTrayAvailable()))
            fallBack();
    });

    // The status applets' points are always on the screen: the icon's corner nearest the popover.
    connect(m_statusIcon.get(), &platform::StatusIcon::activated, this, &PanelItem::activated);
    connect(m_statusIcon.get(), &platform::StatusIcon::secondaryActivated, this,
            &PanelItem::secondaryActivated);
    connect(m_statusIcon.get(), &platform::StatusIcon::contextMenuRequested, this, &PanelItem::contextMenu);
    connect(m_statusIcon.get(), &platform::StatusIcon::exportedChanged, this, &PanelItem::statusIconExported);
    connect(m_menu->menu(), &QMenu::aboutToShow, m_statusIcon.get(),
            [this] { m_statusIcon->setMenuOpen(true); });
    connect(m_menu->menu(), &QMenu::aboutToHide, m_statusIcon.get(),
            [this] { m_statusIcon->setMenuOpen(false); });

    connect(m_menu.get(), &PanelItemMenu::openRequested, this, &PanelItem::openRequested);
    connect(m_menu.get(), &PanelItemMenu::cityChosen, this, &PanelItem::cityChosen);
    connect(m_menu.get(), &PanelItemMenu::welcomeRequested, this, &PanelItem::welcomeRequested);
    connect(m_menu.get(), &PanelItemMenu::quitRequested, this, &PanelItem::quitRequested);
    connect(clock, &ClockState::citiesChanged, this, &PanelItem::refreshTexts);
}

PanelItem::~PanelItem() = default;

void PanelItem::followLabelWidget()
{
    if (platform::hosts::labelWidget(desktopHost()) != platform::hosts::LabelWidget::Plasma) {
        m_plasmaWidget.reset();
        updatePassive();
        return;
    }
    if (m_plasmaWidget)
        return;
    // The widget shows the label and opens the popover and the menu: the tray's icon would say it
    // all twice. Passive, Plasma keeps it among the tray's hidden items, still there to be found.
    m_plasmaWidget = std::make_unique<platform::PlasmaWidgetPresence>(plasmaWidgetID(), m_bus);
    updatePassive();
    connect(m_plasmaWidget.get(), &platform::PlasmaWidgetPresence::presenceChanged, this,
            &PanelItem::updatePassive);
}

void PanelItem::updatePassive()
{
    // xapp's watcher hands a Passive item to the status applets as a hidden icon.
    m_item->setPassive((m_plasmaWidget && m_plasmaWidget->isPresent()) || m_statusIcon->isExported());
}

void PanelItem::statusIconExported(bool exported)
{
    if (exported && m_statusIcon->iconName().isEmpty())
        m_statusIcon->setIconName(statusIconFile());
    qCDebug(lcHosts) << (exported ? "a status applet is on the bus: the item is a status icon too"
                                  : "no status applet left: the item is a StatusNotifierItem alone");
    updatePassive();
    // Before start() has chosen a host (the status icon starts first), it takes the icon into account.
    if (m_item->serviceName().isEmpty() || m_host == Host::StatusNotifier || m_waitTimer.isActive())
        return;
    // An applet without a watcher (Cinnamon with xapp's watcher turned off) shows the item alone:
    // no XEmbed icon beside it. Without the applet, the tray stands in, or the item waits for a panel.
    if (exported || QSystemTrayIcon::isSystemTrayAvailable())
        fallBack();
}

QString PanelItem::plasmaWidgetID()
{
    return QString::fromLatin1(build::appID) + QStringLiteral(".PanelWidget");
}

QMenu* PanelItem::menu() const
{
    return m_menu->menu();
}

const platform::hosts::DesktopHost& PanelItem::desktopHost() const
{
    return m_desktopHost ? *m_desktopHost : platform::hosts::otherHost();
}

void PanelItem::detectHost()
{
    platform::hosts::SessionFacts session =
        platform::hosts::SessionFacts::ofThisProcess(QGuiApplication::platformName());
    session.readBus(m_bus);
    const platform::hosts::DesktopHost& host = platform::hosts::detectHost(session);
    if (&host == m_desktopHost)
        return;
    m_desktopHost = &host;
    followLabelWidget();
    qCDebug(lcHosts).noquote().nospace()
        << "desktop host: " << host.name << " (" << host.id << "), from XDG_CURRENT_DESKTOP \""
        << session.desktops.join(QLatin1Char(':')) << "\", tray program \"" << session.trayProgram
        << "\", Qt platform " << session.platformName;
}

PanelItem::Host PanelItem::start()
{
    // Before the StatusNotifierItem registers, so that where a status applet runs the item comes
    // Passive to xapp's watcher and shows once.
    m_statusIcon->start();
    const bool published = m_item->publish();
    // After the registration is on its way: reading the bus takes about a millisecond.
    detectHost();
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
    const QString cities =
        m_clock ? cityTimesText(m_clock->cities(), m_clock->now(), time::systemZone(), panelToolTipLines)
                : QString();
    m_item->setTexts(m_label, m_guide, cities);
    const QString toolTip = cities.isEmpty() ? m_label : m_label + QLatin1Char('\n') + cities;
    m_statusIcon->setTexts(m_label, toolTip);
    if (m_trayIcon)
        m_trayIcon->setToolTip(toolTip);
}

void PanelItem::contextMenu(const QPoint& reported)
{
    const QPoint at = platform::hosts::screenPoint(desktopHost(), reported);
    const platform::hosts::SessionFacts session =
        platform::hosts::SessionFacts::ofThisProcess(QGuiApplication::platformName());
    if (platform::hosts::contextMenuOpens(session) == platform::hosts::Opens::Popover) {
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
                         : m_host == Host::StatusIcon ? QString()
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
    if (m_statusIcon->isExported()) {
        platform::systemLog(QStringLiteral("no StatusNotifier watcher: panel item in the status applet"));
        m_trayIcon.reset();
        setHost(Host::StatusIcon);
        return;
    }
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
