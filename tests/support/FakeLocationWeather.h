// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "FakeForecastSource.h"
#include "FakeLocationManager.h"
#include "FakeReverseGeocoder.h"
#include "Forecast.h"
#include "LocationWeather.h"
#include "OpenMeteoClient.h"
#include "OpenMeteoResponse.h"

#include <QStringList>

#include <memory>

// A LocationWeather on fakes, with handles to drive them; no display, no network unless one is given.
struct FakeLocationWeather {
    std::unique_ptr<hourglide::LocationWeather> model;
    FakeLocationManager* manager = nullptr;
    FakeReverseGeocoder* geocoder = nullptr;
    // Forecasts come from Open-Meteo through the network when one was given, else from the fake.
    hourglide::OpenMeteoClient* openMeteo = nullptr;
    FakeForecastSource* forecasts = nullptr;
};

inline FakeLocationWeather makeFakeLocationWeather(int authorization = 0,
                                                   QNetworkAccessManager* network = nullptr)
{
    auto manager = std::make_unique<FakeLocationManager>(authorization);
    auto geocoder = std::make_unique<FakeReverseGeocoder>();
    std::unique_ptr<hourglide::ForecastSource> source;
    FakeLocationWeather fake;
    fake.manager = manager.get();
    fake.geocoder = geocoder.get();
    if (network) {
        auto openMeteo = std::make_unique<hourglide::OpenMeteoClient>(network);
        fake.openMeteo = openMeteo.get();
        source = std::move(openMeteo);
    } else {
        auto forecasts = std::make_unique<FakeForecastSource>();
        fake.forecasts = forecasts.get();
        source = std::move(forecasts);
    }
    fake.model = std::make_unique<hourglide::LocationWeather>(std::move(manager), std::move(geocoder),
                                                              std::move(source));
    return fake;
}

// A decoded Open-Meteo reply; times are "yyyy-MM-ddTHH:mm" wall-clock texts in the reply's zone.
inline hourglide::OpenMeteoResponse makeOpenMeteoResponse(double temperatureC, qint64 weatherCode,
                                                          const QString& zone, const QString& sunrise,
                                                          const QString& sunset)
{
    hourglide::OpenMeteoResponse response;
    response.timezone = zone;
    response.current.temperature_2m = temperatureC;
    response.current.weather_code = weatherCode;
    response.daily.sunrise = QStringList{sunrise};
    response.daily.sunset = QStringList{sunset};
    return response;
}

// The same reply as a forecast, to hand to LocationWeather::applyForecast.
inline hourglide::Forecast makeForecast(double temperatureC, qint64 weatherCode, const QString& zone,
                                        const QString& sunrise, const QString& sunset)
{
    return hourglide::toForecast(makeOpenMeteoResponse(temperatureC, weatherCode, zone, sunrise, sunset));
}
