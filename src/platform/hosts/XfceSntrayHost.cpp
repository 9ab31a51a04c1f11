// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Xfce's panel with the StatusNotifier plugin (xfce4-sntray-plugin), which serves the watcher from
// the plugin's process ("panel-N-sntray"). It draws the label, opens the item's menu on a left
// click and never activates; the right click is the panel's own menu. Xfce's name belongs to the
// Status Tray, its default.
const DesktopHost& xfceSntrayHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("xfce-sntray"),
        .name = QStringLiteral("Xfce panel with the StatusNotifier plugin"),
        .seen =
            [](const SessionFacts& session) {
                return session.trayProgram.startsWith(QLatin1String("panel-")) &&
                       session.trayProgram.endsWith(QLatin1String("-sntray"));
            },
        .shows = Shows::IconAndLabel,
        .clicks = {.left = Opens::ItemMenu, .middle = Opens::Popover, .right = Opens::PanelMenu},
        .labelHint = QStringLiteral("On Xfce, the label is in the panel's Status Notifier plugin."),
        .loginItemsSettings = {QStringLiteral("xfce4-session-settings")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
