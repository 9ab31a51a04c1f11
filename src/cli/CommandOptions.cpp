// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CommandOptions.h"

#include "Arguments.h"
#include "Command.h"
#include "MessageText.h"

#include "Clock.h"
#include "TimeServices.h"

namespace hourglide::cli {

// Checks option and argument texts for the commands: instants, days and time zones. Each function
// hands the text to a parser in the time namespace; on failure it prints one line through
// usageError, drops the exit code that returns, and signals the failure by an empty optional or
// false. The caller must then stop without printing again.
std::optional<QDateTime> parseInstantArgument(const QString& command, const QString& text)
{
    if (const auto instant = time::parseIsoInstant(text))
        return instant;
    usageError(command, QStringLiteral("invalid instant %1 (expected ISO 8601 with Z or an offset, e.g. "
                                       "2026-05-23T21:41:00Z)")
                            .arg(quoted(text)));
    return std::nullopt;
}

std::optional<QDateTime> instantFromOption(const Arguments& arguments)
{
    // An option that is not set is no error here: the system clock supplies the instant.
    if (!arguments.isSet(Option::At))
        return Clock::system().now();
    return parseInstantArgument(arguments.command(), arguments.value(Option::At));
}

bool dayFromOption(const Arguments& arguments, QDate& day)
{
    // Cleared first, so the caller's old value never survives; day is null both when the option is
    // unset and after an error, and just the return value tells these apart.
    day = QDate();
    if (!arguments.isSet(Option::On))
        return true;
    const QString text = arguments.value(Option::On);
    const auto date = time::parseIsoDate(text);
    // The empty case is tested first, so date is dereferenced only when it holds a value. Both
    // limits are allowed: 1900-01-01 and 2200-12-31 pass, 2201-01-01 does not.
    if (!date || date->year() < 1900 || date->year() > 2200) {
        usageError(arguments.command(),
                   QStringLiteral("invalid day %1 for %2 (expected YYYY-MM-DD from 1900 to 2200)")
                       .arg(quoted(text), typedName(Option::On)));
        return false;
    }
    day = *date;
    return true;
}

std::optional<QTimeZone> parseZoneArgument(const QString& command, const QString& identifier)
{
    if (const auto zone = time::zoneFromIdentifier(identifier))
        return zone;
    usageError(command, QStringLiteral("unknown time zone %1").arg(quoted(identifier)));
    return std::nullopt;
}

} // namespace hourglide::cli
