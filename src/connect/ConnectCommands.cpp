// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ConnectCommands.h"

#include "Command.h"

#include <algorithm>
#include <iterator>

namespace hourglide::cli {

namespace {

// Runs a connecting command by pairing its name with a function. runConnectCommand looks the name
// up by exact match and returns the function's result as the exit code.
struct ConnectCommand {
    const char* name;
    int (*run)(const Arguments& arguments);
};

// Every command of the table that is AppKind::Connect.
constexpr ConnectCommand connectCommands[] = {
    {"location", &runLocation}, {"open", &runOpen},
    {"quit", &runQuit},         {"search-provider", &runSearchProvider},
    {"weather", &runWeather},
};

} // namespace

int runConnectCommand(const Command& command, const Arguments& arguments)
{
    const auto found = std::find_if(
        std::begin(connectCommands), std::end(connectCommands),
        [&command](const ConnectCommand& known) { return command.name == QLatin1String(known.name); });
    // The end test must come before found is dereferenced. The kind test also refuses a command
    // whose name is listed but whose kind differs.
    if (command.app != AppKind::Connect || found == std::end(connectCommands)) {
        printError(command.name, QStringLiteral("not a command of the connecting program"));
        return exitUsage;
    }
    return found->run(arguments);
}

} // namespace hourglide::cli
