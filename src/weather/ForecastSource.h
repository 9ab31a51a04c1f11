// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Forecast.h"

#include <functional>
#include <optional>

class QObject;

namespace hourglide {

// Where forecasts come from (OpenMeteoClient; tests use a fake). Every request is independent:
// nothing is cached, cancelled or retried.
class ForecastSource {
public:
    // forecast: none when the request or reading its answer failed.
    using Completion = std::function<void(const std::optional<Forecast>& forecast)>;

    virtual ~ForecastSource() = default;

    // Starts a request for the forecast at the coordinate and returns true, or returns false without
    // one when the coordinate cannot be asked for. The completion runs later on context's thread,
    // never inside this call, and not at all once context is gone.
    virtual bool fetch(double latitude, double longitude, QObject* context, Completion completion) = 0;

protected:
    ForecastSource() = default;
    ForecastSource(const ForecastSource&) = default;
    ForecastSource& operator=(const ForecastSource&) = default;
};

} // namespace hourglide
