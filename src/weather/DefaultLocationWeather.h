// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <memory>

class QNetworkAccessManager;

namespace hourglide {

class LocationWeather;

// The location model the program runs with: the desktop's location service, the bundled place table
// for names, and forecasts from Open-Meteo through network (which must outlive the model).
std::unique_ptr<LocationWeather> createDefaultLocationWeather(QNetworkAccessManager* network);

} // namespace hourglide
