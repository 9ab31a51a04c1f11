// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariantMap>

namespace hourglide::platform {

class StatusIconAdaptor;

// Our panel item as an xapp status icon (org.x.StatusIcon), the way Cinnamon's status applet
// draws items with their label. It is on the bus only while a status applet (a name
// org.x.StatusIconMonitor.*) is: it then takes the name org.x.StatusIcon.PID-<pid>-<n> and exports
// the icon under an object manager at /org/x/StatusIcon, and it leaves the bus when the last one
// goes. Clicks count only from a status applet's own connection.
class StatusIcon final : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    static inline const QString monitorPrefix = QStringLiteral("org.x.StatusIconMonitor.");
    static inline const QString interfaceName = QStringLiteral("org.x.StatusIcon");
    static inline const QString managerPath = QStringLiteral("/org/x/StatusIcon");
    static inline const QString iconPath = QStringLiteral("/org/x/StatusIcon/Icon");

    // name: how the applet sorts and names the icon (the application id).
    explicit StatusIcon(const QString& name, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                        QObject* parent = nullptr);
    ~StatusIcon() override;

    // Looks for status applets now and follows them from then on.
    void start();
    // Whether the icon is on the bus (a status applet is).
    bool isExported() const { return m_exported; }
    QString serviceName() const { return m_serviceName; }

    QString name() const { return m_name; }
    QString label() const { return m_label; }
    // The applet reads the tooltip as Pango markup: the plain text, escaped.
    QString tooltipMarkup() const;
    QString iconName() const { return m_iconName; }
    int iconSize() const { return m_iconSize; }
    bool isMenuOpen() const { return m_menuOpen; }

    // Plain texts; the applet is told of each one that changed.
    void setTexts(const QString& label, const QString& toolTip);
    // A themed icon's name or an image file's absolute path; empty for none.
    void setIconName(const QString& iconName);
    // Whether our menu is open after a right click on the icon.
    void setMenuOpen(bool open);

    // The applet's calls on the bus (QtDBus hands the call to the exported object, this one). A
    // click is a press and a release of one button from one status applet; calls from anyone else
    // are ignored.
    void buttonPressed(const QPoint& at, uint button);
    void buttonReleased(const QPoint& at, uint button);
    // The applet tells the size it draws icons at.
    void setIconSize(int size);

Q_SIGNALS:
    // at: the corner of the icon nearest the popover's place, in screen coordinates (for a top
    // panel, its bottom left).
    void activated(const QPoint& at);
    void secondaryActivated(const QPoint& at);
    void contextMenuRequested(const QPoint& at);
    void exportedChanged(bool exported);

private Q_SLOTS:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void follow();
    bool exportOnBus();
    void leaveBus();
    void propertiesChanged(const QVariantMap& changed);
    QString caller() const;

    QString m_name;
    QString m_label;
    QString m_toolTip;
    QString m_iconName;
    int m_iconSize = 0;
    bool m_menuOpen = false;
    QDBusConnection m_bus;
    // Each status applet's name, with the unique name of its connection.
    QHash<QString, QString> m_monitors;
    QString m_pressedBy;
    uint m_pressedButton = 0;
    QString m_serviceName;
    bool m_started = false;
    bool m_exported = false;
    StatusIconAdaptor* m_adaptor = nullptr;
    QObject* m_manager = nullptr;
};

} // namespace hourglide::platform
