// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "ConnectCommands.h"
#include "MessageText.h"

#include "CoordinateText.h"
#include "LocationManager.h"
#include "LocationWeather.h"
#include "OfflineReverseGeocoder.h"
#include "OpenMeteoClient.h"
#include "PlaceRecord.h"
#include "ReverseGeocoder.h"
#include "WeatherTexts.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QTextStream>

namespace hourglide::cli {

int runWeather(const Arguments& arguments)
{
    const QString& command = arguments.command();
    if (!arguments.isSet(Option::Coordinate))
        return usageError(command,
                          QStringLiteral("missing option %1 %2")
                              .arg(typedName(Option::Coordinate), optionSpec(Option::Coordinate).valueName));
    const QString given = arguments.value(Option::Coordinate);
    const std::optional<QGeoCoordinate> coordinate = parseCoordinate(given);
    if (!coordinate)
        return usageError(command, QStringLiteral("invalid coordinate %1 (expected LAT,LON in degrees, e.g. "
                                                  "48.8566,2.3522)")
                                       .arg(quoted(given)));
    const std::optional<QDateTime> now = instantFromOption(arguments);
    if (!now)
        return exitUsage;

    // The command says itself that the fetch failed; QT_LOGGING_RULES="hourglide.weather=true" adds why.
    QLoggingCategory::setFilterRules(QStringLiteral("hourglide.weather.warning=false"));
    QNetworkAccessManager network;
    OpenMeteoClient client(&network);
    // Fields are written by the same code the app uses; no location service is involved here.
    LocationWeather weather(nullptr, nullptr, nullptr);
    QEventLoop loop;
    bool failed = false;
    const bool started = client.fetch(coordinate->latitude(), coordinate->longitude(), &loop,
                                      [&](const std::optional<Forecast>& forecast) {
                                          if (forecast)
                                              weather.applyForecast(*forecast);
                                          else
                                              failed = true;
                                          loop.quit();
                                      });
    if (!started) {
        failed = true;
    } else {
        loop.exec();
    }
    if (failed) {
        printError(command, LocationWeather::fetchFailedText);
        return exitFailure;
    }

    // The built-in table answers at once; nothing but the forecast request leaves the machine.
    const QList<PlaceRecord> places = OfflineReverseGeocoder().lookup(*coordinate);
    const QString name = places.isEmpty() ? QString() : placeName(places.constFirst());
    // The panel's lines; the place name is the table's, as no location service named it here.
    WeatherPanelTexts texts = weatherPanelTexts(&weather, *now);
    texts.placeName = placeNameText(name);
    QTextStream out(stdout);
    for (const QString& line : texts.lines())
        out << line << '\n';
    return exitOk;
}

} // namespace hourglide::cli
