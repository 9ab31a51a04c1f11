// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Command.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Reading a command's arguments from its table entry, without printing anything.
namespace hourglide::cli {

struct ParseResult {
    enum class Kind { Run, Help, Error };
    Kind kind = Kind::Run;
    QString error; // for Error: what was wrong, one line ("unknown option '--fuzy' (did you mean …)")
};

// Declares command's options and positional arguments on parser, parses arguments (arguments[0] is
// the program) and checks the number of positional arguments.
ParseResult parseCommandLine(QCommandLineParser& parser, const Command& command,
                             const QStringList& arguments);

// arguments as the parser should read them: an argument that is a negative number ("-33.87,151.21")
// where an option could stand is a positional argument, not a cluster of one-letter options.
QStringList negativeNumbersAsPositionals(const Command& command, const QStringList& arguments);

// The option's names as typed: "--at", "-h".
QStringList dashedNames(const OptionSpec& option);

} // namespace hourglide::cli
