// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The connecting program: the commands that reach the network, the location service, the running
// panel clock or the session bus. `hourglide` starts it with its own arguments and environment; it
// reads them again with the same table.
#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "ConnectCommands.h"
#include "Dispatch.h"

#include <QCoreApplication>

using namespace hourglide;

int main(int argc, char* argv[])
{
    const cli::Invocation invocation = cli::readCommandLine(argc, argv);
    if (invocation.exitCode)
        return *invocation.exitCode;
    if (!invocation.command) {
        cli::printError({}, QStringLiteral("give a command; the panel clock is the panel program's"));
        return cli::exitUsage;
    }
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    const cli::Command& command = *invocation.command;
    if (command.app == cli::AppKind::Core)
        return command.run(*invocation.arguments);
    return cli::runConnectCommand(command, *invocation.arguments);
}
