// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ProgramPaths.h"

#include "BuildConfig.h"

#include <QDir>
#include <QFileInfo>

namespace hourglide::platform {

namespace {

// The other program's path, given as relative to the running program's folder.
QString besideRunning(const char* relative)
{
    const QString running = runningProgramPath();
    if (running.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(running).absolutePath() + u'/' + QString::fromUtf8(relative));
}

} // namespace

QString runningProgramPath()
{
    // The kernel's own link to the program's file, as QCoreApplication::applicationFilePath reads it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString panelProgramPath()
{
    return besideRunning(build::panelProgramFromCommandLine);
}

QString userProgramPath()
{
    const QString running = runningProgramPath();
    if (QFileInfo(running).fileName() != QLatin1String(build::panelProgramName))
        return running;
    return besideRunning(build::commandLineFromPanelProgram);
}

} // namespace hourglide::platform
