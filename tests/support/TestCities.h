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

// Stores the given (name, zone) pairs as the saved list, in that order, each with the flag addCity
// gives a city without one: a model made afterwards loads them. One save for the whole list (each
// save waits for the disk).
inline void storeCities(const QList<std::pair<QString, QString>>& cities)
{
    QList<City> list;
    for (const auto& [name, zone] : cities) {
        const std::optional<QTimeZone> timeZone = time::zoneFromIdentifier(zone);
        QVERIFY2(timeZone, qPrintable(zone));
        list.append(City::make(name, *timeZone, fallbackFlag));
    }
    QVERIFY(SavedCityStore(ClockState::citiesKey).save(list));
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
