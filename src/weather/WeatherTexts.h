// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class LocationWeather;

// Texts the weather panel shows, derived from the location model's values; the command line prints
// the same.
namespace hourglide {

// The place name, or "Locating…" (with the single ellipsis character) while there is none.
QString placeNameText(const QString& locationName);

// "21°C  /  71°F": both figures rounded half away from zero, Fahrenheit from the unrounded value.
QString temperatureText(double celsius);

// The emoji for a WMO weather code; "🌐" for an unknown or absent code.
QString weatherSymbol(std::optional<qint64> code);

// A short description of a WMO weather code; empty for an unknown or absent code.
QString weatherDescription(std::optional<qint64> code);

// "HH:mm" in the named zone, or in the system zone when the name is absent or unknown.
QString sunTimeText(const QDateTime& instant, const std::optional<QString>& zoneID);

// "HH:mm" of now in the named zone; none when the name is absent or unknown.
std::optional<QString> localTimeText(const QDateTime& now, const std::optional<QString>& zoneID);

// The weather panel's texts at one instant. An optional line is there exactly when the panel shows
// it: the weather with a temperature, the sun times with both of them, the local time with a known
// zone (and an instant).
struct WeatherPanelTexts {
    QString placeName;
    std::optional<QString> symbol;
    std::optional<QString> temperature;
    std::optional<QString> description;
    std::optional<QString> sunrise;   // "Sunrise  06:01"
    std::optional<QString> sunset;    // "Sunset   21:47"
    std::optional<QString> localTime; // "14:03  local at location"

    // The lines in the panel's order, the symbol and temperature on one.
    QStringList lines() const;
};

// Without a model, only "Locating…".
WeatherPanelTexts weatherPanelTexts(const LocationWeather* weather, const std::optional<QDateTime>& now);

} // namespace hourglide
