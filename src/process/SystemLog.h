// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

#include <functional>

// The "[Hourglide] " lines go to the system log (syslog, ident "hourglide"; journald collects it).
namespace hourglide::platform {

// Writes "[Hourglide] " + message as one line.
void systemLog(const QString& message);

// Tests replace the sink to read the lines; pass nullptr to restore syslog.
using LogSink = std::function<void(const QString& line)>;
void setSystemLogSink(LogSink sink);

} // namespace hourglide::platform
