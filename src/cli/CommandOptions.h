// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDate>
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

// The local day of Option::On: a null date when the option is not set; false (usage line printed)
// when the text is not a date YYYY-MM-DD that exists, from 1900 to 2200.
bool dayFromOption(const Arguments& arguments, QDate& day);

// An ISO 8601 instant with Z or an offset; none (usage line printed) otherwise.
std::optional<QDateTime> parseInstantArgument(const QString& command, const QString& text);

// A zone the time-zone database knows; none (usage line printed) otherwise.
std::optional<QTimeZone> parseZoneArgument(const QString& command, const QString& identifier);

} // namespace hourglide::cli
