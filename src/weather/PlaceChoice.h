// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace hourglide {

class PlaceSearch;
class PlaceTable;

// A place of the place table as the add panel and the location setting offer it.
struct PlaceChoice {
    QString name;
    std::optional<QString> division;
    QString country;
    QString countryCode;
    QString timeZoneID;
    qint64 population = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    // Set when the place is a city of the built-in catalog.
    std::optional<int> catalogRow;
    // A zone of the time-zone database that no place of the table carries, offered under its own
    // name ("Eucla" for Australia/Eucla): it has no position and no population.
    bool zoneOnly = false;

    friend bool operator==(const PlaceChoice&, const PlaceChoice&) = default;
};

// The place at index; a place the catalog names comes under the catalog's name and zone.
PlaceChoice placeChoice(const PlaceTable& table, int index);

// "New South Wales, Australia"; only the country when there is no division.
QString divisionAndCountry(const PlaceChoice& place);

QString flag(const PlaceChoice& place);

// The zone the query names in full ("Australia/Eucla", in any case) when it is a country's zone that
// no place of the table carries; none otherwise. Without a table every such zone qualifies.
std::optional<PlaceChoice> zoneChoice(const PlaceTable* table, QStringView query);

// The places the add panel lists below the catalog's own matches for the query: at most limit,
// whole places most populous first, then districts (PlaceSearch), leaving out the catalog rows the
// panel already shows (the first catalogShown matches of the catalog search) and the districts of
// those; first of all the zone the query names, when no place carries it. Without a search (the
// place table could not be read) only that zone.
QList<PlaceChoice> morePlaces(const PlaceSearch* search, QStringView query, int limit, int catalogShown);

} // namespace hourglide
