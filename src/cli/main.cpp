// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `hourglide`: runs the commands that print, and hands the panel clock and the commands that open
// windows to the panel program, and those that reach the network or the bus to the connecting
// program. Links nothing of Qt's that needs a display, the network or the bus.
#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "Dispatch.h"
#include "StartProgram.h"

#include <QCoreApplication>

using namespace hourglide;

int main(int argc, char* argv[])
{
    const cli::Invocation invocation = cli::readCommandLine(argc, argv);
    if (invocation.exitCode)
        return *invocation.exitCode;
    if (!invocation.command)
        return cli::startPanelProgram(argv, {});
    const cli::Command& command = *invocation.command;
    if (command.app == cli::AppKind::Gui)
        return cli::startPanelProgram(argv, command.name);
    if (command.app == cli::AppKind::Connect)
        return cli::startConnectProgram(argv, command.name);

    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    return command.run(*invocation.arguments);
}
