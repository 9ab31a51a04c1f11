// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "Preferences.h"
#include "Screenshots.h"
#include "TimeServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <memory>

// Both models of the popover at a fixed instant: the default cities, and a location model that
// knows its place and holds a forecast, as after the first successful fetch.
struct PopoverModels {
    explicit PopoverModels(const QString& instant = QStringLiteral("2024-06-12T08:30:00Z"))
        : clock(*hourglide::time::parseIsoInstant(instant))
    {
        // Start from the default list, whatever an earlier test saved.
        hourglide::prefs::open()->remove(hourglide::ClockState::citiesKey);
        state = std::make_unique<hourglide::ClockState>(clock);
        fake = makeFakeLocationWeather(hourglide::LocationWeather::AuthorizedWhenInUse);
    }

    // The place name arrives through the geocoder, the weather through a decoded reply.
    void fillWeather()
    {
        fake.geocoder->automaticReply = QList<hourglide::PlaceRecord>{
            {QStringLiteral("Zagreb"), std::nullopt, QStringLiteral("Croatia")}};
        fake.model->start();
        fake.manager->deliver(45.815, 15.982);
        QTRY_VERIFY(!fake.model->locationName().isEmpty());
        fake.model->applyForecast(makeForecast(21.4, 2, QStringLiteral("Europe/Zagreb"),
                                               QStringLiteral("2024-06-12T05:02"),
                                               QStringLiteral("2024-06-12T20:45")));
    }

    hourglide::ManualClock clock;
    std::unique_ptr<hourglide::ClockState> state;
    FakeLocationWeather fake;
};
