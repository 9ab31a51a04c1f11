// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceChoice.h"

#include "CityCatalog.h"
#include "CityChoice.h"
#include "CitySearch.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "TimeServices.h"

#include <QLocale>
#include <QSet>
#include <QTimeZone>

namespace hourglide {

// Turns rows of the place table into choices to offer, and adds a time zone that no row carries.
// morePlaces ties this together: it repeats the catalog search to learn what is already shown,
// puts the zone from zoneChoice first and fills the remaining room from the place search through
// placeChoice. Table rows point into the catalog by row number, which is compared with the
// catalog's size before it is used.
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
        // The catalog does not reach this far, so the link is dropped and the table's own name and
        // zone stay.
        place.catalogRow.reset();
    }
    return place;
}

QString divisionAndCountry(const PlaceChoice& place)
{
    // A division named like its country would read twice: "Singapore" for both gives "Singapore",
    // not "Singapore, Singapore".
    if (!place.division || place.division->isEmpty() || *place.division == place.country)
        return place.country;
    return *place.division + QStringLiteral(", ") + place.country;
}

QString flag(const PlaceChoice& place)
{
    return flagForCountryCode(place.countryCode);
}

std::optional<PlaceChoice> zoneChoice(const PlaceTable* table, QStringView query)
{
    const QStringView trimmed = query.trimmed();
    // Ids without a slash, such as UTC, and half-typed ones, such as "Europe/", end here before
    // the scan over all ids.
    if (!trimmed.contains(u'/') || trimmed.endsWith(u'/'))
        return std::nullopt;
    // The database's own spelling of the id, so "australia/eucla" finds Australia/Eucla.
    QString id;
    for (const QByteArray& known : QTimeZone::availableTimeZoneIds()) {
        if (QString::fromLatin1(known).compare(trimmed, Qt::CaseInsensitive) == 0) {
            id = QString::fromLatin1(known);
            break;
        }
    }
    // With no match the id is still empty, and the isEmpty test below settles that case whatever
    // this lookup gives.
    const std::optional<QTimeZone> zone = time::zoneFromIdentifier(id);
    // Only a country's zone: aliases and zones such as Etc/GMT+5 have none.
    if (id.isEmpty() || !zone || zone->territory() == QLocale::AnyTerritory)
        return std::nullopt;
    if (table) {
        for (int i = 0; i < table->zoneCount(); ++i) {
            // An exact comparison is enough because id now has the database's spelling, not the
            // user's.
            if (table->zoneName(i) == id)
                return std::nullopt;
        }
    }
    PlaceChoice choice;
    // Takes the part after the last slash, so America/Argentina/Buenos_Aires becomes "Buenos
    // Aires".
    choice.name = id.sliced(id.lastIndexOf(u'/') + 1).replace(u'_', u' ');
    choice.country = QLocale::territoryToString(zone->territory());
    choice.countryCode = QLocale::territoryToCode(zone->territory());
    choice.timeZoneID = id;
    choice.zoneOnly = true;
    return choice;
}

QList<PlaceChoice> morePlaces(const PlaceSearch* search, QStringView query, int limit, int catalogShown)
{
    QSet<QUuid> shown;
    QSet<QString> shownZones;
    const QList<CityChoice> catalogMatches = searchCatalog(query);
    // With five matches and a catalogShown of 3, the last two are not marked as shown and may
    // still be listed below.
    for (qsizetype i = 0; i < catalogMatches.size() && i < catalogShown; ++i) {
        shown.insert(catalogMatches[i].id);
        shownZones.insert(catalogMatches[i].timeZoneID);
    }

    QList<PlaceChoice> places;
    if (limit <= 0)
        return places;
    const std::optional<PlaceChoice> zone = zoneChoice(search ? &search->table() : nullptr, query);
    // The zone is left out when a catalog row already shown has it.
    if (zone && !shownZones.contains(zone->timeZoneID))
        places.append(*zone);
    if (!search)
        return places;

    const QList<CityChoice>& catalog = cityCatalog();
    const PlaceTable& table = search->table();
    const auto alreadyShown = [&](int index) {
        const std::optional<int> row = table.catalogRow(index);
        return row && *row < catalog.size() && shown.contains(catalog[*row].id);
    };
    // The zone uses up one of the places: a limit of 8 leaves 7 for the search when a zone was
    // added.
    for (const int index : search->find(query, limit - int(places.size()), alreadyShown))
        places.append(placeChoice(table, index));
    return places;
}

} // namespace hourglide
