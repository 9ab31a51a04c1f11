// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace hourglide {

class ClockState;
class PanelItemMenu;

namespace platform {
class PlasmaWidgetPresence;
class StatusIcon;
class StatusNotifierItem;
namespace hosts {
struct DesktopHost;
}
} // namespace platform

// The panel item, on whatever the desktop offers: our StatusNotifierItem when a watcher is on the
// session bus, else the older XEmbed tray through QSystemTrayIcon, else nothing (the caller then
// shows the popover as a plain window). Where a status applet of xapp's runs (Cinnamon's), the item
// is also an xapp status icon, which shows the label; the StatusNotifierItem then turns Passive, so
// that the applet, which also draws the watcher's items, shows one item and not two. At login the panel often
// starts after us, so without a watcher the item waits a while for one before it falls back; a watcher that
// appears at any later time takes over from the fallback.
class PanelItem final : public QObject {
    Q_OBJECT
public:
    // StatusIcon: xapp's status icon alone, where a status applet runs without a watcher.
    enum class Host { StatusNotifier, SystemTray, StatusIcon, None };

    static constexpr std::chrono::milliseconds defaultWatcherWait{10000};
    // The Plasma panel widget that shows our label (resources/plasma-widget).
    static QString plasmaWidgetID();

    // The clock's cities fill the menu and the tooltip; it is held through a QPointer, and without it
    // both list no cities.
    explicit PanelItem(ClockState* clock, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                       QObject* parent = nullptr);
    ~PanelItem() override;

    // How long start() waits for a missing watcher before it falls back; set before start().
    void setWatcherWait(std::chrono::milliseconds wait) { m_watcherWait = wait; }

    // Publishes the item and picks the host; Host::None while it still waits for a watcher.
    Host start();
    Host host() const { return m_host; }
    bool isWaitingForWatcher() const { return m_waitTimer.isActive(); }
    // Each label change (once a minute) also brings the menu and the tooltip's city times up to date.
    void setLabel(const QString& label, const QString& guide);

    QMenu* menu() const;
    PanelItemMenu* itemMenu() const { return m_menu.get(); }
    platform::StatusNotifierItem* statusNotifierItem() const { return m_item.get(); }
    platform::StatusIcon* statusIcon() const { return m_statusIcon.get(); }
    // The desktop host as the session showed it when the item started or a watcher came or went.
    const platform::hosts::DesktopHost& desktopHost() const;
    platform::PlasmaWidgetPresence* plasmaWidget() const { return m_plasmaWidget.get(); }

Q_SIGNALS:
    // A left click where the host sends one; at is where (screen coordinates), or null when unknown
    // or when the host's points are not on the screen.
    void activated(const QPoint& at);
    // A middle click.
    void secondaryActivated(const QPoint& at);
    // Entries of the menu.
    void openRequested();
    void cityChosen(const QUuid& cityID);
    void welcomeRequested();
    void quitRequested();
    // The host's token for giving our next window the focus (Wayland).
    void activationTokenProvided(const QString& token);
    void hostChanged(hourglide::PanelItem::Host host);

private:
    void detectHost();
    void contextMenu(const QPoint& at);
    void watcherRegistered();
    void watcherWaitOver();
    void fallBack();
    void useStatusNotifier();
    void useSystemTray();
    void setHost(Host host);
    void refreshTexts();
    void followLabelWidget();
    void updatePassive();
    void statusIconExported(bool exported);

    QPointer<ClockState> m_clock;
    QDBusConnection m_bus;
    std::unique_ptr<PanelItemMenu> m_menu;
    std::unique_ptr<platform::StatusNotifierItem> m_item;
    std::unique_ptr<platform::StatusIcon> m_statusIcon;
    // While our widget shows the label in a Plasma panel, the tray's icon steps aside; only where
    // the host has such a widget.
    std::unique_ptr<platform::PlasmaWidgetPresence> m_plasmaWidget;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    std::chrono::milliseconds m_watcherWait = defaultWatcherWait;
    QTimer m_waitTimer;
    Host m_host = Host::None;
    const platform::hosts::DesktopHost* m_desktopHost = nullptr;
    QString m_label;
    QString m_guide;
};

} // namespace hourglide
