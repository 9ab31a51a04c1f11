#include "City.h"

#include "TimeServices.h"

#include <QHashFunctions>

#include <algorithm>

namespace hourglide {

City City::make(QString name, QTimeZone zone, QString flag)
{
    return City{QUuid::createUuid(), std::move(name), std::move(zone), std::move(flag)};
}

size_t qHash(const City& city, size_t seed) noexcept
{
    return qHashMulti(seed, city.id, city.name, city.timeZone.id(), city.flag);
}

QList<City> sortedByOffset(const QList<City>& cities, const QDateTime& t)
{
    QList<City> sorted = cities;
    std::stable_sort(sorted.begin(), sorted.end(), [&t](const City& a, const City& b) {
        return time::utcOffset(a.timeZone, t) < time::utcOffset(b.timeZone, t);
    });
    return sorted;
}

} // namespace hourglide
