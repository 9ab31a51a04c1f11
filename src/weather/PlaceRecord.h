// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

#include <optional>

namespace hourglide {

// The parts of a reverse-geocoding result the place name is made of; each may be absent.
struct PlaceRecord {
    std::optional<QString> locality;
    std::optional<QString> subAdministrativeArea;
    std::optional<QString> country;

    friend bool operator==(const PlaceRecord&, const PlaceRecord&) = default;
};

// locality (or, only when it is absent, subAdministrativeArea), then country; empty parts are left
// out and the rest joined by ", ". May be empty.
QString placeName(const PlaceRecord& place);

} // namespace hourglide
