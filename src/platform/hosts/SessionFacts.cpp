// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SessionFacts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>

namespace hourglide::platform::hosts {

namespace {

// The name a process gives itself (/proc/PID/comm): Xfce's panel names each plugin's process after
// the plugin ("panel-2-sntray"), where the executable is the same wrapper for all of them. Empty
// when the process is not ours to see (another user's, or outside a sandbox).
QString processName(uint pid)
{
    if (pid == 0)
        return {};
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.read(64)).trimmed();
}

} // namespace

bool SessionFacts::namesDesktop(const QString& desktop) const
{
    return desktops.contains(desktop, Qt::CaseInsensitive);
}

SessionFacts SessionFacts::fromEnvironment(const QProcessEnvironment& environment,
                                           const QStringList& arguments)
{
    const auto isSet = [&](const char* name) {
        return !environment.value(QString::fromLatin1(name)).isEmpty();
    };
    SessionFacts facts = ofDesktop(environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")));
    facts.waylandDisplay = isSet("WAYLAND_DISPLAY");
    facts.x11Display = isSet("DISPLAY");
    facts.swaySocket = isSet("SWAYSOCK");
    facts.platformChosen = isSet("QT_QPA_PLATFORM") || arguments.contains(QLatin1String("-platform")) ||
                           arguments.contains(QLatin1String("--platform"));
    return facts;
}

SessionFacts SessionFacts::ofDesktop(const QString& currentDesktop)
{
    SessionFacts facts;
    facts.desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return facts;
}

SessionFacts SessionFacts::ofThisProcess(const QString& platformName)
{
    SessionFacts facts = fromEnvironment(QProcessEnvironment::systemEnvironment());
    facts.platformName = platformName;
    return facts;
}

void SessionFacts::readBus(const QDBusConnection& bus)
{
    watcher = false;
    trayProgram.clear();
    busNames.clear();
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return;
    const QStringList names = daemon->registeredServiceNames().value();
    for (const QString& name : names) {
        // Unique names (":1.42") say nothing of who is there.
        if (!name.startsWith(QLatin1Char(':')))
            busNames.append(name);
    }
    watcher = busNames.contains(watcherService);
    if (watcher)
        trayProgram = processName(daemon->servicePid(watcherService).value());
}

} // namespace hourglide::platform::hosts
