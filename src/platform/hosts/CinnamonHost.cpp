// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Cinnamon, known by its name. How its panel shows the item has not been measured here.
const DesktopHost& cinnamonHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("cinnamon"),
        .name = QStringLiteral("Cinnamon"),
        .desktops = {QStringLiteral("X-Cinnamon")},
        .labelHint = QStringLiteral(
            "On Cinnamon, Hourglide's icon is in the panel's tray; point at it to see the time."),
        .loginItemsSettings = {QStringLiteral("cinnamon-settings"), QStringLiteral("startup")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
