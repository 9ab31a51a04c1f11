// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// sway, with waybar's tray (which serves the watcher itself; it may run under other compositors
// too). waybar sends click points relative to the item, so neither an X11 window nor anything else
// could be placed at them: the panel app stays on Wayland, where the compositor places the popover.
const DesktopHost& swayWaybarHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("sway"),
        .name = QStringLiteral("sway with waybar"),
        .desktops = {QStringLiteral("sway")},
        .seen =
            [](const SessionFacts& session) {
                return session.swaySocket || session.trayProgram == QLatin1String("waybar");
            },
        .clickPoint = ClickPoint::ItemRelative,
        .labelHint = QStringLiteral(
            "On sway, Hourglide's icon is in waybar's tray; for the label itself, add a custom "
            "module that runs \"hourglide label --follow --json\"."),
        .xwayland = XWayland::Never,
    };
    return host;
}

} // namespace hourglide::platform::hosts
