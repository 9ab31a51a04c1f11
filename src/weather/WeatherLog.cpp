// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WeatherLog.h"

namespace hourglide {

Q_LOGGING_CATEGORY(lcWeather, "hourglide.weather")
Q_LOGGING_CATEGORY(lcLocation, "hourglide.location")
Q_LOGGING_CATEGORY(lcPlaces, "hourglide.places")

} // namespace hourglide
