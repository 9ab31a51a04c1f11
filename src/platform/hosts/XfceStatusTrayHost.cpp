// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Xfce's panel with its own Status Tray plugin (Xfce's default tray), which serves the watcher from
// the plugin's process ("panel-N-systray"). Icon and tooltip, no label.
const DesktopHost& xfceStatusTrayHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("xfce"),
        .name = QStringLiteral("Xfce panel with its Status Tray"),
        .desktops = {QStringLiteral("XFCE")},
        .seen =
            [](const SessionFacts& session) {
                return session.trayProgram.startsWith(QLatin1String("panel-")) &&
                       session.trayProgram.endsWith(QLatin1String("-systray"));
            },
        .labelHint =
            QStringLiteral("On Xfce, Hourglide's icon is in the panel's Status Tray; add the Status Notifier "
                           "plugin to the panel to see the label itself."),
        .loginItemsSettings = {QStringLiteral("xfce4-session-settings")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
