// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

// Handing the process to one of the programs under libexec, with the same arguments (argv[0] as it
// was typed) and environment. Each returns only when it cannot, with the exit code, having said why
// in one line.
namespace hourglide::cli {

// For the panel clock (no command) and the commands that open windows; checks first that there is
// a display to show them on.
int startPanelProgram(char* argv[], const QString& command);

// For the commands that reach the network, the location service, the panel clock or the bus.
int startConnectProgram(char* argv[], const QString& command);

} // namespace hourglide::cli
