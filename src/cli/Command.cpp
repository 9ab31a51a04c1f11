// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"

#include "CommandLine.h"
#include "MessageText.h"
#include "SettingsFile.h"

#include <QTextStream>

namespace hourglide::cli {

// Looks up commands and options in the static tables and writes the error lines that commands
// share. Command names are compared exactly, case included, and an unknown name gives a null
// pointer. The tables live as long as the program, so the pointers and references handed out may
// be kept. Error texts pass through printError, and usageError adds the exit code for its caller
// to return.
const Command* findCommand(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString typedName(Option option)
{
    // The long name must stand last in the table entry: {"h", "help"} gives "--help". An entry
    // with no names would break constLast.
    const QStringList names = dashedNames(optionSpec(option));
    return names.constLast();
}

const OptionSpec& helpOption()
{
    return optionSpec(Option::Help);
}

const std::vector<OptionSpec>& programOptions()
{
    static const std::vector<OptionSpec> options{optionSpec(Option::Help), optionSpec(Option::Version)};
    return options;
}

void printError(const QString& command, const QString& what)
{
    // The stream flushes when it is destroyed, so the line is out by the time the function
    // returns.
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

} // namespace hourglide::cli
