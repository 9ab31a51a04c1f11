// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

namespace hourglide {

// `hourglide` without a command: the panel clock, one per user. A second start asks the running one
// to open its popover and exits 0.
int runPanelApp(int& argc, char** argv);

} // namespace hourglide
