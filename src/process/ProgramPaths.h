// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

// Hourglide is two programs: `hourglide`, the command line a user types, which needs no display,
// and the panel program beside it (installed under libexec), which shows the panel clock and
// windows. Each finds the other from its own folder, by the path from one to the other that the
// install layout gives; the build tree has them in the same places under its top folder.
namespace hourglide::platform {

// The running program's file, read from the system; needs no application object. Empty when it
// cannot be read.
QString runningProgramPath();

// The panel program that `hourglide` hands the panel clock and its windows to.
QString panelProgramPath();

// What starts Hourglide as the user would, for an autostart entry: `hourglide` beside the panel
// program when that is what runs, else the running program itself.
QString userProgramPath();

} // namespace hourglide::platform
