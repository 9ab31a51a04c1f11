// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"
#include "DesktopHosts.h"

namespace hourglide::platform::hosts {

// Any desktop that no other host recognises: a host as the StatusNotifierItem protocol describes one,
// and no settings tools.
const DesktopHost& otherHost()
{
    static const DesktopHost host{
        .id = QStringLiteral("other"),
        .name = QStringLiteral("another desktop"),
    };
    return host;
}

} // namespace hourglide::platform::hosts
