// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Cinnamon's panel with its status applet (xapp's status icons). The item shows there as a status
// icon, the label beside the icon; StatusNotifierItems reach the applet through xapp's watcher,
// without their label, so the panel item is both and the StatusNotifierItem stays Passive. The
// applet sends the icon's corner on the screen with each click.
const DesktopHost& cinnamonHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("cinnamon"),
        .name = QStringLiteral("Cinnamon"),
        .desktops = {QStringLiteral("X-Cinnamon")},
        .seen =
            [](const SessionFacts& session) { return session.hasBusName(QStringLiteral("org.Cinnamon")); },
        .shows = Shows::IconAndLabel,
        .labelHint = QStringLiteral("On Cinnamon, the label is in the panel's XApp Status Applet."),
        .loginItemsSettings = {QStringLiteral("cinnamon-settings"), QStringLiteral("startup")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
