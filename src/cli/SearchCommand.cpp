// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "Commands.h"

#include "CitySearch.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {

// As many as the add panel's "More places" group shows.
constexpr int morePlacesShown = 8;
constexpr int catalogShown = 8;

} // namespace

int runSearch(const Arguments& arguments)
{
    const QString query = arguments.positionals().constFirst();
    QTextStream out(stdout);
    if (arguments.isSet(Option::Places)) {
        // Without the place table (the log says why) only a zone named in full is found.
        for (const PlaceChoice& place :
             morePlaces(PlaceSearch::bundled(), query, morePlacesShown, catalogShown)) {
            out << flag(place) << '\t' << place.name << '\t' << divisionAndCountry(place) << '\t'
                << place.timeZoneID << '\t' << place.population << '\n';
        }
        return exitOk;
    }
    for (const CityChoice& choice : searchCatalog(query))
        out << flag(choice) << '\t' << displayName(choice) << '\t' << choice.timeZoneID << '\n';
    return exitOk;
}

} // namespace hourglide::cli
