// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"

namespace hourglide::platform::hosts {

// Unity, known by its name; it keeps GNOME's startup-applications tool. How its panel shows the
// item has not been measured here.
const DesktopHost& unityHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("unity"),
        .name = QStringLiteral("Unity"),
        .desktops = {QStringLiteral("Unity")},
        .loginItemsSettings = {QStringLiteral("gnome-session-properties")},
    };
    return host;
}

} // namespace hourglide::platform::hosts
