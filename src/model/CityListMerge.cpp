// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListMerge.h"

#include "TimeServices.h"

#include <QHash>
#include <QUuid>

namespace hourglide {

namespace {

// The same place, whatever the user called it.
bool samePlace(const City& a, const City& b)
{
    return a.flag == b.flag && time::identifierOf(a.timeZone) == time::identifierOf(b.timeZone);
}

// The entry as stored, edited elsewhere since base, with the edits of this process (mine) on top:
// each member as mine has it where mine changed it, else as stored. The id is mine's.
City withBothEdits(const City& base, const City& mine, const City& stored)
{
    City city = mine;
    if (mine.name == base.name)
        city.name = stored.name;
    if (mine.hours == base.hours)
        city.hours = stored.hours;
    if (mine.pinned == base.pinned)
        city.pinned = stored.pinned;
    return city;
}

} // namespace

bool sameEntry(const City& a, const City& b)
{
    return a.name == b.name && a.hours == b.hours && a.pinned == b.pinned && samePlace(a, b);
}

void lendIDs(QList<City>& list, const QList<City>& before)
{
    QList<bool> lent(before.size(), false);
    QList<qsizetype> from(list.size(), -1); // the city of before that each city of list took its id from
    for (qsizetype n = 0; n < list.size(); ++n) {
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (!lent[i] && sameEntry(before[i], list[n])) {
                list[n].id = before[i].id;
                lent[i] = true;
                from[n] = i;
                break;
            }
        }
    }
    // A city renamed, given hours or pinned elsewhere is still the one in its place with its zone and
    // flag: it keeps its id too, and with it the anchor, an editor open on it and the edits of this
    // process not stored yet. Its place lies between the cities of before that the cities around it
    // are, so a city removed or added above it elsewhere does not move it.
    QList<qsizetype> nextFrom(list.size() + 1, before.size());
    for (qsizetype n = list.size() - 1; n >= 0; --n)
        nextFrom[n] = from[n] >= 0 ? from[n] : nextFrom[n + 1];
    qsizetype previous = -1;
    for (qsizetype n = 0; n < list.size(); ++n) {
        for (qsizetype i = previous + 1; from[n] < 0 && i < nextFrom[n]; ++i) {
            if (!lent[i] && samePlace(before[i], list[n])) {
                list[n].id = before[i].id;
                lent[i] = true;
                from[n] = i;
            }
        }
        if (from[n] >= 0)
            previous = from[n];
    }
}

QList<City> mergeCityChanges(const QList<City>& base, const QList<City>& mine, const QList<City>& stored)
{
    QHash<QUuid, const City*> inBase;
    for (const City& city : base)
        inBase.insert(city.id, &city);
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
            // Its id came from an equal entry of base: as it is here, edited or not. From the entry
            // in its place, edited elsewhere: with the edits of both.
            const City& was = *inBase.value(city.id);
            merged.append(sameEntry(city, was) ? *here : withBothEdits(was, *here, city));
        }
        // else removed here
    }
    merged.append(added);
    return merged;
}

} // namespace hourglide
