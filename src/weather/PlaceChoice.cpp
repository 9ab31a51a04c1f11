// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceChoice.h"

#include "CityCatalog.h"
#include "CityChoice.h"
#include "CitySearch.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"

#include <QSet>

namespace hourglide {

PlaceChoice placeChoice(const PlaceTable& table, int index)
{
    PlaceChoice place{table.name(index),        table.divisionName(index), table.countryName(index),
                      table.countryCode(index), table.timeZoneID(index),   table.population(index),
                      table.latitude(index),    table.longitude(index),    table.catalogRow(index)};
    const QList<CityChoice>& catalog = cityCatalog();
    if (place.catalogRow && *place.catalogRow < catalog.size()) {
        const CityChoice& row = catalog[*place.catalogRow];
        place.name = row.city;
        place.timeZoneID = row.timeZoneID;
    } else {
        place.catalogRow.reset();
    }
    return place;
}

QString divisionAndCountry(const PlaceChoice& place)
{
    if (!place.division || place.division->isEmpty() || *place.division == place.country)
        return place.country;
    return *place.division + QStringLiteral(", ") + place.country;
}

QString flag(const PlaceChoice& place)
{
    return flagForCountryCode(place.countryCode);
}

QList<PlaceChoice> morePlaces(const PlaceSearch& search, QStringView query, int limit, int catalogShown)
{
    QSet<QUuid> shown;
    const QList<CityChoice> catalogMatches = searchCatalog(query);
    for (qsizetype i = 0; i < catalogMatches.size() && i < catalogShown; ++i)
        shown.insert(catalogMatches[i].id);
    const QList<CityChoice>& catalog = cityCatalog();
    const PlaceTable& table = search.table();
    const auto alreadyShown = [&](int index) {
        const std::optional<int> row = table.catalogRow(index);
        return row && *row < catalog.size() && shown.contains(catalog[*row].id);
    };

    QList<PlaceChoice> places;
    for (const int index : search.find(query, limit, alreadyShown))
        places.append(placeChoice(table, index));
    return places;
}

} // namespace hourglide
