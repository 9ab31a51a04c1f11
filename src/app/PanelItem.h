// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace hourglide {

namespace platform {
class StatusNotifierItem;
}

// The panel item, on whatever the desktop offers: our StatusNotifierItem when a watcher is on the
// session bus, else the older XEmbed tray through QSystemTrayIcon, else nothing (the caller then
// shows the popover as a plain window). A watcher that appears later takes over from the tray.
class PanelItem final : public QObject {
    Q_OBJECT
public:
    enum class Host { StatusNotifier, SystemTray, None };

    // menu: shown by the host on a right click; must outlive the item.
    PanelItem(QMenu* menu, const QDBusConnection& bus = QDBusConnection::sessionBus(),
              QObject* parent = nullptr);
    ~PanelItem() override;

    // Publishes the item and picks the host.
    Host start();
    Host host() const { return m_host; }
    void setLabel(const QString& label, const QString& guide);

    platform::StatusNotifierItem* statusNotifierItem() const { return m_item.get(); }

Q_SIGNALS:
    // The user clicked the item; at is where (screen coordinates), or null when unknown.
    void activated(const QPoint& at);
    void hostChanged(hourglide::PanelItem::Host host);

private:
    void useStatusNotifier();
    void useSystemTray();
    void setHost(Host host);

    QMenu* m_menu;
    QDBusConnection m_bus;
    std::unique_ptr<platform::StatusNotifierItem> m_item;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    Host m_host = Host::None;
    QString m_label;
};

} // namespace hourglide
