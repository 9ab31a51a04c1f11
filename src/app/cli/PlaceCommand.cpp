// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "CoordinateText.h"
#include "OfflineReverseGeocoder.h"
#include "PlaceRecord.h"
#include "WeatherTexts.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {} // namespace

int runPlace(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Print the place name the weather panel shows for a "
                                                    "coordinate, from the built-in table of places. "
                                                    "Nothing is sent anywhere."));
    // Without the "--" a value such as -33.9,18.4 starts with a dash and would be read as options.
    parser.addPositionalArgument(QStringLiteral("LAT,LON"),
                                 QStringLiteral("Decimal degrees, e.g. 49.8397,24.0297 (put -- before a "
                                                "negative latitude)."));
    // Help is handled before the coordinate is required, so `place --help` works without one.
    if (const int stop = parseArguments(parser, QStringLiteral("place"), arguments); stop >= 0)
        return stop;
    if (!expectPositionals(parser, QStringLiteral("place"), {QStringLiteral("LAT,LON")}))
        return exitUsage;
    // constFirst() needs a non-empty list, so the check on the positionals has to come first.
    const QString text = parser.positionalArguments().constFirst();
    const std::optional<QGeoCoordinate> coordinate = parseCoordinate(text);
    if (!coordinate)
        return usageError(QStringLiteral("place: invalid coordinate '%1' (expected LAT,LON in degrees, e.g. "
                                         "49.8397,24.0297)")
                              .arg(text));

    // Only the first record found is used. When there is none, an empty name goes to
    // placeNameText(), which supplies the text to print, and the exit code is still 0: a
    // coordinate without a known place isn't treated as a failure.
    const QList<PlaceRecord> places = OfflineReverseGeocoder().lookup(*coordinate);
    const QString name = places.isEmpty() ? QString() : placeName(places.constFirst());
    QTextStream(stdout) << placeNameText(name) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
