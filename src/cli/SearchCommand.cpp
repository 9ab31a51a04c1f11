// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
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

int runSearch(const QStringList& arguments)
{
    const QString command = QStringLiteral("search");
    QCommandLineParser parser;
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;

    const QString query = parser.positionalArguments().constFirst();
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("places"))) {
        const PlaceSearch* search = PlaceSearch::bundled();
        if (!search) {
            printError(command, QStringLiteral("the built-in place table cannot be read"));
            return exitFailure;
        }
        for (const PlaceChoice& place : morePlaces(*search, query, morePlacesShown, catalogShown)) {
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
