// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "CityLines.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "Clock.h"
#include "ClockState.h"
#include "PlacePhrase.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "TimePhrase.h"
#include "TimeServices.h"

#include <memory>

namespace hourglide::cli {

// Reads a time typed in words and prints the city list at that instant. The starting instant, from
// Option::At or the system clock, fixes what "now" means for the phrase; the phrase then yields
// the instant to show, and a bad option or phrase ends with exitUsage.
int runConvert(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;

    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);

    PhraseContext context;
    context.now = *instant;
    context.cities = state.cities();
    context.systemZone = time::systemZone();
    // The place table's abbreviations as they are in use around the instant asked about.
    std::unique_ptr<PlaceSearch> search;
    // Without a bundled table search stays null and the lookup below finds no place; the phrase is
    // still read.
    if (const PlaceTable* table = PlaceTable::bundled())
        search = std::make_unique<PlaceSearch>(*table, *instant);
    // Captures by reference, so context must not be used after search and instant are gone.
    context.placeTable = [&search, &instant](QStringView text) -> std::optional<PhrasePlace> {
        if (!search)
            return std::nullopt;
        return phrasePlace(*search, text, *instant);
    };

    const QString phrase = arguments.positionals().value(0);
    const PhraseReading reading = readTimePhrase(phrase, context);
    if (!reading.instant) {
        QString message =
            reading.message.isEmpty() ? QStringLiteral("Type a time, such as 3pm") : reading.message;
        // The fallback text guarantees a first character to change.
        message[0] = message[0].toLower();
        return usageError(command, message);
    }
    // The cities as `cities --at` shows them at that instant.
    clock.setNow(*reading.instant);
    // The clock has to be moved first, because state was built at the starting instant.
    state.tick();
    printCityList(state);
    return exitOk;
}

} // namespace hourglide::cli
