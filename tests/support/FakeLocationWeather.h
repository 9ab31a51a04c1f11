// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "FakeLocationManager.h"
#include "FakeReverseGeocoder.h"
#include "LocationWeather.h"
#include "OpenMeteoResponse.h"

#include <QStringList>

#include <memory>

// A LocationWeather on fakes, with handles to drive them; no display, no network unless one is given.
struct FakeLocationWeather {
    std::unique_ptr<hourglide::LocationWeather> model;
    FakeLocationManager* manager = nullptr;
    FakeReverseGeocoder* geocoder = nullptr;
};

inline FakeLocationWeather makeFakeLocationWeather(int authorization = 0,
                                                   QNetworkAccessManager* network = nullptr)
{
    auto manager = std::make_unique<FakeLocationManager>(authorization);
    auto geocoder = std::make_unique<FakeReverseGeocoder>();
    FakeLocationWeather fake;
    fake.manager = manager.get();
    fake.geocoder = geocoder.get();
    fake.model =
        std::make_unique<hourglide::LocationWeather>(std::move(manager), std::move(geocoder), network);
    return fake;
}

// A decoded forecast reply to hand to LocationWeather::applyForecast; times are "yyyy-MM-ddTHH:mm"
// wall-clock texts in the reply's zone.
inline hourglide::OpenMeteoResponse makeForecast(double temperatureC, qint64 weatherCode, const QString& zone,
                                                 const QString& sunrise, const QString& sunset)
{
    hourglide::OpenMeteoResponse response;
    response.timezone = zone;
    response.current.temperature_2m = temperatureC;
    response.current.weather_code = weatherCode;
    response.daily.sunrise = QStringList{sunrise};
    response.daily.sunset = QStringList{sunset};
    return response;
}
