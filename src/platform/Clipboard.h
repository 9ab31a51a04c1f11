// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

namespace hourglide::platform {

// Clears the clipboard, then puts text on it as plain text.
void copyPlainText(const QString& text);

} // namespace hourglide::platform
