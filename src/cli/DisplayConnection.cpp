// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DisplayConnection.h"

#include "MessageText.h"

#include <QCoreApplication>
#include <QList>
#include <QMessageLogContext>

#include <csignal>
#include <cstdlib>
#include <sys/time.h>
#include <unistd.h>

namespace hourglide::cli {

namespace {

// Puts a time limit and a message filter around the making of the application object.
// guardDisplayConnection prepares both failure lines, installs holdMessage, registers connected
// and arms the alarm. Then a fatal Qt message or the alarm writes its line and ends the process,
// or connected takes the guard down and replays the held messages. The variables below carry the
// state between these callbacks.
constexpr int defaultTimeoutMs = 10000;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Written once before the watch starts; the signal handler only reads them.
QByteArray failureLine;
QByteArray timeoutLine;
QtMessageHandler previousHandler = nullptr;
bool connecting = false;
QList<HeldMessage> held;

// Also runs inside a signal handler, so it uses only write and _exit on bytes built beforehand.
// _exit skips destructors and exit handlers.
void writeAndExit(const QByteArray& line)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    ::_exit(1);
}

void onTimeout(int)
{
    writeAndExit(timeoutLine);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!connecting) {
        previousHandler(type, context, text);
        return;
    }
    // Qt aborts once the handler returns from a fatal message, so the process has to end here.
    if (type == QtFatalMsg)
        writeAndExit(failureLine);
    // The category is copied because the context's pointer need not outlive this call.
    held.append({type, QByteArray(context.category), text});
}

// 2500 ms becomes 2 s and 500000 µs. The interval stays zero, so the alarm fires once, and 0 ms
// disarms it.
void setTimer(int ms)
{
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
}

// Runs from the application's constructor once its platform is up.
void connected()
{
    if (!connecting)
        return;
    connecting = false;
    // Stopped before the default action returns, since an unhandled SIGALRM would kill the
    // process.
    setTimer(0);
    std::signal(SIGALRM, SIG_DFL);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}

QString displayNames()
{
    QStringList names;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            names.append(
                QStringLiteral("%1=%2").arg(QLatin1String(variable), quoted(qEnvironmentVariable(variable))));
    }
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        names.append(
            QStringLiteral("QT_QPA_PLATFORM=%1").arg(quoted(qEnvironmentVariable("QT_QPA_PLATFORM"))));
    return names.join(QStringLiteral(", "));
}

} // namespace

int displayTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("HOURGLIDE_DISPLAY_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : defaultTimeoutMs;
}

void guardDisplayConnection(const QString& command)
{
    const QString prefix =
        command.isEmpty() ? QStringLiteral("hourglide: ") : QStringLiteral("hourglide: %1: ").arg(command);
    const QString names = displayNames();
    failureLine = (prefix + QStringLiteral("cannot connect to the display (%1)\n").arg(names)).toLocal8Bit();
    timeoutLine = (prefix + QStringLiteral("cannot connect to the display (%1 does not answer)\n").arg(names))
                      .toLocal8Bit();
    // Set before the handler goes in: with it false, holdMessage would call previousHandler, which
    // is assigned only when the install returns.
    connecting = true;
    previousHandler = qInstallMessageHandler(holdMessage);
    qAddPreRoutine(connected);
    std::signal(SIGALRM, onTimeout);
    setTimer(displayTimeoutMs());
}

} // namespace hourglide::cli
