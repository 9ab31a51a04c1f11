// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DefaultLocationWeather.h"

#include "LocationWeather.h"
#include "OfflineReverseGeocoder.h"
#include "OpenMeteoClient.h"
#include "PositioningLocationManager.h"

namespace hourglide {

// Joins the three services into one model for the caller: the location manager, geocoder and
// forecast client are handed over to the LocationWeather, while network is only passed on as a raw
// pointer.
std::unique_ptr<LocationWeather> createDefaultLocationWeather(QNetworkAccessManager* network)
{
    return std::make_unique<LocationWeather>(PositioningLocationManager::createDefault(),
                                             std::make_unique<OfflineReverseGeocoder>(),
                                             std::make_unique<OpenMeteoClient>(network));
}

} // namespace hourglide
