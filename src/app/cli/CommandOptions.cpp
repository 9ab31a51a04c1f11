// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CommandOptions.h"

#include "Command.h"
#include "MessageText.h"

#include "Clock.h"
#include "TimeServices.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace hourglide::cli {

namespace {

// The write end is used from the signal handler, where only write(2) is safe.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // The value carries no meaning: the reader only needs something to arrive, and discards it.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

// An empty result means the text wasn't a valid instant; the callers here then stop with
// exitUsage.
std::optional<QDateTime> parseInstantArgument(const QString& command, const QString& text)
{
    if (const auto instant = time::parseIsoInstant(text))
        return instant;
    usageError(command, QStringLiteral("invalid instant %1 (expected ISO 8601 with Z or an offset, e.g. "
                                       "2026-05-23T21:41:00Z)")
                            .arg(quoted(text)));
    return std::nullopt;
}

std::optional<QDateTime> instantFromOption(const QCommandLineParser& parser, const QString& command)
{
    // Without --at the time comes from the system clock, so only a given value can turn out
    // invalid.
    if (!parser.isSet(QStringLiteral("at")))
        return Clock::system().now();
    return parseInstantArgument(command, parser.value(QStringLiteral("at")));
}

// A QDateTime means go on; an int is the exit code to stop with. That int can be 0, after help was
// printed, so callers must check which alternative is held, not whether the number is zero.
std::variant<QDateTime, int> parseAtOnlyArguments(const QString& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    if (const auto instant = instantFromOption(parser, command))
        return *instant;
    return exitUsage;
}

std::optional<QTimeZone> parseZoneArgument(const QString& command, const QString& identifier)
{
    if (const auto zone = time::zoneFromIdentifier(identifier))
        return zone;
    usageError(command, QStringLiteral("unknown time zone %1").arg(quoted(identifier)));
    return std::nullopt;
}

// The handler only writes a byte; the notifier sees it in the event loop and calls quit() there,
// outside signal context. The application object must exist before this is called, as it becomes
// the notifier's parent.
void quitOnTerminationSignals()
{
    // The descriptors are -1 until the pair is made, so a second call changes nothing.
    if (signalPipe[0] >= 0)
        return;
    // If this fails, no handler is installed and the signals keep the action they had.
    // SOCK_CLOEXEC keeps the descriptors out of programs started with exec.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        // The byte must be taken out, or the notifier would keep firing for the same data.
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    // The handlers come last, once the pair and its notifier are ready to receive the byte.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that a signal interrupts resume where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace hourglide::cli
