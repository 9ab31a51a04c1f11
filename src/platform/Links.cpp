// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Links.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace hourglide::platform {

// Hands links to the desktop's URL handler and launches settings tools as detached processes,
// reporting failure only through the returned boolean.
bool openLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

bool startSettingsTool(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    // True means the process started, not that the tool then did its work.
    return QProcess::startDetached(path, arguments);
}

} // namespace hourglide::platform
