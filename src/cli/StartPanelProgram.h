// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

namespace hourglide::cli {

// Hands the process to the panel program with the same arguments (argv[0] as it was typed) and
// environment, for the panel clock (no command) and the commands that open windows. Checks first
// that there is a display to show them on. Returns only when it cannot, with the exit code, having
// said why in one line.
int startPanelProgram(char* argv[], const QString& command);

} // namespace hourglide::cli
