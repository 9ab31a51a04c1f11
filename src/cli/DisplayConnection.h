// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

namespace hourglide::cli {

// Watches the next QApplication reach its display. Qt aborts with a page of text when the display
// refuses, is missing or the platform plugin fails, and waits forever on one that never answers; both
// end the process instead with one line, "hourglide: [COMMAND: ]cannot connect to the display …",
// and exit code 1. Qt's own messages from the attempt are shown only when it succeeds. Call once,
// right before the application object is made.
void guardDisplayConnection(const QString& command);

// How long a display may take to answer (HOURGLIDE_DISPLAY_TIMEOUT_MS overrides it for tests).
int displayTimeoutMs();

} // namespace hourglide::cli
