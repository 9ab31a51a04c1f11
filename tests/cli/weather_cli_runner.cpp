// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The weather and place subcommands as the program runs them, with the forecast requests sent to a
// loopback server: weather_cli_runner BASE_URL COMMAND [ARGUMENTS...]
#include "Command.h"
#include "ForecastClient.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 3;
    hourglide::ForecastClient::setDefaultBaseUrlForTesting(arguments.takeAt(1));
    const hourglide::cli::Command* command = hourglide::cli::findCommand(arguments.takeAt(1));
    return command ? command->run(arguments) : 3;
}
