// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// The LXQt panel's Status Notifier plugin, which serves the watcher from lxqt-panel. Icon and the
// tooltip's title, no label.
const DesktopHost& lxqtHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("lxqt"),
        .name = QStringLiteral("LXQt panel"),
        .desktops = {QStringLiteral("LXQt")},
        .seen =
            [](const SessionFacts& session) { return session.trayProgram == QLatin1String("lxqt-panel"); },
        .labelHint =
            QStringLiteral("On LXQt, Hourglide's icon is in the panel's status notifier; point at it to see "
                           "the time."),
    };
    return host;
}

} // namespace hourglide::platform::hosts
