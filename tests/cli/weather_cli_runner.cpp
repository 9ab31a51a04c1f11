// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The weather and place subcommands as the program runs them, with the forecast requests sent to a
// loopback server: weather_cli_runner BASE_URL COMMAND [ARGUMENTS...]. With HOURGLIDE_TEST_PLACE_TABLE
// set, that file stands for the installed place table.
#include "Command.h"
#include "ConnectCommands.h"
#include "Dispatch.h"
#include "OpenMeteoClient.h"
#include "PlaceTableFile.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 3;
    hourglide::OpenMeteoClient::setDefaultBaseUrlForTesting(QString::fromLocal8Bit(argv[1]));
    if (qEnvironmentVariableIsSet("HOURGLIDE_TEST_PLACE_TABLE"))
        hourglide::PlaceTableFile::setInstalledPathForTesting(
            qEnvironmentVariable("HOURGLIDE_TEST_PLACE_TABLE"));
    // The rest as the program receives it: its name, the command and the command's arguments.
    argv[1] = argv[0];
    int count = argc - 1;
    const hourglide::cli::Invocation invocation = hourglide::cli::readCommandLine(count, argv + 1);
    if (invocation.exitCode)
        return *invocation.exitCode;
    if (!invocation.command)
        return 3;
    QCoreApplication app(count, argv + 1);
    if (invocation.command->app == hourglide::cli::AppKind::Connect)
        return hourglide::cli::runConnectCommand(*invocation.command, *invocation.arguments);
    return invocation.command->run(*invocation.arguments);
}
