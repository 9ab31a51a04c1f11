// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StartPanelProgram.h"

#include "Command.h"
#include "MessageText.h"
#include "ProgramPaths.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace hourglide::cli {

namespace {

// With none of these, Qt has nothing to try; say so before it starts.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int startPanelProgram(char* argv[], const QString& command)
{
    if (!hasDisplay()) {
        printError(command,
                   QStringLiteral("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)"));
        return exitFailure;
    }
    const QString program = platform::panelProgramPath();
    const QByteArray file = QFile::encodeName(program);
    ::execv(file.constData(), argv);
    const int error = errno;
    printError(command, QStringLiteral("cannot start the panel program %1: %2")
                            .arg(quoted(program), QString::fromLocal8Bit(std::strerror(error))));
    return exitFailure;
}

} // namespace hourglide::cli
