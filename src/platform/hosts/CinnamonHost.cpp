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
        .loginItemsSettings = {QStringLiteral("cinnamon-settings"), QStringLiteral("startup")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
