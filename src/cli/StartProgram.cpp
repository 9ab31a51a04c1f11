// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StartProgram.h"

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
    // A variable that is set but empty counts as missing, and any one of the three is enough:
    // QT_QPA_PLATFORM alone passes with no display named.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// On success execv replaces this process and never returns, so everything after that call is the
// failure path. argv must end with a null pointer, as main's does.
int start(const QString& program, char* argv[], const QString& command)
{
    const QByteArray file = QFile::encodeName(program);
    ::execv(file.constData(), argv);
    // Saved at once, because building the message calls code that may overwrite errno.
    const int error = errno;
    printError(command, QStringLiteral("cannot start %1: %2")
                            .arg(quoted(program), QString::fromLocal8Bit(std::strerror(error))));
    return exitFailure;
}

} // namespace

int startPanelProgram(char* argv[], const QString& command)
{
    if (!hasDisplay()) {
        printError(command,
                   QStringLiteral("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)"));
        return exitFailure;
    }
    return start(platform::panelProgramPath(), argv, command);
}

int startConnectProgram(char* argv[], const QString& command)
{
    return start(platform::connectProgramPath(), argv, command);
}

} // namespace hourglide::cli
