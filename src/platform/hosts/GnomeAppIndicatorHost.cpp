// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// GNOME Shell with the AppIndicator/KStatusNotifierItem extension, which serves the watcher from
// the shell itself. A single left click only opens the item's menu; a double click opens the menu,
// then activates.
const DesktopHost& gnomeAppIndicatorHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("gnome"),
        .name = QStringLiteral("GNOME Shell with the AppIndicator extension"),
        .desktops = {QStringLiteral("GNOME")},
        .seen =
            [](const SessionFacts& session) { return session.trayProgram == QLatin1String("gnome-shell"); },
        .shows = Shows::IconAndLabel,
        .clicks = {.left = Opens::ItemMenu, .middle = Opens::Popover, .right = Opens::ItemMenu},
        .labelHint =
            QStringLiteral("On GNOME, the label is at the right of the top bar: click it for its menu, or "
                           "middle-click it to open the popover."),
        .loginItemsSettings = {QStringLiteral("gnome-session-properties")},
        .locationSettings = {QStringLiteral("gnome-control-center"), QStringLiteral("location")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
