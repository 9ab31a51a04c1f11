// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ManualLocation.h"

#include "Preferences.h"
#include "TimeServices.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace hourglide {

// Turns a location set by hand into compact JSON and back, and keeps that JSON as one value in the
// preferences. Writing encodes without checking; the checks sit in decoding, so a stored value
// that fails one of them reads back as no location. Both directions must use the same keys, or
// locations already stored stop being readable.
QByteArray encodeManualLocation(const ManualLocation& location)
{
    const QJsonObject object{{QStringLiteral("name"), location.name},
                             {QStringLiteral("latitude"), location.latitude},
                             {QStringLiteral("longitude"), location.longitude},
                             {QStringLiteral("timeZoneID"), location.timeZoneID}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ManualLocation> decodeManualLocation(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue latitude = object.value(QStringLiteral("latitude"));
    const QJsonValue longitude = object.value(QStringLiteral("longitude"));
    const QJsonValue zone = object.value(QStringLiteral("timeZoneID"));
    if (!name.isString() || name.toString().trimmed().isEmpty() || !latitude.isDouble() ||
        !longitude.isDouble() || !zone.isString())
        return std::nullopt;
    ManualLocation location{name.toString(), latitude.toDouble(), longitude.toDouble(), zone.toString()};
    // Both limits are inclusive: latitude 90 and longitude -180 pass, latitude 90.5 does not.
    if (!std::isfinite(location.latitude) || !std::isfinite(location.longitude) ||
        std::abs(location.latitude) > 90.0 || std::abs(location.longitude) > 180.0 ||
        !time::zoneFromIdentifier(location.timeZoneID))
        return std::nullopt;
    return location;
}

std::optional<ManualLocation> readManualLocation()
{
    const QVariant value = prefs::read(prefs::manualLocationKey);
    // An absent key and a value that does not decode give the same result, so callers cannot tell
    // them apart.
    if (!value.isValid())
        return std::nullopt;
    return decodeManualLocation(value.toByteArray());
}

bool writeManualLocation(const ManualLocation& location)
{
    return prefs::write({{prefs::manualLocationKey, encodeManualLocation(location)}});
}

bool removeManualLocation()
{
    return prefs::remove(prefs::manualLocationKey);
}

} // namespace hourglide
