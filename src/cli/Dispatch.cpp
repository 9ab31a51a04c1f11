// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Dispatch.h"

#include "BuildConfig.h"
#include "CommandLine.h"
#include "MessageText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

namespace hourglide::cli {

namespace {

// Turns argv into an Invocation, without needing an application object first. readCommandLine
// settles the cases in order: no arguments, the program's own help and version, an unknown first
// word, then the found command's own arguments. A case that ends the program prints its text and
// comes back through Invocation::stop with an exit code. A command that can run comes back as its
// table entry with the parsed arguments.
QString seeHelp()
{
    return QStringLiteral(" (see 'hourglide %1')").arg(typedName(Option::Help));
}

void printUsage()
{
    QTextStream out(stdout);
    out << "Usage: hourglide [COMMAND] [OPTIONS]\n\n"
           "Without a command, starts the panel clock.\n\nCommands:\n";
    // Sorted in a copy, so the command table itself keeps its order.
    std::vector<Command> sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const Command& command : sorted)
        out << "  " << command.name.leftJustified(10) << ' ' << command.summary << '\n';
    out << '\n';
    // Only the last of an option's dashed names is listed, so each option here needs at least one
    // name.
    for (const OptionSpec& option : programOptions())
        out << "  " << dashedNames(option).constLast().leftJustified(10) << ' ' << option.description << '\n';
    out << "\nRun 'hourglide COMMAND " << typedName(Option::Help) << "' for a command's options.\n";
}

// A command's help, with the command in its usage line where Qt names the program as started.
int printHelp(int argc, char* argv[], const QCommandLineParser& parser, const QString& command)
{
    // helpText() and arguments() need an application object. This one ends with the function, and
    // the caller stops the program afterwards.
    const QCoreApplication app(argc, argv);
    QString text = parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    text.replace(QStringLiteral("Usage: ") + program, QStringLiteral("Usage: hourglide ") + command);
    QTextStream(stdout) << text;
    return exitOk;
}

int unknownCommand(const QString& first)
{
    QStringList names;
    QString what;
    // A lone "-" is not taken as an option and is reported as an unknown command below.
    if (first.startsWith(u'-') && first.size() > 1) {
        // An option before any command: only the program's own are known here.
        for (const OptionSpec& option : programOptions()) {
            for (const QString& name : option.names) {
                // One-letter names are left out, because the hint puts "--" before whatever it
                // suggests.
                if (name.size() > 1)
                    names.append(name);
            }
        }
        // The dashes come off for the comparison only: "--hepl" is compared as "hepl", while the
        // message quotes it as typed.
        const QString name = first.mid(first.startsWith(QLatin1String("--")) ? 2 : 1);
        what = QStringLiteral("unknown option %1").arg(quoted(first));
        if (const QString hint = didYouMean(name, names, QStringLiteral("--")); !hint.isEmpty())
            return usageError({}, what + hint);
        return usageError({}, what + seeHelp());
    }
    for (const Command& known : commands())
        names.append(known.name);
    what = QStringLiteral("unknown command %1").arg(quoted(first));
    if (const QString hint = didYouMean(first, names); !hint.isEmpty())
        what += hint;
    else
        what += seeHelp();
    return usageError({}, what);
}

} // namespace

Invocation readCommandLine(int argc, char* argv[])
{
    // An empty Invocation has neither an exit code nor a command, which stands for the panel
    // clock.
    if (argc <= 1)
        return {};
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (dashedNames(optionSpec(Option::Help)).contains(first)) {
        printUsage();
        return Invocation::stop(exitOk);
    }
    if (dashedNames(optionSpec(Option::Version)).contains(first)) {
        QTextStream(stdout) << "hourglide " << build::version << '\n';
        return Invocation::stop(exitOk);
    }
    const Command* command = findCommand(first);
    if (!command)
        return Invocation::stop(unknownCommand(first));

    // The command's arguments as it reads them: the program, then everything after the command.
    QStringList arguments;
    // Index 1, the command's name, is skipped: "hourglide label --json" becomes "hourglide",
    // "--json".
    for (int i = 0; i < argc; ++i) {
        if (i != 1)
            arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // Made here because the same parser is used after parsing, either for the help text or to
    // build the Arguments.
    QCommandLineParser parser;
    const ParseResult result = parseCommandLine(parser, *command, arguments);
    switch (result.kind) {
    case ParseResult::Kind::Error:
        return Invocation::stop(usageError(command->name, result.error));
    case ParseResult::Kind::Help:
        return Invocation::stop(printHelp(argc, argv, parser, command->name));
    case ParseResult::Kind::Run:
        break;
    }
    Invocation invocation;
    invocation.command = command;
    invocation.arguments.emplace(*command, parser);
    return invocation;
}

} // namespace hourglide::cli
