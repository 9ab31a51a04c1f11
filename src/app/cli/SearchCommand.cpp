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
// Handed to morePlaces as its last argument only. The plain search below is not cut to it and
// prints each match that searchCatalog returns.
constexpr int catalogShown = 8;

} // namespace

// Prints matches from one of two sources: the city catalog by default, or the built-in place table
// when the places option is set. The two print different columns, and a query that matches nothing
// prints nothing and still ends with exitOk.
int runSearch(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Search the city catalog by city, region or country. "
                                                    "Prints flag, name and time zone, tab-separated, one "
                                                    "match a line."));
    parser.addPositionalArgument(QStringLiteral("QUERY"), QStringLiteral("Text to look for, as typed."));
    const QCommandLineOption places(
        QStringLiteral("places"),
        QStringLiteral("Print the \"More places\" of the add panel instead: places of the built-in place "
                       "table by name, zone id (\"Asia/Tokyo\", \"Europe/\") or zone abbreviation "
                       "(\"PST\"), as flag, name, division and country, zone and population."));
    parser.addOption(places);
    // parseArguments gives a negative number to go on, so zero also ends the command here, as a
    // success.
    if (const int stop = parseArguments(parser, QStringLiteral("search"), arguments); stop >= 0)
        return stop;
    // Makes sure the query is there before constFirst reads it below, which must not be called on
    // an empty list.
    if (!expectPositionals(parser, QStringLiteral("search"), {QStringLiteral("QUERY")}))
        return exitUsage;

    const QString query = parser.positionalArguments().constFirst();
    QTextStream out(stdout);
    if (parser.isSet(places)) {
        // Null when the table cannot be loaded. That is reported as a failure, not as an empty
        // result, so a script can tell the two apart.
        const PlaceSearch* search = PlaceSearch::bundled();
        if (!search) {
            QTextStream(stderr) << "search: the built-in place table cannot be read\n";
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
