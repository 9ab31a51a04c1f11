// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Arguments.h"
#include "Command.h"

#include <optional>

namespace hourglide::cli {

// What the command line asks for, once it has been read.
struct Invocation {
    // Set when the program stops here with this exit code: the usage, the version or a command's
    // help was printed, or one line saying what was wrong.
    std::optional<int> exitCode;
    // Otherwise the command to run, with what it was given; none for the panel clock.
    const Command* command = nullptr;
    std::optional<Arguments> arguments;

    static Invocation stop(int exitCode)
    {
        Invocation invocation;
        invocation.exitCode = exitCode;
        return invocation;
    }
};

// Reads the program's arguments (argv[1] is the command) against the command table, answering
// --help, --version and bad arguments itself. Needs no application object and makes none that
// outlives it.
Invocation readCommandLine(int argc, char* argv[]);

} // namespace hourglide::cli
