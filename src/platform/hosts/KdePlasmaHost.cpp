// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// KDE Plasma's system tray, whose watcher kded runs. It draws the icon and the tooltip, never the
// label, and sends the pointer's position with every click. Our Plasma widget draws the label.
const DesktopHost& kdePlasmaHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("kde"),
        .name = QStringLiteral("KDE Plasma"),
        .desktops = {QStringLiteral("KDE")},
        .seen =
            [](const SessionFacts& session) {
                return session.trayProgram == QLatin1String("kded5") ||
                       session.trayProgram == QLatin1String("kded6");
            },
        .labelWidget = LabelWidget::Plasma,
        .labelHint = QStringLiteral("On KDE Plasma, add the Hourglide widget to your panel to see the label: "
                                    "right-click the panel and choose Add Widgets."),
        .loginItemsSettings = {QStringLiteral("systemsettings"), QStringLiteral("kcm_autostart")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
