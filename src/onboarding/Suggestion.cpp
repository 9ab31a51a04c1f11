// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Suggestion.h"

#include "TimeServices.h"

#include <algorithm>

namespace hourglide {

// Supplies the starting cities and works out which of them still have to be added to the user's
// list. The list is built on the first call and lives until the program ends, so callers may keep
// the reference.
const QList<Suggestion>& suggestedCities()
{
    static const QList<Suggestion> list{
        {QStringLiteral("San Francisco"), QStringLiteral("America/Los_Angeles"), QStringLiteral("🇺🇸"),
         QStringLiteral("Pacific time")},
        {QStringLiteral("New York"), QStringLiteral("America/New_York"), QStringLiteral("🇺🇸"),
         QStringLiteral("Eastern time")},
        {QStringLiteral("London"), QStringLiteral("Europe/London"), QStringLiteral("🇬🇧"),
         QStringLiteral("United Kingdom")},
        {QStringLiteral("Lviv"), QStringLiteral("Europe/Kiev"), QStringLiteral("🇺🇦"),
         QStringLiteral("Ukraine")},
        {QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata"), QStringLiteral("🇮🇳"),
         QStringLiteral("India")},
    };
    return list;
}

// If London and New York are selected and the user has a city in "Europe/London", the result is
// New York alone. With no cities yet, nothing counts as covered and every selected suggestion is
// returned.
QList<Suggestion> suggestionsToAdd(const QList<Suggestion>& suggestions, const QSet<QString>& selected,
                                   const QList<City>& cities)
{
    QList<Suggestion> result;
    for (const Suggestion& suggestion : suggestions) {
        if (!selected.contains(suggestion.timeZoneID))
            continue;
        const bool covered = std::any_of(cities.begin(), cities.end(), [&](const City& city) {
            return time::identifierOf(city.timeZone) == suggestion.timeZoneID;
        });
        if (!covered)
            result.append(suggestion);
    }
    return result;
}

} // namespace hourglide
