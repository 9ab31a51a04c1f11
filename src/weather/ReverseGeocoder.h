// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "PlaceRecord.h"

#include <QGeoCoordinate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hourglide {

// Turns a fix into place records. Each call is an independent request.
class ReverseGeocoder {
public:
    // places: best match first, possibly empty; error: set when the lookup failed.
    using Completion =
        std::function<void(const QList<PlaceRecord>& places, const std::optional<QString>& error)>;

    virtual ~ReverseGeocoder() = default;

    // Completes later through the event loop, never inside this call.
    virtual void reverseGeocode(const QGeoCoordinate& fix, Completion completion) = 0;
};

} // namespace hourglide
