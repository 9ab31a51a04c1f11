// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"

#include "MessageText.h"
#include "SettingsFile.h"

#include "CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace hourglide::cli {

const Command* findCommand(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

const OptionSpec& helpOption()
{
    static const OptionSpec help{
        {QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Show this help.")};
    return help;
}

const std::vector<OptionSpec>& programOptions()
{
    static const std::vector<OptionSpec> options{
        helpOption(),
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, QStringLiteral("Show the version.")},
    };
    return options;
}

void printError(const QString& command, const QString& what)
{
    QTextStream err(stderr);
    err << "hourglide: ";
    if (!command.isEmpty())
        err << command << ": ";
    err << what << '\n';
}

void reportUnreadableSettings(const QString& command)
{
    if (const auto reason = prefs::unusableReason())
        printError(command, QStringLiteral("cannot read the settings file %1: %2; using the default cities")
                                .arg(quoted(prefs::filePath()), *reason));
}

int usageError(const QString& command, const QString& what)
{
    printError(command, what);
    return exitUsage;
}

int parseArguments(QCommandLineParser& parser, const QString& command, const QStringList& arguments)
{
    const Command* entry = findCommand(command);
    Q_ASSERT(entry);
    const ParseResult result = parseCommandLine(parser, *entry, arguments);
    switch (result.kind) {
    case ParseResult::Kind::Error:
        return usageError(command, result.error);
    case ParseResult::Kind::Help: {
        QString text = parser.helpText();
        // The usage line names the program as it was started; show the command instead.
        const QString program = QCoreApplication::arguments().value(0);
        text.replace(QStringLiteral("Usage: ") + program, QStringLiteral("Usage: hourglide ") + command);
        QTextStream(stdout) << text;
        return exitOk;
    }
    case ParseResult::Kind::Run:
        break;
    }
    return -1;
}

} // namespace hourglide::cli
