// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "HostRules.h"

#include "DesktopHosts.h"

#include <QStandardPaths>

namespace hourglide::platform::hosts {

QByteArray qtPlatform(const SessionFacts& session)
{
    if (session.platformChosen)
        return {};
    if (detectHost(session).xwayland == XWayland::Never)
        return {};
    if (session.waylandDisplay && session.x11Display)
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

PopoverKind popoverKind(const SessionFacts& session)
{
    return session.onX11() && !session.waylandDisplay ? PopoverKind::Popup : PopoverKind::Tool;
}

QPoint screenPoint(const DesktopHost& host, const QPoint& point)
{
    return host.clickPoint == ClickPoint::Screen ? point : QPoint();
}

Opens contextMenuOpens(const SessionFacts& session)
{
    return session.onWayland() ? Opens::Popover : Opens::ItemMenu;
}

LabelWidget labelWidget(const DesktopHost& host)
{
    return host.labelWidget;
}

bool usesActivationToken(const SessionFacts& session)
{
    return session.onWayland();
}

QStringList loginItemsSettings(const SessionFacts& session)
{
    return detectHost(session).loginItemsSettings;
}

QStringList locationSettings(const SessionFacts& session)
{
    return detectHost(session).locationSettings;
}

ItemIcon installedIcon(const QString& appId)
{
    for (const QString& file :
         {QStringLiteral("scalable/apps/%1.svg"), QStringLiteral("48x48/apps/%1.png")}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("icons/hicolor/") + file.arg(appId));
        if (!found.isEmpty())
            return {appId, found.left(found.indexOf(QLatin1String("/hicolor/")))};
    }
    return {};
}

} // namespace hourglide::platform::hosts
