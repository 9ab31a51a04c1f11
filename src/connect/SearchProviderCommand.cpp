// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "ConnectCommands.h"
#include "MessageText.h"

#include "Clock.h"
#include "ProgramPaths.h"
#include "StandaloneSearchProvider.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QDBusConnection>

// `search-provider`: what the session bus starts when GNOME Shell searches and no panel clock runs.
namespace hourglide::cli {

namespace {
// Answers desktop searches over the session bus until the provider reports that it has finished.
// runSearchProvider settles the idle time, checks the bus, sets up termination signals and starts
// the provider, and only then enters the event loop, so each failure returns before the loop runs.
constexpr int maxIdleSeconds = 3600;
} // namespace

int runSearchProvider(const Arguments& arguments)
{
    const QString& command = arguments.command();
    std::chrono::milliseconds idle = search::StandaloneSearchProvider::defaultIdle;
    if (arguments.isSet(Option::Idle)) {
        bool ok = false;
        const int seconds = arguments.value(Option::Idle).toInt(&ok);
        // toInt clears ok for text such as "90s" or "1.5". Both limits are included: 3600 is
        // accepted, 3601 is refused.
        if (!ok || seconds < 1 || seconds > maxIdleSeconds)
            return usageError(command, QStringLiteral("%1 takes whole seconds from 1 to %2, not %3")
                                           .arg(typedName(Option::Idle))
                                           .arg(maxIdleSeconds)
                                           .arg(quoted(arguments.value(Option::Idle))));
        idle = std::chrono::seconds(seconds);
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    // sessionBus() returns an object even when connecting failed, so the state has to be tested.
    if (!bus.isConnected()) {
        printError(command, QStringLiteral("no session bus to answer on"));
        return exitFailure;
    }
    platform::quitOnTerminationSignals();
    // The program without a command starts the panel clock.
    search::StandaloneSearchProvider provider(Clock::system(), {platform::userProgramPath()}, idle, bus);
    if (!provider.start()) {
        printError(command,
                   QStringLiteral("another search provider answers already (a running panel clock)"));
        return exitFailure;
    }
    // Queued, so the quit is handled by the event loop after the code that emitted finished has
    // returned.
    QObject::connect(&provider, &search::StandaloneSearchProvider::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QCoreApplication::exec();
}

} // namespace hourglide::cli
