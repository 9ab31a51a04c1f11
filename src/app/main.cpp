// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "Command.h"
#include "CommandLine.h"
#include "DisplayConnection.h"
#include "MessageText.h"
#include "PanelApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>

using namespace hourglide;

namespace {

void printUsage(QTextStream& out)
{
    out << "Usage: hourglide [COMMAND] [OPTIONS]\n\n"
           "Without a command, starts the panel clock.\n\nCommands:\n";
    std::vector<cli::Command> sorted = cli::commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const cli::Command& command : sorted)
        out << "  " << command.name.leftJustified(10) << ' ' << command.summary << '\n';
    out << '\n';
    for (const cli::OptionSpec& option : cli::programOptions())
        out << "  " << cli::dashedNames(option).constLast().leftJustified(10) << ' ' << option.description
            << '\n';
    out << "\nRun 'hourglide COMMAND --help' for a command's options.\n";
}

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

// Whether the command will open windows: --help and bad arguments are answered without a display.
bool opensWindows(const cli::Command& command, int argc, char* argv[])
{
    if (command.app != cli::AppKind::Gui)
        return false;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        if (i != 1)
            arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QCommandLineParser parser;
    return cli::parseCommandLine(parser, command, arguments).kind == cli::ParseResult::Kind::Run;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc <= 1) {
        if (!hasDisplay())
            return noDisplay({});
        cli::guardDisplayConnection({});
        return runPanelApp(argc, argv);
    }
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        QTextStream out(stdout);
        printUsage(out);
        return cli::exitOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        QTextStream(stdout) << "hourglide " << build::version << '\n';
        return cli::exitOk;
    }

    const cli::Command* command = cli::findCommand(first);
    if (!command) {
        QStringList names;
        QString what;
        if (first.startsWith(u'-') && first.size() > 1) {
            // An option before any command: only the program's own are known here.
            for (const cli::OptionSpec& option : cli::programOptions()) {
                for (const QString& name : option.names) {
                    if (name.size() > 1)
                        names.append(name);
                }
            }
            const QString name = first.mid(first.startsWith(QLatin1String("--")) ? 2 : 1);
            what = QStringLiteral("unknown option %1").arg(cli::quoted(first));
            if (const QString hint = cli::didYouMean(name, names, QStringLiteral("--")); !hint.isEmpty())
                return cli::usageError({}, what + hint);
            return cli::usageError({}, what + QStringLiteral(" (see 'hourglide --help')"));
        }
        for (const cli::Command& known : cli::commands())
            names.append(known.name);
        what = QStringLiteral("unknown command %1").arg(cli::quoted(first));
        if (const QString hint = cli::didYouMean(first, names); !hint.isEmpty())
            what += hint;
        else
            what += QStringLiteral(" (see 'hourglide --help')");
        return cli::usageError({}, what);
    }

    const bool windows = opensWindows(*command, argc, argv);
    if (windows && !hasDisplay())
        return noDisplay(command->name);

    std::unique_ptr<QCoreApplication> app;
    if (windows) {
        cli::guardDisplayConnection(command->name);
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    if (command->app == cli::AppKind::Gui)
        nameDesktopApplication();

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeAt(1);
    return command->run(arguments);
}
