// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListMerge.h"

#include "TimeServices.h"

#include <QHash>
#include <QSet>
#include <QUuid>

namespace hourglide {

bool sameEntry(const City& a, const City& b)
{
    return a.name == b.name && a.flag == b.flag &&
           time::identifierOf(a.timeZone) == time::identifierOf(b.timeZone);
}

void lendIds(QList<City>& list, const QList<City>& before)
{
    QList<bool> lent(before.size(), false);
    for (City& city : list) {
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (!lent[i] && sameEntry(before[i], city)) {
                city.id = before[i].id;
                lent[i] = true;
                break;
            }
        }
    }
}

QList<City> mergeCityChanges(const QList<City>& base, const QList<City>& mine, const QList<City>& stored)
{
    QSet<QUuid> inBase;
    for (const City& city : base)
        inBase.insert(city.id);
    QHash<QUuid, const City*> kept; // cities of base still here, as they are here
    QList<City> added;
    for (const City& city : mine) {
        if (inBase.contains(city.id))
            kept.insert(city.id, &city);
        else
            added.append(city);
    }

    QList<City> merged;
    merged.reserve(stored.size() + added.size());
    for (const City& city : stored) {
        if (!inBase.contains(city.id)) {
            merged.append(city); // added elsewhere
        } else if (const City* here = kept.value(city.id)) {
            // Its id came from an equal entry of base: as it is here, edited or not.
            merged.append(*here);
        }
        // else removed here
    }
    merged.append(added);
    return merged;
}

} // namespace hourglide
