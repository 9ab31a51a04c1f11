// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

#include <optional>

namespace hourglide {
class PlaceSearch;
}

// The answers to a desktop search for a city (GNOME Shell's Activities): the user's saved cities
// first, then the catalog's matches and the place table's, as the add panel finds them. The desktop
// names a result by an id it hands back later: "saved:<zone>:<name>", "catalog:<row>" or
// "place:<index>", the same in every process that reads the same saved list and tables.
namespace hourglide::search {

// Bounds on what a caller may ask, so that no request costs much: searching stops at these.
inline constexpr int maxTerms = 16;
// Longer than any name in the catalog or the place table.
inline constexpr int maxQueryLength = 100;
inline constexpr int maxResults = 10;
// The catalog rows and the places listed at most, as in the add panel.
inline constexpr int maxCatalogResults = 8;
inline constexpr int maxPlaceResults = 8;
inline constexpr int maxIDLength = 1024;

// The text the add panel would search for: the terms joined by spaces. Empty when there is nothing
// to look for: no terms, blank ones, or more or longer ones than any name needs.
QString queryFor(const QStringList& terms);

// The ids of the results for query at now (saved cities are listed west to east, as the city list
// shows them), at most maxResults. A result the saved list already holds (same name and zone) is
// not listed again from the catalog or the places. places may be null: the place table is not
// searched then.
QStringList resultIDs(const QString& query, const QList<City>& saved, const QDateTime& now,
                      const PlaceSearch* places);

// The city an id names.
struct ResultCity {
    QString name;
    QTimeZone zone;
    // One of the saved cities (the first with this name and zone).
    bool saved = false;
    // A saved city's own, else the standard ones.
    WorkingHours hours = WorkingHours::standard();
};

// None for an id that names nothing (any more): not one of ours, a saved city since removed, a row
// or place out of range, a zone the database lacks.
std::optional<ResultCity> resolve(QStringView id, const QList<City>& saved, const PlaceSearch* places);

struct ResultMeta {
    QString id;
    // "Tokyo 04:57"
    QString name;
    // "Tomorrow (Sat), +8h, Asia/Tokyo"
    QString description;

    friend bool operator==(const ResultMeta&, const ResultMeta&) = default;
};

// What the desktop shows for each id at now, in the order asked, leaving out ids that name nothing;
// at most maxResults.
QList<ResultMeta> resultMetas(const QStringList& ids, const QList<City>& saved, const QDateTime& now,
                              const QTimeZone& localZone, const PlaceSearch* places);

} // namespace hourglide::search
