// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "Command.h"
#include "CommandLine.h"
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

// Qt aborts when it cannot reach a display; say so in one line instead.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int noDisplay()
{
    QTextStream(stderr)
        << "hourglide: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
    return cli::exitFailure;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc <= 1)
        return hasDisplay() ? runPanelApp(argc, argv) : noDisplay();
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
        for (const cli::Command& known : cli::commands())
            names.append(known.name);
        QString what = QStringLiteral("unknown command %1").arg(cli::quoted(first));
        if (const QString hint = cli::didYouMean(first, names); !hint.isEmpty())
            what += hint;
        else
            what += QStringLiteral(" (see 'hourglide --help')");
        return cli::usageError({}, what);
    }

    if (command->app == cli::AppKind::Gui && !hasDisplay())
        return noDisplay();

    std::unique_ptr<QCoreApplication> app;
    if (command->app == cli::AppKind::Gui)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hourglide"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeAt(1);
    return command->run(arguments);
}
