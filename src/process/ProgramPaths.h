// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

// Hourglide is three programs: `hourglide`, the command line a user types, which loads no display's
// libraries and neither the network's nor the bus's; and beside it, installed under libexec, the
// panel program, which shows the panel clock and windows, and the connecting program, which runs the
// commands that reach the network, the location service, the running panel clock or the bus. Each
// finds the others from its own folder, by the path between the folders that the install layout
// gives; the build tree has them in the same places under its top folder.
namespace hourglide::platform {

// The running program's file, read from the system; needs no application object. Empty when it
// cannot be read.
QString runningProgramPath();

// The programs that `hourglide` hands the panel clock and windows, and the connecting commands, to.
QString panelProgramPath();
QString connectProgramPath();

// What starts Hourglide as the user would, for an autostart entry or a search result: `hourglide`
// beside the program under libexec when one of those is what runs, else the running program itself.
QString userProgramPath();

} // namespace hourglide::platform
