// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "HostRules.h"

#include "DesktopHosts.h"

#include <QStandardPaths>

namespace hourglide::platform::hosts {

// Turns the facts of a session and the description of its host into decisions about the Qt
// platform, the popover, clicks, hints, settings programs and the icon. No function keeps state:
// those that take a session detect the host afresh or read only its display, while those that take
// a host rely on the caller having detected it.
QByteArray qtPlatform(const SessionFacts& session)
{
    // Tested first, so that the user's choice outranks the host's rule.
    if (session.platformChosen)
        return {};
    if (detectHost(session).xwayland == XWayland::Never)
        return {};
    // Qt tries the platforms in the order listed; with only one display on offer the choice stays
    // Qt's.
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
    // The null point is (0, 0), the same value that stands for a position the host does not know.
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

QString labelHint(const DesktopHost& host, TrayExtension extension)
{
    // An extension state without a line of its own, such as Unknown, falls through to the host's
    // general hint.
    if (host.trayFromExtension) {
        if (extension == TrayExtension::Off && !host.labelHintExtensionOff.isEmpty())
            return host.labelHintExtensionOff;
        if (extension == TrayExtension::Broken && !host.labelHintExtensionBroken.isEmpty())
            return host.labelHintExtensionBroken;
    }
    if (!host.labelHint.isEmpty())
        return host.labelHint;
    switch (host.shows) {
    case Shows::IconAndLabel:
        return QStringLiteral("The label is in your panel, beside Hourglide's icon.");
    case Shows::Icon:
        return QStringLiteral("Hourglide's icon is in your panel's tray; point at it to see the time.");
    case Shows::Nothing:
        break;
    }
    return QStringLiteral("Your desktop has no panel tray, so Hourglide opens as a window instead.");
}

bool offersTrayExtension(const DesktopHost& host, TrayExtension extension)
{
    // A broken extension gets no offer, as turning it on would not make it run.
    return host.trayFromExtension && extension == TrayExtension::Off;
}

QStringList loginItemsSettings(const SessionFacts& session)
{
    // The program comes first, then its arguments; an empty list means there is nothing to open.
    return detectHost(session).loginItemsSettings;
}

QStringList locationSettings(const SessionFacts& session)
{
    return detectHost(session).locationSettings;
}

ItemIcon installedIcon(const QString& appID)
{
    // The scalable icon is preferred, and the PNG is looked for only without it.
    for (const QString& file :
         {QStringLiteral("scalable/apps/%1.svg"), QStringLiteral("48x48/apps/%1.png")}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("icons/hicolor/") + file.arg(appID));
        // /usr/share/icons/hicolor/48x48/apps/x.png yields /usr/share/icons, the folder above
        // hicolor.
        if (!found.isEmpty())
            return {appID, found.left(found.indexOf(QLatin1String("/hicolor/")))};
    }
    return {};
}

} // namespace hourglide::platform::hosts
