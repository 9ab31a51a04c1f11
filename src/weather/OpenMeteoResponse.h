// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Forecast.h"

#include <optional>

namespace hourglide {

// The members of a forecast reply the system reads; every other member is ignored.
struct OpenMeteoResponse {
    struct Current {
        double temperature_2m = 0.0;
        qint64 weather_code = 0;
    };
    struct Daily {
        QStringList sunrise;
        QStringList sunset;
    };

    QString timezone;
    Current current;
    Daily daily;

    // Strict: a missing member or one of the wrong type fails the whole reply, as does a body that is
    // not a UTF-8 JSON object.
    static std::optional<OpenMeteoResponse> decode(const QByteArray& body);
};

// The reply as a forecast: the first sunrise and sunset, local wall-clock times "yyyy-MM-ddTHH:mm",
// read in the reply's zone (the system's when no zone has that name); an empty array gives no time,
// an entry of another form a time that could not be read.
Forecast toForecast(const OpenMeteoResponse& reply);

} // namespace hourglide
