// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHosts.h"

namespace hourglide::platform::hosts {

namespace {

bool claims(const DesktopHost& host, const QString& desktop)
{
    return host.desktops.contains(desktop, Qt::CaseInsensitive);
}

// Of several hosts, the one whose desktop comes first in XDG_CURRENT_DESKTOP, else the first.
const DesktopHost* earliestNamed(const QList<const DesktopHost*>& hosts, const SessionFacts& session)
{
    for (const QString& desktop : session.desktops) {
        for (const DesktopHost* host : hosts) {
            if (claims(*host, desktop))
                return host;
        }
    }
    return hosts.value(0);
}

} // namespace

const DesktopHost& detectHost(const SessionFacts& session)
{
    QList<const DesktopHost*> seen;
    for (const DesktopHost* host : knownHosts()) {
        if (host->seen && host->seen(session))
            seen.append(host);
    }
    if (!seen.isEmpty())
        return *earliestNamed(seen, session);
    for (const QString& desktop : session.desktops) {
        for (const DesktopHost* host : knownHosts()) {
            if (claims(*host, desktop))
                return *host;
        }
    }
    return otherHost();
}

} // namespace hourglide::platform::hosts
