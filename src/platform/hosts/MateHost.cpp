// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// The MATE panel with the Indicator Applet, fed by Ayatana's indicator service (the watcher). It
// draws the label beside a named icon, opens the item's menu on a left click and never activates;
// the middle click is XAyatanaSecondaryActivate, without a point.
const DesktopHost& mateHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("mate"),
        .name = QStringLiteral("MATE panel with the Indicator Applet"),
        .desktops = {QStringLiteral("MATE")},
        .seen =
            [](const SessionFacts& session) { return session.hasBusName(QStringLiteral("org.mate.Panel")); },
        .shows = Shows::IconAndLabel,
        .clicks = {.left = Opens::ItemMenu, .middle = Opens::Popover, .right = Opens::PanelMenu},
        .labelHint = QStringLiteral("On MATE, the label is in the panel's Indicator Applet."),
        .loginItemsSettings = {QStringLiteral("mate-session-properties")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
