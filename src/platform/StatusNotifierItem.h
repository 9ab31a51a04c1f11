// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "SessionFacts.h"
#include "StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>

class QDBusServiceWatcher;
class QMenu;

namespace hourglide::platform {

class DBusMenuExporter;
class StatusNotifierItemAdaptor;

// Our panel item on the session bus: an org.kde.StatusNotifierItem that carries the text label as the
// Ayatana label and the tooltip, with the given menu exported as com.canonical.dbusmenu. It registers
// with the StatusNotifierWatcher now and again whenever a watcher appears (a panel restart).
class StatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    static inline const QString watcherService = hosts::watcherService;
    static inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString menuPath = QStringLiteral("/MenuBar");

    // id: the application id; menu: what hosts show on a right click, must outlive the item.
    StatusNotifierItem(const QString& id, const QString& title, QMenu* menu,
                       const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher is on the bus right now.
    static bool isWatcherPresent(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // Takes the bus name org.kde.StatusNotifierItem-<pid>-<n>, exports the item and its menu and
    // registers with the watcher if one is present. False when the bus cannot be used.
    bool publish();
    QString serviceName() const { return m_serviceName; }
    // The watcher accepted the last registration.
    bool isRegistered() const { return m_registered; }

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    QString label() const { return m_label; }
    QString labelGuide() const { return m_guide; }
    // Plain text, one line per entry.
    QString toolTipBody() const { return m_toolTipBody; }
    QString iconName() const { return m_iconName; }
    QString iconThemePath() const { return m_iconThemePath; }
    SniIconPixmapList iconPixmaps() const { return m_icons; }

    // The label is also the tooltip's title. Hosts are told only of what really changed: a new label
    // with XAyatanaNewLabel, a new label or body with NewToolTip (some hosts, Xfce's, re-read the
    // label only then).
    void setTexts(const QString& label, const QString& guide, const QString& toolTipBody);
    // "Active" (the default), or "Passive": hosts may then keep the item out of sight (KDE's tray
    // moves it into its hidden items), as when a panel widget of ours shows it already.
    QString status() const { return m_status; }
    void setPassive(bool passive);

    // name: a themed icon's name (empty: none), found under themePath (the folder holding "hicolor";
    // empty: the host's own search path); sizes: the same icon as pixmaps, for hosts without it.
    void setIcon(const QString& name, const QString& themePath, const SniIconPixmapList& sizes);

Q_SIGNALS:
    // A host's calls; at is in screen coordinates, or (0, 0) when the host does not know.
    void activated(const QPoint& at);
    void secondaryActivated(const QPoint& at);
    void contextMenuRequested(const QPoint& at);
    // A host hands over the token that lets our next window take the focus (Wayland).
    void activationTokenProvided(const QString& token);
    // The watcher accepted a registration (at start or after it came back).
    void registered();
    void watcherPresenceChanged(bool present);

private:
    void registerWithWatcher();

    QString m_id;
    QString m_title;
    QString m_label;
    QString m_guide;
    QString m_toolTipBody;
    QString m_status = QStringLiteral("Active");
    QString m_iconName;
    QString m_iconThemePath;
    SniIconPixmapList m_icons;
    QDBusConnection m_bus;
    QString m_serviceName;
    bool m_published = false;
    bool m_registered = false;
    StatusNotifierItemAdaptor* m_adaptor = nullptr;
    DBusMenuExporter* m_menu = nullptr;
    QDBusServiceWatcher* m_watcher = nullptr;
};

} // namespace hourglide::platform
