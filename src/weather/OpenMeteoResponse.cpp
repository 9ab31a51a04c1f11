// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OpenMeteoResponse.h"

#include "TimeServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace hourglide {

namespace {

// Decodes a forecast reply strictly, then converts it leniently. The small readers give none for
// an unsuitable member, and decode gives up on the whole reply as soon as one of the members it
// needs is none. toForecast works on a reply that has the right types and still produces a
// Forecast when the zone is unknown, an array is empty or a time cannot be read.
std::optional<QJsonObject> objectMember(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QString> stringMember(const QJsonObject& object, QLatin1StringView key)
{
    // A missing key yields an undefined value, which fails the type test just as a null or a
    // number does. The other readers rely on this too.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<double> numberMember(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// A JSON number with an integral value that fits 64 bits (3 and 3.0, not 3.5 or 1e300).
std::optional<qint64> integerMember(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    // The default comes back when the number has no exact 64-bit integer form, so 3.5 gives the
    // sentinel here.
    const qint64 integer = value.toInteger(sentinel);
    if (integer != sentinel)
        return integer;
    // toInteger cannot tell the sentinel itself from a failure.
    const double real = value.toDouble();
    // This bound is a power of two and so exact as a double. A reply holding that very number is
    // accepted, while 3.5 and 1e300 differ from it and give none.
    if (real == -9223372036854775808.0)
        return sentinel;
    return std::nullopt;
}

std::optional<QStringList> stringArrayMember(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    const QJsonArray array = value.toArray();
    texts.reserve(array.size());
    for (const QJsonValue& entry : array) {
        // One entry of another type rejects the whole array, even a null in second place, although
        // only the first entry is used later. An empty array passes as an empty list.
        if (!entry.isString())
            return std::nullopt;
        texts.append(entry.toString());
    }
    return texts;
}

} // namespace

std::optional<OpenMeteoResponse> OpenMeteoResponse::decode(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // The parse error alone is not enough, because a top-level array parses without one.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();

    const auto timezone = stringMember(root, QLatin1StringView("timezone"));
    const auto current = objectMember(root, QLatin1StringView("current"));
    const auto daily = objectMember(root, QLatin1StringView("daily"));
    // Must come before the next reads, which dereference current and daily.
    if (!timezone || !current || !daily)
        return std::nullopt;

    const auto temperature = numberMember(*current, QLatin1StringView("temperature_2m"));
    const auto code = integerMember(*current, QLatin1StringView("weather_code"));
    const auto sunrise = stringArrayMember(*daily, QLatin1StringView("sunrise"));
    const auto sunset = stringArrayMember(*daily, QLatin1StringView("sunset"));
    if (!temperature || !code || !sunrise || !sunset)
        return std::nullopt;

    OpenMeteoResponse response;
    response.timezone = *timezone;
    response.current.temperature_2m = *temperature;
    response.current.weather_code = *code;
    response.daily.sunrise = *sunrise;
    response.daily.sunset = *sunset;
    return response;
}

Forecast toForecast(const OpenMeteoResponse& reply)
{
    // Only the reading of the times falls back to the system zone; the forecast still carries the
    // zone name as the reply gave it.
    const QTimeZone zone = time::zoneFromIdentifier(reply.timezone).value_or(time::systemZone());
    const auto first = [&zone](const QStringList& times) {
        if (times.isEmpty())
            return SunTime{};
        // The flag keeps an entry that could not be parsed apart from an empty array, which gives
        // a default SunTime.
        return SunTime{true, time::parseLocalMinute(times.constFirst(), zone)};
    };
    return Forecast{reply.current.temperature_2m, reply.current.weather_code, reply.timezone,
                    first(reply.daily.sunrise), first(reply.daily.sunset)};
}

} // namespace hourglide
