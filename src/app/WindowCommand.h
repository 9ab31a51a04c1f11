// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

namespace hourglide::cli {

class Arguments;

// `hourglide window`: the popover in an ordinary window, run by the panel program.
int runWindow(const Arguments& arguments);

} // namespace hourglide::cli
