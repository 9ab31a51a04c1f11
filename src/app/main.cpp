// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "Dispatch.h"
#include "DisplayConnection.h"
#include "PanelApp.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

using namespace hourglide;

namespace {

// With none of these, Qt has nothing to try; say so before it starts.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int noDisplay(const QString& command)
{
    cli::printError(command,
                    QStringLiteral("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)"));
    return cli::exitFailure;
}

} // namespace

int main(int argc, char* argv[])
{
    const cli::Invocation invocation = cli::readCommandLine(argc, argv);
    if (invocation.exitCode)
        return *invocation.exitCode;
    if (!invocation.command) {
        if (!hasDisplay())
            return noDisplay({});
        cli::guardDisplayConnection({});
        return runPanelApp(argc, argv);
    }

    const cli::Command& command = *invocation.command;
    const bool windows = command.app == cli::AppKind::Gui;
    if (windows && !hasDisplay())
        return noDisplay(command.name);

    std::unique_ptr<QCoreApplication> app;
    if (windows) {
        cli::guardDisplayConnection(command.name);
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    if (windows)
        nameDesktopApplication();
    return command.run(*invocation.arguments);
}
