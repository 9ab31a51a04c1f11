// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// GNOME Shell without a tray extension (Debian's and Fedora's default): the shell is on the bus
// and nobody serves the watcher, so the item has no panel and the popover opens as a window. Should
// the extension be turned on later, its watcher makes the session GNOME's with the extension.
const DesktopHost& gnomeNoTrayHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("gnome-no-tray"),
        .name = QStringLiteral("GNOME Shell without a tray"),
        .seen =
            [](const SessionFacts& session) {
                return !session.watcher && session.hasBusName(QStringLiteral("org.gnome.Shell"));
            },
        .shows = Shows::Nothing,
        // The settings of GNOME with the extension, whose host claims the desktop's name.
        .loginItemsSettings = {QStringLiteral("gnome-session-properties")},
        .locationSettings = {QStringLiteral("gnome-control-center"), QStringLiteral("location")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
