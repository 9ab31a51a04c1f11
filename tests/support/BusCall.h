// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

namespace hourglide::test {

// Sends a call and waits for its answer with the event loop running, so that an object of this same
// process (an item, an icon, a provider under test) can answer it.
inline QDBusMessage callAndWait(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs = 5000)
{
    QDBusPendingCallWatcher pending(bus.asyncCall(message, timeoutMs));
    QSignalSpy finished(&pending, &QDBusPendingCallWatcher::finished);
    if (!pending.isFinished())
        finished.wait(timeoutMs + 500);
    return pending.reply();
}

} // namespace hourglide::test
