// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

namespace hourglide {

// `hourglide` without a command: the panel clock, one per user. A second start asks the running one
// to open its popover and exits 0.
int runPanelApp(int& argc, char** argv);

// Names a process that shows windows: the X11 window class and the Wayland app id are both the
// application id, which is what the desktop entry's StartupWMClass says, so docks and task
// switchers show the entry's name and icon for our windows, and gives every window the app's icon
// (title bars and task bars that read the window's own). Call after the QApplication exists.
void nameDesktopApplication();

} // namespace hourglide
