// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QLoggingCategory>

namespace hourglide {

// Why a forecast request failed ("hourglide.weather") and what the location service reported
// ("hourglide.location"). Messages name reasons, never a coordinate or an address built from one.
Q_DECLARE_LOGGING_CATEGORY(lcWeather)
Q_DECLARE_LOGGING_CATEGORY(lcLocation)
// Why the place table could not be read ("hourglide.places").
Q_DECLARE_LOGGING_CATEGORY(lcPlaces)

} // namespace hourglide
