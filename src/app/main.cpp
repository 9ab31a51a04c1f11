// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The panel program: the panel clock, and the commands that open windows. `hourglide` starts it with
// its own arguments and environment; it reads them again with the same table.
#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "ConnectCommands.h"
#include "Dispatch.h"
#include "DisplayConnection.h"
#include "PanelApp.h"
#include "WindowCommand.h"

#include <QApplication>

#include <algorithm>
#include <iterator>

using namespace hourglide;

namespace {

// The commands of AppKind::Gui, which the table leaves to this program.
struct WindowCommand {
    const char* name;
    int (*run)(const cli::Arguments& arguments);
};
constexpr WindowCommand windowCommands[] = {
    {"window", &cli::runWindow},
};

int runWindowCommand(int argc, char* argv[], const cli::Command& command, const cli::Arguments& arguments)
{
    const auto found = std::find_if(
        std::begin(windowCommands), std::end(windowCommands),
        [&command](const WindowCommand& known) { return command.name == QLatin1String(known.name); });
    if (found == std::end(windowCommands)) {
        cli::printError(command.name, QStringLiteral("not a command of the panel program"));
        return cli::exitUsage;
    }
    cli::guardDisplayConnection(command.name);
    const QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    nameDesktopApplication();
    return found->run(arguments);
}

} // namespace

int main(int argc, char* argv[])
{
    const cli::Invocation invocation = cli::readCommandLine(argc, argv);
    if (invocation.exitCode)
        return *invocation.exitCode;
    if (!invocation.command) {
        cli::guardDisplayConnection({});
        return runPanelApp(argc, argv);
    }
    const cli::Command& command = *invocation.command;
    if (command.app != cli::AppKind::Gui) {
        // Run here as `hourglide` would, for whoever starts this program directly.
        const QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
        if (command.app == cli::AppKind::Connect)
            return cli::runConnectCommand(command, *invocation.arguments);
        return command.run(*invocation.arguments);
    }
    return runWindowCommand(argc, argv, command, *invocation.arguments);
}
