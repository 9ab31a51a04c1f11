// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

#include <optional>

namespace hourglide::cli {

// A meeting start typed as "HH:MM" or "H:MM", from 0:00 to 24:00 in half hours, as the planner's slider
// hour; none (usage line printed) otherwise.
std::optional<double> parsePlanningTime(const QString& command, const QString& text);

} // namespace hourglide::cli
