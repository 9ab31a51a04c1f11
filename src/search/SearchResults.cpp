// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchResults.h"

#include "CityCatalog.h"
#include "CitySearch.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "SearchResultTexts.h"
#include "TimeServices.h"

#include <QSet>

#include <algorithm>

namespace hourglide::search {

namespace {

// Turns a search text into a ranked list of result ids, and later turns such ids back into cities
// and the texts shown for them. A search runs from queryFor to resultIDs, where saved cities,
// catalog matches and places pass in that order through one step that drops duplicates. When ids
// come back, resultMetas calls resolve for each. No state is kept between calls, so an id must
// carry all that is needed to find its city, and the way ids are built must stay in step with the
// way resolve takes them apart.
const QString savedPrefix = QStringLiteral("saved:");
const QString catalogPrefix = QStringLiteral("catalog:");
const QString placePrefix = QStringLiteral("place:");

QString savedID(const City& city)
{
    // The zone comes before the name because resolve splits at the first colon after the prefix.
    // "saved:Asia/Tokyo:A:B" thus gives the zone Asia/Tokyo and the name "A:B"; with the name
    // first, a colon in it would break the split.
    return savedPrefix + time::identifierOf(city.timeZone) + QLatin1Char(':') + city.name;
}

// A name and a zone id: what tells one city from another across the saved list and the tables.
QString cityKey(const QString& name, const QString& zoneID)
{
    return zoneID + QLatin1Char('\n') + name;
}

// A non-negative decimal index below size; none for anything else ("+1", "01" and "1e3" included).
std::optional<int> indexBelow(QStringView text, int size)
{
    // At most nine digits, so the largest value, 999999999, fits an int and toInt below cannot
    // overflow. "0" alone passes but "01" does not, which leaves each index a single spelling.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    // Compared with the ASCII digits, since QChar::isDigit would also take the digits of other
    // scripts.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int index = text.toInt();
    return index < size ? std::optional<int>(index) : std::nullopt;
}

int catalogRowOf(const CityChoice& choice)
{
    // A linear search by id. Without a match the result is one past the last row, a number that
    // resolve refuses as out of range.
    const QList<CityChoice>& catalog = cityCatalog();
    const auto row =
        std::find_if(catalog.begin(), catalog.end(), [&](const CityChoice& c) { return c.id == choice.id; });
    return int(row - catalog.begin());
}

// The saved cities that match q, a query as searchKey gives it: name from its start, then name
// anywhere, then the catalog city of the same name and zone by its country or region; each group
// west to east.
QList<City> savedMatches(const QString& q, const QList<CityChoice>& catalogMatches, const QList<City>& saved,
                         const QDateTime& now)
{
    // Lets a saved city be found by something other than its name: a search for a country that
    // brings up Tokyo in the catalog also brings up a saved Tokyo of the same zone.
    QSet<QString> catalogKeys;
    for (const CityChoice& choice : catalogMatches)
        catalogKeys.insert(cityKey(choice.city, choice.timeZoneID));
    QList<City> starts, contains, elsewhere;
    // Sorted once before the split: appending keeps the west to east order inside each group, and
    // the else-if chain puts a city in one group at most.
    for (const City& city : sortedByOffset(saved, now)) {
        const QString name = searchKey(city.name);
        if (name.startsWith(q))
            starts.append(city);
        else if (name.contains(q))
            contains.append(city);
        else if (catalogKeys.contains(cityKey(city.name, time::identifierOf(city.timeZone))))
            elsewhere.append(city);
    }
    return starts + contains + elsewhere;
}

} // namespace

QString queryFor(const QStringList& terms)
{
    if (terms.size() > maxTerms)
        return {};
    // Each term is counted with one separator, so the sum is one more than the joined length:
    // "new" and "york" give 4 + 5 = 9 for the 8 characters of "new york". Hence the + 1 in the
    // limit. Blanks inside the terms count too, as they are only removed afterwards.
    qsizetype length = 0;
    for (const QString& term : terms) {
        length += term.size() + 1;
        if (length > maxQueryLength + 1)
            return {};
    }
    QStringList words;
    for (const QString& term : terms) {
        // Trims the term and folds inner runs of white space into one space; blank terms drop out,
        // so the joined query has no double spaces.
        const QString word = term.simplified();
        if (!word.isEmpty())
            words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

QStringList resultIDs(const QString& query, const QList<City>& saved, const QDateTime& now,
                      const PlaceSearch* places)
{
    // q serves the comparison with saved names; the catalog and the places are searched with query
    // as given. A query of blanks ends here, and the length limit also holds for one that queryFor
    // did not build.
    const QString q = searchKey(query).trimmed();
    if (q.isEmpty() || query.size() > maxQueryLength)
        return {};

    QStringList ids;
    QSet<QString> listed;
    // The one way into the list, so the cap, the id length and the check for duplicates hold for
    // all three sources. A refused id does not mark its key as listed: if a saved city's id is too
    // long, the catalog's entry for the same city can still appear.
    const auto add = [&](const QString& id, const QString& key) {
        if (ids.size() >= maxResults || id.size() > maxIDLength || listed.contains(key))
            return false;
        listed.insert(key);
        ids.append(id);
        return true;
    };

    // Searched ahead of its turn because savedMatches needs the catalog's matches. The saved
    // cities are still added first, so that their keys block the same cities from the tables.
    const QList<CityChoice> catalogMatches = searchCatalog(query);
    for (const City& city : savedMatches(q, catalogMatches, saved, now))
        add(savedID(city), cityKey(city.name, time::identifierOf(city.timeZone)));

    QSet<int> catalogRowsListed;
    int catalogShown = 0;
    for (const CityChoice& choice : catalogMatches) {
        if (catalogShown == maxCatalogResults || ids.size() >= maxResults)
            break;
        const int row = catalogRowOf(choice);
        // A saved city's row is taken as shown: the saved result stands for it.
        catalogRowsListed.insert(row);
        // Counts rows considered, not ids added: if three of the first eight matches are saved
        // already, the catalog adds at most five.
        ++catalogShown;
        add(catalogPrefix + QString::number(row), cityKey(choice.city, choice.timeZoneID));
    }

    if (places && ids.size() < maxResults) {
        const PlaceTable& table = places->table();
        // True for a place whose catalog row was taken above; a place without a catalog row is not
        // held back by this test.
        const auto shown = [&](int index) {
            const std::optional<int> row = table.catalogRow(index);
            return row && catalogRowsListed.contains(*row);
        };
        // add still enforces the total: after two saved and six catalog results, only two of up to
        // eight places fit.
        for (const int index : places->find(query, maxPlaceResults, shown)) {
            const PlaceChoice place = placeChoice(table, index);
            add(placePrefix + QString::number(index), cityKey(place.name, place.timeZoneID));
        }
    }
    return ids;
}

std::optional<ResultCity> resolve(QStringView id, const QList<City>& saved, const PlaceSearch* places)
{
    // The same limit as in resultIDs, so an id given out there is not refused here for its length.
    if (id.size() > maxIDLength)
        return std::nullopt;
    if (id.startsWith(savedPrefix)) {
        const QStringView rest = id.sliced(savedPrefix.size());
        const qsizetype colon = rest.indexOf(u':');
        if (colon < 0)
            return std::nullopt;
        const QStringView zoneID = rest.first(colon);
        const QStringView name = rest.sliced(colon + 1);
        // Name and zone must both match exactly, so the old id of a city renamed since resolves to
        // nothing.
        for (const City& city : saved) {
            if (city.name == name && time::identifierOf(city.timeZone) == zoneID)
                return ResultCity{city.name, city.timeZone, true, city.workingHours()};
        }
        return std::nullopt;
    }
    if (id.startsWith(catalogPrefix)) {
        const QList<CityChoice>& catalog = cityCatalog();
        const std::optional<int> row = indexBelow(id.sliced(catalogPrefix.size()), int(catalog.size()));
        if (!row)
            return std::nullopt;
        const CityChoice& choice = catalog[*row];
        const std::optional<QTimeZone> zone = time::zoneFromIdentifier(choice.timeZoneID);
        return zone ? std::optional<ResultCity>(ResultCity{choice.city, *zone, false}) : std::nullopt;
    }
    // Without a place table a place id falls through to the end and names nothing.
    if (id.startsWith(placePrefix) && places) {
        const PlaceTable& table = places->table();
        const std::optional<int> index = indexBelow(id.sliced(placePrefix.size()), table.size());
        if (!index)
            return std::nullopt;
        const PlaceChoice place = placeChoice(table, *index);
        const std::optional<QTimeZone> zone = time::zoneFromIdentifier(place.timeZoneID);
        return zone ? std::optional<ResultCity>(ResultCity{place.name, *zone, false}) : std::nullopt;
    }
    return std::nullopt;
}

QList<ResultMeta> resultMetas(const QStringList& ids, const QList<City>& saved, const QDateTime& now,
                              const QTimeZone& localZone, const PlaceSearch* places)
{
    QList<ResultMeta> metas;
    // The bound is on ids looked at, not on entries made: of twelve ids the last two are ignored
    // even if earlier ones named nothing.
    for (qsizetype i = 0; i < ids.size() && i < maxResults; ++i) {
        const std::optional<ResultCity> city = resolve(ids[i], saved, places);
        if (!city)
            continue;
        metas.append({ids[i], searchResultName(city->name, now, city->zone),
                      searchResultDescription(now, city->zone, localZone, city->hours)});
    }
    return metas;
}

} // namespace hourglide::search
