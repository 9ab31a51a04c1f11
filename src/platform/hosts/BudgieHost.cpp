// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Budgie's panel with the AppIndicator Applet, fed by Ayatana's indicator service (the watcher),
// as MATE's Indicator Applet is: it draws the label beside a named icon, opens the item's menu on a
// left click and never activates; the middle click is XAyatanaSecondaryActivate, without a point,
// and a right click does nothing. Budgie names GNOME after itself in XDG_CURRENT_DESKTOP.
const DesktopHost& budgieHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("budgie"),
        .name = QStringLiteral("Budgie panel with the AppIndicator Applet"),
        .desktops = {QStringLiteral("Budgie")},
        .seen =
            [](const SessionFacts& session) {
                return session.hasBusName(QStringLiteral("org.budgie_desktop.Panel"));
            },
        .shows = Shows::IconAndLabel,
        .clicks = {.left = Opens::ItemMenu, .middle = Opens::Popover, .right = Opens::Nothing},
        .labelHint = QStringLiteral("On Budgie, the label is in the panel's AppIndicator Applet."),
        .loginItemsSettings = {QStringLiteral("budgie-desktop-settings")},
        .locationSettings = {QStringLiteral("budgie-control-center"), QStringLiteral("location")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
