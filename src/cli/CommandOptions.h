// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// Options and argument checks that several subcommands share. Each check that fails has already
// printed its one usage line; the caller returns exitUsage.
namespace hourglide::cli {

class Arguments;

// The instant of Option::At when it is set, else the current instant; none (usage line printed)
// when the text is not an ISO 8601 instant with Z or an offset.
std::optional<QDateTime> instantFromOption(const Arguments& arguments);

// An ISO 8601 instant with Z or an offset; none (usage line printed) otherwise.
std::optional<QDateTime> parseInstantArgument(const QString& command, const QString& text);

// A zone the time-zone database knows; none (usage line printed) otherwise.
std::optional<QTimeZone> parseZoneArgument(const QString& command, const QString& identifier);

} // namespace hourglide::cli
