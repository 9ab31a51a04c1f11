// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ProgramPaths.h"

#include "BuildConfig.h"

#include <QDir>
#include <QFileInfo>

namespace hourglide::platform {

namespace {

// A program in the folder given relative to the running program's folder.
QString besideRunning(const char* folder, const char* name)
{
    const QString running = runningProgramPath();
    if (running.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(running).absolutePath() + u'/' + QString::fromUtf8(folder) + u'/' +
                           QString::fromUtf8(name));
}

} // namespace

QString runningProgramPath()
{
    // The kernel's own link to the program's file, as QCoreApplication::applicationFilePath reads it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString panelProgramPath()
{
    return besideRunning(build::libexecFromCommandLine, build::panelProgramName);
}

QString connectProgramPath()
{
    return besideRunning(build::libexecFromCommandLine, build::connectProgramName);
}

QString userProgramPath()
{
    const QString running = runningProgramPath();
    const QString name = QFileInfo(running).fileName();
    if (name != QLatin1String(build::panelProgramName) && name != QLatin1String(build::connectProgramName))
        return running;
    return besideRunning(build::commandLineFromLibexec, "hourglide");
}

} // namespace hourglide::platform
