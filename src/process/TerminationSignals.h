// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

namespace hourglide::platform {

// Makes SIGINT and SIGTERM quit the event loop, so the program or a long-running command ends
// cleanly with the exit code QCoreApplication::exec() returns. Calls after the first do nothing.
void quitOnTerminationSignals();

} // namespace hourglide::platform
