// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// GNOME Shell without a tray extension (Debian's and Fedora's default): the shell is on the bus
// and nobody serves the watcher, so the item has no panel and the popover opens as a window. Where
// the extension is installed but off, the program offers to turn it on; its watcher then makes the
// session GNOME's with the extension, and the item registers there.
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
        .labelHint = QStringLiteral("On GNOME, the label needs the AppIndicator extension: install the "
                                    "gnome-shell-extension-appindicator package, then log out and back in."),
        .trayFromExtension = true,
        .labelHintExtensionOff = QStringLiteral("On GNOME, the label needs the AppIndicator extension, "
                                                "which is installed but turned off."),
        .labelHintExtensionBroken = QStringLiteral("On GNOME, the label needs the AppIndicator extension, "
                                                   "which cannot run in this version of GNOME Shell."),
        // The settings of GNOME with the extension, whose host claims the desktop's name.
        .loginItemsSettings = {QStringLiteral("gnome-session-properties")},
        .locationSettings = {QStringLiteral("gnome-control-center"), QStringLiteral("location")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
