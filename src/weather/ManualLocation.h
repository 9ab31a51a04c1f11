// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace hourglide {

// A location the user set by hand, used instead of the location service's: the place's name, its
// coordinate and its IANA zone.
struct ManualLocation {
    QString name;
    double latitude = 0.0;
    double longitude = 0.0;
    QString timeZoneID;

    friend bool operator==(const ManualLocation&, const ManualLocation&) = default;
};

// {"name": …, "latitude": …, "longitude": …, "timeZoneID": …}
QByteArray encodeManualLocation(const ManualLocation& location);
// None unless the document has a non-empty name, a coordinate on Earth and a zone the time-zone
// database knows.
std::optional<ManualLocation> decodeManualLocation(const QByteArray& json);

// The one stored in the preferences, if any and readable.
std::optional<ManualLocation> readManualLocation();
// Write or remove it; false when the preferences could not be written.
bool writeManualLocation(const ManualLocation& location);
bool removeManualLocation();

} // namespace hourglide
