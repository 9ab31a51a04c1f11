// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TypedTimeContext.h"

#include "ClockState.h"
#include "PlacePhrase.h"
#include "PlaceSearch.h"
#include "TimeServices.h"

namespace hourglide {

// Gathers a snapshot of the clock for reading one phrase; the day stays unset unless another day
// is planned.
PhraseContext typedTimeContext(const ClockState& clock)
{
    PhraseContext context;
    context.now = clock.now();
    if (clock.isPlanningOtherDay())
        context.day = clock.meetingDate();
    context.cities = clock.cities();
    context.systemZone = time::systemZone();
    const QDateTime now = clock.now();
    // The instant is captured by value, so the lookup can outlive this call; without a bundled
    // table it finds no place.
    context.placeTable = [now](QStringView text) -> std::optional<PhrasePlace> {
        if (const PlaceSearch* search = PlaceSearch::bundled())
            return phrasePlace(*search, text, now);
        return std::nullopt;
    };
    return context;
}

} // namespace hourglide
