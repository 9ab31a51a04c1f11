// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hourglide {

// Today's sunrise or sunset as a forecast source gives it.
struct SunTime {
    // False when the source gave no time for today: the model keeps the one it has.
    bool given = false;
    // The instant; none when the source gave a time that could not be read.
    std::optional<QDateTime> instant;

    friend bool operator==(const SunTime&, const SunTime&) = default;
};

// What the weather panel shows of a forecast, whichever service it came from.
struct Forecast {
    double temperatureC = 0.0;
    // WMO weather code.
    qint64 weatherCode = 0;
    // The location's IANA zone as the source named it, even when no zone has that name.
    QString timeZoneID;
    SunTime sunrise;
    SunTime sunset;

    friend bool operator==(const Forecast&, const Forecast&) = default;
};

} // namespace hourglide
