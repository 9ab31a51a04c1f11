// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QCommandLineParser>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <variant>

// Options and argument checks that several subcommands share. Each check that fails has already
// printed its one usage line; the caller returns exitUsage.
namespace hourglide::cli {

// The instant of --at when it is set, else the current instant; none (usage line printed) when the
// text is not an ISO 8601 instant with Z or an offset.
std::optional<QDateTime> instantFromOption(const QCommandLineParser& parser, const QString& command);

// Parses the arguments of a command whose only option is --at: the instant to show, or the exit
// code to stop with (help printed: 0; a usage line printed: 2).
std::variant<QDateTime, int> parseAtOnlyArguments(const QString& command, const QStringList& arguments);

// An ISO 8601 instant with Z or an offset; none (usage line printed) otherwise.
std::optional<QDateTime> parseInstantArgument(const QString& command, const QString& text);

// A zone the time-zone database knows; none (usage line printed) otherwise.
std::optional<QTimeZone> parseZoneArgument(const QString& command, const QString& identifier);

} // namespace hourglide::cli
