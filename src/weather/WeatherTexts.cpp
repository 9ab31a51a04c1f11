// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WeatherTexts.h"

#include "LocationWeather.h"
#include "TimeServices.h"

#include <cmath>

namespace hourglide {

namespace {

// Rounded half away from zero, or none when the result does not fit 64 bits.
std::optional<qint64> roundedFigure(double value)
{
    const double rounded = std::round(value);
    // The upper bound is excluded because 2^63 is one more than the largest qint64, while -2^63
    // still fits. A NaN compares false with both bounds, so only isfinite stops it.
    if (!std::isfinite(rounded) || rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        return std::nullopt;
    // The integer also drops the sign of a negative zero: -0.4 rounds to -0.0 and is shown as "0".
    return static_cast<qint64>(rounded);
}

QString figureText(double value)
{
    const std::optional<qint64> figure = roundedFigure(value);
    return figure ? QString::number(*figure) : QStringLiteral("--");
}

} // namespace

QString placeNameText(const QString& locationName)
{
    return locationName.isEmpty() ? QStringLiteral("Locating\u2026") : locationName;
}

QString temperatureText(double celsius)
{
    // Converting the rounded figure could be a degree off: 21.4 gives 70.52 and so 71, whereas 21
    // would give 69.8 and so 70.
    const double fahrenheit = celsius * 9.0 / 5.0 + 32.0;
    // Each figure falls back to "--" by itself, so one can be missing while the other is shown.
    return figureText(celsius) + QStringLiteral("°C  /  ") + figureText(fahrenheit) + QStringLiteral("°F");
}

QString weatherSymbol(std::optional<qint64> code)
{
    if (!code)
        return QStringLiteral("🌐");
    // Coarser than weatherDescription: 1 and 2 share a symbol but not a text, as do 61 and 80.
    // Both switches list the same codes; one added only there would show its text beside the
    // globe.
    switch (*code) {
    case 0:
        return QStringLiteral("\u2600\uFE0F");
    case 1:
    case 2:
        return QStringLiteral("🌤");
    case 3:
        return QStringLiteral("\u2601\uFE0F");
    case 45:
    case 48:
        return QStringLiteral("🌫");
    case 51:
    case 53:
    case 55:
    case 56:
    case 57:
        return QStringLiteral("🌦");
    case 61:
    case 63:
    case 65:
    case 66:
    case 67:
    case 80:
    case 81:
    case 82:
        return QStringLiteral("🌧");
    case 71:
    case 73:
    case 75:
    case 77:
        return QStringLiteral("\u2744\uFE0F");
    case 85:
    case 86:
        return QStringLiteral("🌨");
    case 95:
    case 96:
    case 99:
        return QStringLiteral("\u26C8");
    default:
        return QStringLiteral("🌐");
    }
}

QString weatherDescription(std::optional<qint64> code)
{
    if (!code)
        return QString();
    switch (*code) {
    case 0:
        return QStringLiteral("Clear");
    case 1:
        return QStringLiteral("Mainly clear");
    case 2:
        return QStringLiteral("Partly cloudy");
    case 3:
        return QStringLiteral("Overcast");
    case 45:
    case 48:
        return QStringLiteral("Fog");
    case 51:
    case 53:
    case 55:
        return QStringLiteral("Drizzle");
    case 56:
    case 57:
        return QStringLiteral("Freezing drizzle");
    case 61:
    case 63:
    case 65:
        return QStringLiteral("Rain");
    case 66:
    case 67:
        return QStringLiteral("Freezing rain");
    case 71:
    case 73:
    case 75:
    case 77:
        return QStringLiteral("Snow");
    case 80:
    case 81:
    case 82:
        return QStringLiteral("Rain showers");
    case 85:
    case 86:
        return QStringLiteral("Snow showers");
    case 95:
        return QStringLiteral("Thunderstorm");
    case 96:
    case 99:
        return QStringLiteral("Thunderstorm with hail");
    default:
        return QString();
    }
}

QString sunTimeText(const QDateTime& instant, const std::optional<QString>& zoneID)
{
    // An identifier that cannot be resolved ends up like an absent one, and the system zone steps
    // in below.
    std::optional<QTimeZone> zone = zoneID ? time::zoneFromIdentifier(*zoneID) : std::nullopt;
    return time::format(instant, time::Pattern::Hour24Minute, zone.value_or(time::systemZone()));
}

std::optional<QString> localTimeText(const QDateTime& now, const std::optional<QString>& zoneID)
{
    if (!zoneID)
        return std::nullopt;
    // No fallback to the system zone, unlike sunTimeText: the panel labels this time as local at
    // the location, which another zone's time would not be.
    const std::optional<QTimeZone> zone = time::zoneFromIdentifier(*zoneID);
    if (!zone)
        return std::nullopt;
    return time::format(now, time::Pattern::Hour24Minute, *zone);
}

WeatherPanelTexts weatherPanelTexts(const LocationWeather* weather, const std::optional<QDateTime>& now)
{
    WeatherPanelTexts texts;
    // Set before the null check, so the name line exists without a model too; an empty name gives
    // the same placeholder.
    texts.placeName = placeNameText(weather ? weather->locationName() : QString());
    if (!weather)
        return texts;
    // Symbol, temperature and description are set together or not at all, and lines() relies on
    // that. A missing weather code does not hold them back: the symbol is then the globe and the
    // description an empty string.
    if (const std::optional<double> temperature = weather->temperatureC()) {
        texts.symbol = weatherSymbol(weather->weatherCode());
        texts.temperature = temperatureText(*temperature);
        texts.description = weatherDescription(weather->weatherCode());
    }
    const std::optional<QString> zone = weather->localTimeZoneID();
    // One sun time alone shows neither line. An absent zone does not hide them, though it does
    // hide the local time below.
    if (weather->sunrise() && weather->sunset()) {
        texts.sunrise = QStringLiteral("Sunrise  ") + sunTimeText(*weather->sunrise(), zone);
        // The third space makes this label as long as "Sunrise  ", nine characters each.
        texts.sunset = QStringLiteral("Sunset   ") + sunTimeText(*weather->sunset(), zone);
    }
    if (now) {
        if (const std::optional<QString> local = localTimeText(*now, zone))
            texts.localTime = *local + QStringLiteral("  local at location");
    }
    return texts;
}

QStringList WeatherPanelTexts::lines() const
{
    QStringList result{placeName};
    // Testing the temperature is enough to dereference all three, as weatherPanelTexts fills them
    // together. The + binds tighter than <<, so symbol and temperature form one entry and the
    // description the next.
    if (temperature)
        result << *symbol + QLatin1Char(' ') + *temperature << *description;
    for (const std::optional<QString>& line : {sunrise, sunset, localTime}) {
        if (line)
            result << *line;
    }
    return result;
}

} // namespace hourglide
