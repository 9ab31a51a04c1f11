// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace hourglide::cli {

// Compares names exactly and returns null for an unknown one. The pointer leads into the static
// table behind commands(), so it stays valid and must not be deleted.
const Command* findCommand(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

int usageError(const QString& line)
{
    QTextStream(stderr) << "hourglide: " << line << '\n';
    return exitUsage;
}

int parseArguments(QCommandLineParser& parser, const QString& command, const QStringList& arguments)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    // Added here for every subcommand, so callers must not define h or help themselves.
    parser.addOption(help);
    // parse() reports bad arguments through its result, where process() would end the program
    // itself.
    if (!parser.parse(arguments))
        return usageError(command + QStringLiteral(": ") + parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The usage line names the program as it was started; show the command instead.
        const QString program = QCoreApplication::arguments().value(0);
        // For example, "Usage: /usr/bin/hourglide [options]" becomes "Usage: hourglide cities
        // [options]".
        text.replace(QStringLiteral("Usage: ") + program, QStringLiteral("Usage: hourglide ") + command);
        QTextStream(stdout) << text;
        return exitOk;
    }
    return -1;
}

} // namespace hourglide::cli
