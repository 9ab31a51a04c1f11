// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

// The name a screen reader shows for an AT-SPI role number (GetRole's answer): "push button",
// "table cell"… Empty for a role this table does not know and for "extended", whose name only the
// application can tell (GetRoleName).
QString atSpiRoleName(uint role);
