// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SystemLog.h"

#include <syslog.h>

namespace hourglide::platform {

namespace {
// Prefixes each message, then gives it to the installed sink or, while none is set, to syslog;
// both public functions share the one sink held here.
LogSink& sink()
{
    static LogSink current;
    return current;
}
} // namespace

void systemLog(const QString& message)
{
    const QString line = QStringLiteral("[Hourglide] ") + message;
    if (sink()) {
        sink()(line);
        return;
    }
    static const bool opened = [] {
        openlog("hourglide", LOG_PID, LOG_USER);
        return true;
    }();
    Q_UNUSED(opened);
    // The fixed format keeps percent signs in a message as text.
    syslog(LOG_NOTICE, "%s", line.toUtf8().constData());
}

void setSystemLogSink(LogSink newSink)
{
    sink() = std::move(newSink);
}

} // namespace hourglide::platform
