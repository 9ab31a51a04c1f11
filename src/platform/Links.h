// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QStringList>
#include <QUrl>

namespace hourglide::platform {

// Opens a web address in the default browser. False when nothing could open it.
bool openLink(const QUrl& url);

// Starts a desktop settings tool with fixed arguments, detached; false when it is not installed or
// did not start. Nothing here goes through a shell.
bool startSettingsTool(const QString& program, const QStringList& arguments);

} // namespace hourglide::platform
