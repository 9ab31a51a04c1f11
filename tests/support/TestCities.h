// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "ClockState.h"
#include "SavedCityStore.h"
#include "TimeServices.h"

#include <QList>
#include <QString>
#include <QTest>

#include <utility>

namespace hourglide::test {

// Stores the given cities as the saved list, in that order, a city without a flag with the one
// addCity gives it: a model made afterwards loads them. One save for the whole list (each save waits
// for the disk).
inline void storeSavedCities(const QList<SavedCity>& cities)
{
    QList<City> list;
    for (const SavedCity& city : cities) {
        const std::optional<QTimeZone> timeZone = time::zoneFromIdentifier(city.timeZoneID);
        QVERIFY2(timeZone, qPrintable(city.timeZoneID));
        list.append(City::make(city.name, *timeZone, city.flag.isEmpty() ? fallbackFlag : city.flag));
    }
    QVERIFY(SavedCityStore(ClockState::citiesKey).save(list));
}

// The same for (name, zone) pairs, each with the flag addCity gives a city without one.
inline void storeCities(const QList<std::pair<QString, QString>>& cities)
{
    QList<SavedCity> list;
    for (const auto& [name, zone] : cities)
        list.append({name, zone, QString()});
    storeSavedCities(list);
}

// Replaces the model's list with the given pairs as storeCities stores them. A list is stored once
// and loaded, instead of one save for each city removed and added; an empty one is removed city by
// city, since an empty stored list loads as the default cities.
inline void setCities(ClockState& state, const QList<std::pair<QString, QString>>& cities)
{
    if (cities.isEmpty()) {
        const QList<City> old = state.cities();
        for (const City& city : old)
            state.removeCity(city.id);
        return;
    }
    storeCities(cities);
    state.loadCities();
}

} // namespace hourglide::test
