// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"

#include "TimeServices.h"

#include <QHashFunctions>

#include <algorithm>
#include <vector>

namespace hourglide {

// Builds City values and orders them by UTC offset. Each one made here gets a fresh random id, so
// calling builtInCities twice gives lists whose ids differ. sortedByOffset leaves its input alone
// and returns a new list.
City City::make(QString name, QTimeZone zone, QString flag)
{
    return City{QUuid::createUuid(), std::move(name), std::move(zone), std::move(flag)};
}

size_t qHash(const City& city, size_t seed) noexcept
{
    // Equal cities must hash alike, so a field hashed here has to be one that equality compares.
    return qHashMulti(seed, city.id, city.name, city.timeZone.id(), city.flag);
}

QList<City> builtInCities(std::span<const BuiltInCity> rows)
{
    QList<City> cities;
    cities.reserve(qsizetype(rows.size()));
    for (const BuiltInCity& row : rows) {
        cities.append(City::make(QString::fromUtf16(row.name),
                                 time::zoneOrFallback(QStringView(row.timeZoneID)),
                                 QString::fromUtf16(row.flag)));
    }
    return cities;
}

QList<City> sortedByOffset(const QList<City>& cities, const QDateTime& t)
{
    // Each offset is looked up once rather than in every comparison; the order is the same.
    struct Keyed {
        int offset;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(cities.size()));
    for (qsizetype i = 0; i < cities.size(); ++i)
        keyed.push_back(Keyed{time::utcOffset(cities[i].timeZone, t), i});
    // Stable, so cities sharing an offset keep their given order: offsets 3600, 0, 3600 at indexes
    // 0, 1, 2 come out as 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.offset < b.offset; });
    QList<City> sorted;
    sorted.reserve(cities.size());
    for (const Keyed& k : keyed)
        sorted.append(cities[k.index]);
    return sorted;
}

} // namespace hourglide
